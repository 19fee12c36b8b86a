/*
 * Steps a one-second scene change by hand and checks the drawn colour at its start, on both sides
 * of the midpoint and after its end, with a full-screen red scene giving way to a green one.
 */
#include <utility>

#include "tests/render/RenderFixture.h"

namespace {

using eng::Color4;
using render_testing::RenderTest;

using TransitionRenderTest = RenderTest;

TEST_F(TransitionRenderTest, FadeDarkensOutThenIn) {
  eng::Sprite* red = solid(480, 800, {255, 0, 0, 255});
  red->setPosition(240, 400);
  scene->addChild(red);
  eng::Scene* next = eng::Scene::create();
  eng::Sprite* green = solid(480, 800, {0, 255, 0, 255});
  green->setPosition(240, 400);
  next->addChild(green);

  eng::director().replaceScene(next, 1.0f);
  eng::director().runFrame(0.25);  // the fade starts here, at its first moment
  render();
  EXPECT_EQ(at(240, 400), (Color4{255, 0, 0, 255}));

  struct Step {
    double dt;
    Color4 expected;
  };
  // A quarter in, the old scene under half black; three quarters in, the new one.
  for (Step s : {Step{0.25, {128, 0, 0, 255}}, Step{0.5, {0, 128, 0, 255}}}) {
    eng::director().runFrame(s.dt);
    ASSERT_TRUE(eng::director().isInTransition());
    render();
    // Two opposite corners and the centre show that the black covers the whole screen.
    for (auto [x, y] : {std::pair{5.0f, 5.0f}, std::pair{240.0f, 400.0f}, std::pair{475.0f, 795.0f}}) {
      Color4 c = at(x, y);
      EXPECT_NEAR(c.r, s.expected.r, 2) << x << "," << y;
      EXPECT_NEAR(c.g, s.expected.g, 2) << x << "," << y;
      EXPECT_EQ(c.b, 0);
    }
  }

  // The steps 0.25 + 0.5 + 0.25 complete the second; the very first frame only started the fade
  // and used up none of it.
  eng::director().runFrame(0.25);
  EXPECT_FALSE(eng::director().isInTransition());
  render();
  EXPECT_EQ(at(240, 400), (Color4{0, 255, 0, 255}));
}

}  // namespace
