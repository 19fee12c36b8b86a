// Two worlds in one director: the one put aside stands still, scene, actions, timers, input and
// clock, while the other runs, and takes up exactly where it stopped.
#include <memory>

#include "engine/Node.h"
#include "engine/actions/MoveActions.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::HeadlessTest;

class WorldTest : public HeadlessTest {};

TEST_F(WorldTest, AWorldPutAsideStandsStillAndTakesUpWhereItWas) {
  eng::Scene* shown = eng::Scene::create();
  eng::director().runWithScene(shown);
  eng::Node* mover = eng::Node::create();
  shown->addChild(mover);
  mover->runAction(eng::MoveTo::create(1.0, {60, 0}));
  int ticks = 0;
  mover->schedule([&](float) { ++ticks; }, 0.1f, "tick");
  stepFrames(30);
  ASSERT_NEAR(mover->position().x, 30, 1e-3);
  const int ticksBefore = ticks;
  ASSERT_GT(ticksBefore, 0);
  eng::director().eventDispatcher().setEnabled(false);

  auto aside = std::make_unique<eng::World>();
  eng::director().swapWorld(aside);
  EXPECT_EQ(eng::director().runningScene(), nullptr);
  EXPECT_EQ(eng::director().frameCount(), 0u);
  EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
  // The other world runs a scene of its own meanwhile.
  eng::Scene* hidden = eng::Scene::create();
  eng::director().runWithScene(hidden);
  eng::Node* other = eng::Node::create();
  hidden->addChild(other);
  other->runAction(eng::MoveTo::create(0.5, {0, 90}));
  stepFrames(60);
  EXPECT_NEAR(other->position().y, 90, 1e-3);
  EXPECT_NEAR(mover->position().x, 30, 1e-3);
  EXPECT_EQ(ticks, ticksBefore);

  eng::director().swapWorld(aside);
  EXPECT_EQ(eng::director().runningScene(), shown);
  EXPECT_EQ(eng::director().frameCount(), 30u);
  EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());
  stepFrames(30);
  EXPECT_NEAR(mover->position().x, 60, 1e-3);
  EXPECT_EQ(ticks, 2 * ticksBefore);  // as many in its next 30 frames as in its first

  // A world is ended while it runs, so that what it made is let go in it.
  eng::director().swapWorld(aside);
  eng::director().endScenes();
  eng::director().swapWorld(aside);
}

}  // namespace
