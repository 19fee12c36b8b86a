// Passing over quiet frames (the simulator's mode) must leave every node exactly where
// frame-by-frame stepping puts it whenever anything looks: the same little worlds are played both
// ways and everything their callbacks and the end of the run see is compared bit for bit.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CardinalSplineTo.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/headless/Headless.h"
#include "tests/support/Harness.h"

namespace {

using namespace eng;
using testing_support::HeadlessTest;

class QuietFramesTest : public HeadlessTest {
 protected:
  // As in the simulator, nothing is drawn: drawing would bring every node up to date each frame.
  void SetUp() override {
    HeadlessTest::SetUp();
    Backend undrawn;
    undrawn.textures = std::make_unique<headless::SizeOnlyTextures>();
    director().installBackend(std::move(undrawn));
  }
  void TearDown() override {
    director().actionManager().setPassingOverQuietFrames(false);
    ParticleSystem::setMovingParticles(true);
    HeadlessTest::TearDown();
  }

  // Every property an action sets, exactly. Each way of asking comes first in turn, as the
  // first question is the one that must find the node up to date.
  std::string look(const Node& n) {
    char text[200];
    std::string first;
    switch (asked++ % 6) {
      case 0:
        first = std::to_string(n.position().x);
        break;
      case 1:
        first = std::to_string(n.scaleX()) + "," + std::to_string(n.scaleY());
        break;
      case 2:
        first = std::to_string(n.rotation());
        break;
      case 3:
        first = std::to_string(int(n.opacity()));
        break;
      case 4:
        first = std::to_string(n.boundingBox().origin.x);
        break;
      default:
        first = std::to_string(n.convertToWorldSpace({1, 1}).y);
        break;
    }
    std::snprintf(text, sizeof text, "%a,%a s%a,%a r%a o%d", double(n.position().x), double(n.position().y),
                  double(n.scaleX()), double(n.scaleY()), double(n.rotation()), int(n.opacity()));
    return first + " " + text;
  }

  // Plays `build` on a fresh scene for `frames` frames, one way or the other, and returns what
  // was seen: each callback's record and, at the end, every node.
  template <class Build>
  std::vector<std::string> play(bool passingOver, int frames, Build build) {
    director().endScenes();
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    director().actionManager().setPassingOverQuietFrames(passingOver);
    seen.clear();
    nodes.clear();
    asked = 0;
    build(scene);
    for (int f = 0; f < frames; ++f) {
      frame = f;
      stepFrames(1);
    }
    director().actionManager().catchUp();
    for (Node* n : nodes) seen.push_back("end " + look(*n));
    return seen;
  }

  Node* add(Scene* scene) {
    Node* n = Node::create();
    scene->addChild(n);
    nodes.push_back(n);
    return n;
  }
  // A callback that notes the frame and how every node stands.
  FiniteAction* note(const std::string& who) {
    return CallFunc::create([this, who] {
      std::string line = who + " @" + std::to_string(frame);
      for (Node* n : nodes) line += " | " + look(*n);
      seen.push_back(line);
    });
  }

  std::vector<std::string> seen;
  std::vector<Node*> nodes;
  int frame = 0;
  unsigned asked = 0;
};

TEST_F(QuietFramesTest, TheGamesKindsOfActionsLookTheSameWhenAnythingLooks) {
  auto build = [this](Scene* scene) {
    // A fall: a step a cell, then the landing bounce, then a callback.
    Node* fall = add(scene);
    fall->runAction(Sequence::create({MoveBy::create(0.1, {0, -80}), MoveBy::create(0.1, {0, -80}),
                                      Spawn::create({JumpTo::create(0.16, {0, -160}, 9, 1),
                                                     EaseOut::create(ScaleTo::create(0.14, 0.9f), 2),
                                                     EaseIn::create(ScaleTo::create(0.14, 1.0f), 2)}),
                                      note("landed")}));
    // A wait ending in a callback that starts a move elsewhere, mid-way through the others.
    Node* waiter = add(scene);
    Node* late = add(scene);
    waiter->runAction(Sequence::create({DelayTime::create(0.32), CallFunc::create([late] {
                                          late->runAction(MoveTo::create(0.25, {40, 40}));
                                        }),
                                        note("waited")}));
    // A pulse for ever, and a flight whose scale is a sequence of its own.
    add(scene)->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.45, 1.06f), ScaleTo::create(0.45, 0.97f)})));
    Node* flyer = add(scene);
    flyer->runAction(Sequence::create(
        {Spawn::create({CardinalSplineTo::create(1.2, {{0, 0}, {100, -100}, {200, 300}, {240, 400}}, 0),
                        Sequence::create({ScaleTo::create(0.6, 1.5f), ScaleTo::create(0.6, 0.7f)}),
                        RotateBy::create(1.2, 360)}),
         note("flown")}));
    // Two moves on one node at once, a shake repeated, a panel eased over a sequence.
    Node* both = add(scene);
    both->runAction(MoveBy::create(0.5, {100, 0}));
    both->runAction(Sequence::create({DelayTime::create(0.2), MoveBy::create(0.5, {0, 100})}));
    Node* shaken = add(scene);
    shaken->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.018, {4, 4}), MoveBy::create(0.018, {-4, -4})}), 5));
    Node* panel = add(scene);
    panel->runAction(Sequence::create(
        {EaseBackInOut::create(Sequence::create({MoveTo::create(0.8, {0, 300}), ScaleTo::create(0.4, 1.5f)})),
         note("panel")}));
    // A node taken out of the scene for a while (its actions wait), and one with a move and a
    // turn of its own at once.
    Ref<Node> away = add(scene);
    away->runAction(Sequence::create({MoveBy::create(0.5, {50, 0}), MoveBy::create(0.5, {0, 50})}));
    away->runAction(RotateBy::create(0.9, 90));
    scene->runAction(
        Sequence::create({DelayTime::create(0.2), CallFunc::create([away] { away->removeFromParent(false); }),
                          DelayTime::create(0.3),
                          CallFunc::create([scene, away] { scene->addChild(away.get()); }), note("back")}));
    // A flash that takes itself away; its last look is kept by the callback before it.
    Node* flash = Node::create();
    scene->addChild(flash);
    flash->runAction(Sequence::create(
        {ScaleTo::create(0.15, 0.5f), FadeOut::create(0.25), note("flash"), RemoveSelf::create()}));
  };
  const std::vector<std::string> plain = play(false, 150, build);
  EXPECT_EQ(play(true, 150, build), plain);
  EXPECT_GE(plain.size(), 12u);
}

TEST_F(QuietFramesTest, GroupsWhosePartsSetOneThingAndEndApartLookTheSame) {
  // When a part ends within frames passed over, what goes on running is set only by the next
  // step taken: the part listed last must still win, whichever of them ends first. Looks fall
  // on the frames where parts end, just after, and between.
  auto build = [this](Scene* scene) {
    add(scene)->runAction(Spawn::create({ScaleTo::create(0.5, 2), ScaleTo::create(0.25, 0.5f)}));
    add(scene)->runAction(
        Spawn::create({ScaleTo::create(0.25, 0.5f), EaseIn::create(ScaleTo::create(0.5, 2), 2)}));
    add(scene)->runAction(Sequence::create(
        {MoveBy::create(0.01, {0, 30}), MoveBy::create(0.1, {0, -55}),
         Spawn::create({JumpTo::create(0.16, {0, -25}, 9, 1), EaseOut::create(ScaleTo::create(0.14, 0.9f), 2),
                        EaseIn::create(ScaleTo::create(0.1, 1.0f), 2)}),
         Spawn::create({MoveTo::create(0.3, {90, 0}),
                        Sequence::create({ScaleTo::create(0.1, 3), RotateBy::create(0.1, 30)})}),
         MoveBy::create(0.2, {10, 10})}));
    std::vector<FiniteAction*> looks;
    int last = 0;
    for (int at : {6, 7, 9, 10, 15, 16, 23, 31, 40}) {
      looks.push_back(DelayTime::create((at - last) / 60.0));
      looks.push_back(note("look"));
      last = at;
    }
    scene->runAction(Sequence::create(looks));
  };
  const std::vector<std::string> plain = play(false, 70, build);
  EXPECT_EQ(play(true, 70, build), plain);
}

TEST_F(QuietFramesTest, EasedSequencesAndGroupsLookTheSameWhereverEasedTimeHasTakenThem) {
  // Curves that swing back and past the end seek their parts back and forth: whole parts end
  // or are set back on the way, and a part begins from what the one before left. Looks fall
  // before, inside and after every swing, in several phases.
  for (int phase = 0; phase < 4; ++phase) {
    auto build = [this, phase](Scene* scene) {
      // The level-start panel: eased in, held, eased out with a callback that the swing past
      // the end reaches early.
      Node* panel = add(scene);
      panel->setPosition(0, -800);
      auto* entry = EaseBackInOut::create(
          Sequence::create({Spawn::create({MoveTo::create(0.8, {0, 0}), ScaleTo::create(0.4, 0.2f, 1.5f)}),
                            ScaleTo::create(0.4, 0.7f)}));
      auto* leave = EaseBackInOut::create(Sequence::create(
          {DelayTime::create(0.5),
           Spawn::create({MoveTo::create(0.8, {0, -1200}), ScaleTo::create(0.4, 0.1f, 1.8f)}),
           ScaleTo::create(0.4, 0.0f, 0.0f), note("backdrop")}));
      panel->runAction(Sequence::create({entry, DelayTime::create(0.3), leave, note("ready")}));
      // A spring over a sequence with a relative move and a turn, and a swing over a group
      // whose parts end apart and one of which is a sequence.
      add(scene)->runAction(EaseElasticInOut::create(Sequence::create(
          {MoveBy::create(0.3, {40, 0}), RotateBy::create(0.2, 90), MoveBy::create(0.3, {0, -40})})));
      add(scene)->runAction(EaseBackInOut::create(
          Spawn::create({MoveTo::create(0.9, {120, 60}),
                         Sequence::create({ScaleTo::create(0.3, 2.0f), DelayTime::create(0.1),
                                           ScaleTo::create(0.2, 0.5f)})})));
      // An eased sequence in a group beside a part setting the same thing, and a second action
      // arriving on an eased node half-way.
      add(scene)->runAction(Spawn::create(
          {ScaleTo::create(0.5, 3.0f), EaseBackInOut::create(Sequence::create(
                                           {ScaleTo::create(0.4, 1.5f), ScaleTo::create(0.4, 1.0f)}))}));
      Node* joined = add(scene);
      joined->runAction(EaseBackInOut::create(
          Sequence::create({MoveTo::create(0.6, {80, 80}), ScaleTo::create(0.6, 0.4f)})));
      scene->runAction(Sequence::create({DelayTime::create(0.55), CallFunc::create([joined] {
                                           joined->runAction(MoveBy::create(0.3, {0, 30}));
                                         })}));
      std::vector<FiniteAction*> looks;
      for (int at = 3 + phase; at < 240; at += 9 + phase) {
        looks.push_back(DelayTime::create(double(9 + phase) / 60));
        looks.push_back(note("look"));
      }
      scene->runAction(Sequence::create(looks));
    };
    const std::vector<std::string> plain = play(false, 260, build);
    EXPECT_EQ(play(true, 260, build), plain) << "phase " << phase;
  }
}

TEST_F(QuietFramesTest, RandomSequencesLookTheSameAtEveryCallbackAndAtTheEnd) {
  // Lengths on and off the frame grid (0.25 s is 15 frames exactly), chains and groups of them,
  // and callbacks that look at every node and sometimes start or stop something.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    auto build = [this, seed](Scene* scene) {
      std::mt19937 rng(seed);
      auto pick = [&](int n) { return int(rng() % unsigned(n)); };
      const double lengths[] = {0.01, 0.05, 0.1, 0.16, 0.25, 0.32, 0.5, 1.0 / 60, 0.7};
      auto length = [&] { return lengths[pick(9)]; };
      auto plain = [&]() -> FiniteAction* {
        switch (pick(6)) {
          case 0:
            return MoveBy::create(length(), {float(pick(50)), -float(pick(50))});
          case 1:
            return MoveTo::create(length(), {float(pick(300)), float(pick(300))});
          case 2:
            return EaseOut::create(ScaleTo::create(length(), 0.5f + float(pick(10)) / 10), 2);
          case 3:
            return RotateBy::create(length(), float(pick(360)));
          case 4:
            return JumpTo::create(length(), {float(pick(300)), 0}, 9, 1);
          default:
            return DelayTime::create(length());
        }
      };
      for (int k = 0; k < 14; ++k) {
        Node* n = add(scene);
        std::vector<FiniteAction*> steps;
        const int count = 1 + pick(5);
        for (int i = 0; i < count; ++i) {
          if (pick(4) == 0) {
            steps.push_back(Spawn::create({ScaleTo::create(length(), 1.2f), FadeOut::create(length())}));
          } else if (pick(6) == 0) {
            Node* other = nodes[size_t(pick(int(nodes.size())))];
            const double again = length();
            steps.push_back(CallFunc::create([this, other, again] {
              other->stopAllActions();
              other->runAction(Sequence::create({MoveBy::create(again, {5, 5}), note("restarted")}));
            }));
          } else {
            steps.push_back(plain());
          }
          if (pick(3) == 0) steps.push_back(note("seq " + std::to_string(k)));
        }
        n->runAction(Sequence::create(steps));
        if (pick(5) == 0) n->runAction(RotateBy::create(length(), 45));  // a second action
      }
    };
    const std::vector<std::string> plain = play(false, 120, build);
    EXPECT_EQ(play(true, 120, build), plain) << "seed " << seed;
  }
}

TEST_F(QuietFramesTest, QuietStepsNeverHideAnEndOrACallback) {
  // What an action says of its coming steps is checked against what plain stepping then does:
  // no callback fires and the action does not end within the steps it called quiet. Lengths
  // sit on the frame grid and just off it, where the end check's tolerance decides.
  const double lengths[] = {1.0 / 60, 0.05, 0.1, 0.25, 0.25 + 4e-7, 0.25 - 4e-7, 0.5, 0.32, 0.16};
  std::mt19937 rng(7);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto length = [&] { return lengths[pick(9)]; };
  for (int round = 0; round < 300; ++round) {
    int fired = -1, frameNow = 0;
    auto callback = [&] { fired = frameNow; };
    std::vector<FiniteAction*> parts;
    for (int i = 0, n = 1 + pick(6); i < n; ++i) {
      switch (pick(5)) {
        case 0:
          parts.push_back(CallFunc::create(callback));
          break;
        case 1:
          parts.push_back(Spawn::create({MoveBy::create(length(), {1, 1}), ScaleTo::create(length(), 2)}));
          break;
        case 2:
          parts.push_back(Sequence::create({DelayTime::create(length()), RotateBy::create(length(), 5)}));
          break;
        default:
          parts.push_back(MoveBy::create(length(), {2, 0}));
          break;
      }
    }
    Ref<Node> node = Node::create();
    Ref<Action> action = Sequence::create(parts);
    action->start(node.get());
    std::vector<int> quietAt;
    std::vector<int> eventAt;
    for (frameNow = 1; frameNow <= 200 && !action->isDone(); ++frameNow) {
      quietAt.push_back(action->quietSteps(1.0 / 60));
      fired = -1;
      action->step(1.0 / 60);
      if (fired >= 0 || action->isDone()) eventAt.push_back(frameNow);
    }
    // Before frame f the action called quietAt[f - 1] steps quiet: frames f .. f + q - 1.
    for (size_t f = 1; f <= quietAt.size(); ++f)
      for (int e : eventAt)
        EXPECT_FALSE(e >= int(f) && e < int(f) + quietAt[f - 1])
            << "round " << round << ": frame " << f << " said " << quietAt[f - 1] << " quiet, event at " << e;
  }
}

TEST_F(QuietFramesTest, AConversionAskedAgainSeesTheMoveGoOn) {
  // Nothing but a lagging move changes between the questions, so an answer kept from the last
  // one would do unless the move catches up first.
  auto build = [this](Scene* scene) {
    Node* mover = add(scene);
    mover->runAction(MoveBy::create(2.0, {300, 0}));
    Node* ticker = Node::create();
    scene->addChild(ticker);
    ticker->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.2), CallFunc::create([this, mover] {
           char text[64];
           std::snprintf(text, sizeof text, "%a", double(mover->convertToNodeSpace({100, 100}).x));
           seen.push_back(text);
         })})));
  };
  const std::vector<std::string> plain = play(false, 100, build);
  const std::vector<std::string> lazy = play(true, 100, build);
  EXPECT_EQ(lazy, plain);
}

TEST_F(QuietFramesTest, UndrawnParticlesAreNotMadeAndTheirSystemEndsAfterTheLastCouldDie) {
  // The frame in which a system that ends takes itself away, drawn and undrawn; -1 for never.
  auto removedAt = [&](bool drawn, float duration, size_t& mostParticles) {
    ParticleSystem::setMovingParticles(drawn);
    director().endScenes();
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Ref<ParticleSystem> system = ParticleSystem::create("particle/bomb.plist");
    system->setDuration(duration);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system.get());
    mostParticles = 0;
    for (int f = 0; f < 240; ++f) {
      stepFrames(1);
      mostParticles = std::max(mostParticles, system->particleCount());
      if (!system->parent()) return f;
    }
    return -1;
  };
  size_t drawnMost = 0, undrawnMost = 0;
  const int drawn = removedAt(true, 0.5f, drawnMost);
  const int undrawn = removedAt(false, 0.5f, undrawnMost);
  EXPECT_GT(drawnMost, 0u);
  EXPECT_EQ(undrawnMost, 0u);
  ASSERT_GT(drawn, 0);
  // Its last particle lives at most 0.9 + 0.3 s after emission stops at 0.5 s.
  EXPECT_GE(undrawn, drawn);
  EXPECT_LE(undrawn, int((0.5 + 0.9 + 0.3) * 60) + 1);
  // An endless one stays.
  EXPECT_EQ(removedAt(false, -1, undrawnMost), -1);
}

}  // namespace
