/*
 * Steps tweening actions by hand against a bare node and checks where the node ends, on which
 * frame, and how much time is handed back. The usual path is create, start on a target, step until
 * done, then stop; a test that needs values midway calls step itself with larger slices. Step
 * returns the seconds it did not use, and composites pass that leftover to their next part, so
 * many expected numbers are plain sums of durations. The node is shared within a test, so later
 * checks build on where earlier actions left it unless it is renewed.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CardinalSplineTo.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "tests/support/Harness.h"

namespace {

using namespace eng;
using testing_support::HeadlessTest;

// Expected frame counts are seconds times 60, so an action of 0.5 s takes 30 steps of this size.
constexpr double kFrame = 1.0 / 60;

// Actions are stepped by hand here, on a node outside any scene, so each case sees exactly the
// time it is given.
class ActionsTest : public HeadlessTest {
 protected:
  // The base set-up runs first, then the node is made, so a test body can use it at once.
  void SetUp() override {
    HeadlessTest::SetUp();
    fresh();
  }

  /// A new node at a known place, turned, scaled and half see-through, for each case of a table.
  void fresh() {
    // A new node, not a reset one, so nothing a previous case did can leak in. The values differ
    // from common defaults on purpose of the checks: 350 degrees plus a turn of 10 must read 360,
    // not 0, and a fade must begin at 200.
    node = Node::create();
    node->setPosition(10, 20);
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(200);
  }

  /// Starts `action` and steps it frame by frame until done; returns the frames taken.
  int runToEnd(Action* action, Node* target = nullptr) {
    // Holds a reference for the whole run, so callers may pass the bare result of a create, clone
    // or reverse call. The action may be freed on return if nobody else holds it.
    Ref<Action> keep(action);
    action->start(target ? target : node.get());
    int frames = 0;
    // The cap turns an action that never finishes into a wrong frame count instead of a hung test.
    while (!action->isDone() && frames < 100000) {
      action->step(kFrame);
      ++frames;
    }
    // Stop is part of the cycle even after a natural end: a restoring Animate puts its first
    // picture back here.
    action->stop();
    return frames;
  }

  Ref<Node> node;
};

// Rounds up because a partly used frame still counts: 0.37 s is 22.2 frames, so 23. The small
// subtraction absorbs rounding error: 0.1 * 3 * 60 comes out just above 18 in doubles and would
// otherwise give 19. Zero seconds gives 0.
int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-6)); }

// End values are compared with exact equality, so the last step has to land on the target itself
// and not on an interpolation that comes close.
TEST_F(ActionsTest, EveryActionEndsExactlyOnItsTargetOnTheFrameItsTimeRunsOut) {
  struct Case {
    std::string name;
    std::function<FiniteAction*()> make;
    double seconds;
    std::function<void(Node&)> expectEnd;
  };
  // The point is captured by value, since the returned check runs long after this call has ended.
  auto at = [](Vec2 p) { return [p](Node& n) { EXPECT_EQ(n.position(), p); }; };
  // Expected ends of relative actions are the start from fresh() plus the change: MoveBy (40, -8)
  // from (10, 20) gives (50, 12), and RotateBy -90 from 350 gives 260.
  const Case cases[] = {
      {"MoveTo",
       [] {
         return MoveTo::create(0.37, {123.4f, -56.7f});
       },
       0.37, at({123.4f, -56.7f})},
      {"MoveBy",
       [] {
         return MoveBy::create(0.5, {40, -8});
       },
       0.5, at({50, 12})},
      {"JumpTo",
       [] {
         return JumpTo::create(0.45, {200.5f, 20}, 80, 3);
       },
       0.45, at({200.5f, 20})},
      {"ScaleTo uniform", [] { return ScaleTo::create(0.3, 0.7f); }, 0.3,
       [](Node& n) {
         EXPECT_EQ(n.scaleX(), 0.7f);
         EXPECT_EQ(n.scaleY(), 0.7f);
       }},
      {"ScaleTo x/y", [] { return ScaleTo::create(0.3, 1.3f, 0.1f); }, 0.3,
       [](Node& n) {
         EXPECT_EQ(n.scaleX(), 1.3f);
         EXPECT_EQ(n.scaleY(), 0.1f);
       }},
      {"RotateTo", [] { return RotateTo::create(0.2, 33.3f); }, 0.2,
       [](Node& n) { EXPECT_EQ(n.rotation(), 33.3f); }},
      {"RotateBy", [] { return RotateBy::create(0.2, -90); }, 0.2,
       [](Node& n) { EXPECT_EQ(n.rotation(), 260); }},
      {"FadeOut", [] { return FadeOut::create(0.25); }, 0.25, [](Node& n) { EXPECT_EQ(n.opacity(), 0); }},
      {"DelayTime", [] { return DelayTime::create(0.3); }, 0.3, at({10, 20})},
      {"CardinalSplineTo",
       [] {
         return CardinalSplineTo::create(0.6, {{0, 0}, {50, 90}, {77.7f, 3.3f}}, 0.2f);
       },
       0.6, at({77.7f, 3.3f})},
      {"Sequence sums",
       [] {
         return Sequence::create({MoveBy::create(0.5, {40, 0}), MoveBy::create(0.5, {0, 40})});
       },
       1.0, at({50, 60})},
      {"Spawn takes the longest",
       [] {
         // The group lasts as long as its 0.7 s turn, while the move stops at 0.2 s and must hold
         // its place for the remainder.
         return Spawn::create({MoveBy::create(0.2, {5, 0}), RotateBy::create(0.7, 10)});
       },
       0.7,
       [](Node& n) {
         EXPECT_EQ(n.position(), Vec2(15, 20));
         EXPECT_EQ(n.rotation(), 360);
       }},
      {"moves in a group add up",
       [] {
         // Both moves write the same position. Each must add its own change, giving (10 + 5, 20 +
         // 9); one that wrote start plus change outright would wipe out the other's.
         return Spawn::create({MoveBy::create(0.3, {5, 0}), MoveBy::create(0.5, {0, 9})});
       },
       0.5, at({15, 29})},
      {"Repeat multiplies",
       [] {
         return Repeat::create(MoveBy::create(0.25, {3, 0}), 3);
       },
       0.75, at({19, 20})},
      {"EaseIn",
       [] {
         return EaseIn::create(MoveTo::create(0.4, {99.9f, 1}), 2.5f);
       },
       0.4, at({99.9f, 1})},
      {"EaseOut",
       [] {
         return EaseOut::create(MoveTo::create(0.4, {99.9f, 1}), 2.5f);
       },
       0.4, at({99.9f, 1})},
      {"EaseElasticInOut",
       [] {
         return EaseElasticInOut::create(MoveTo::create(0.8, {-3.3f, 7}));
       },
       0.8, at({-3.3f, 7})},
      {"EaseBackInOut", [] { return EaseBackInOut::create(ScaleTo::create(0.5, 0.3f)); }, 0.5,
       [](Node& n) { EXPECT_EQ(n.scale(), 0.3f); }},
      {"nested",
       [] {
         // The length is 0.1 plus the longer of 0.3 and 4 * 0.05, so 0.4 s. Four turns of 1 degree
         // take 350 to 354.
         return Sequence::create(
             {DelayTime::create(0.1),
              Spawn::create({MoveTo::create(0.3, {1, 2}), Repeat::create(RotateBy::create(0.05, 1), 4)})});
       },
       0.4,
       [](Node& n) {
         EXPECT_EQ(n.position(), Vec2(1, 2));
         EXPECT_EQ(n.rotation(), 354);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The relative cases are only right from the known start, so the node is renewed before each
    // one.
    fresh();
    FiniteAction* action = c.make();
    ASSERT_NE(action, nullptr);
    // Durations of groups are sums of doubles, hence a tolerance here but none on the end state.
    EXPECT_NEAR(action->duration(), c.seconds, 1e-12);
    EXPECT_EQ(runToEnd(action), framesFor(c.seconds));
    c.expectEnd(*node);
  }
}

TEST_F(ActionsTest, StepHandsBackTheTimeItDidNotUse) {
  Ref<MoveBy> move = MoveBy::create(0.5, {40, 0});
  move->start(node.get());
  EXPECT_EQ(move->step(0.2), 0);
  // 0.3 s of the move was left, so 0.2 of this 0.5 comes back. That remainder is what a composite
  // feeds to its next part.
  EXPECT_NEAR(move->step(0.5), 0.2, 1e-12);
  EXPECT_TRUE(move->isDone());
  EXPECT_EQ(node->position(), Vec2(50, 20));
  EXPECT_EQ(move->step(0.1), 0.1);  // a finished action uses nothing
}

TEST_F(ActionsTest, LeftoverFlowsIntoTheNextActionWithinTheSameStep) {
  Ref<Sequence> seq = Sequence::create({MoveBy::create(0.5, {40, 0}), MoveBy::create(0.5, {0, 40})});
  seq->start(node.get());
  // 0.5 s finishes the first move and the other 0.25 s runs half of the second: x is 10 + 40 and y
  // is 20 + 20. The next step needs only 0.25 of its 1.0 s.
  EXPECT_EQ(seq->step(0.75), 0);
  EXPECT_EQ(node->position(), Vec2(50, 40));
  EXPECT_NEAR(seq->step(1.0), 0.75, 1e-12);
  EXPECT_TRUE(seq->isDone());

  Ref<Repeat> rep = Repeat::create(MoveBy::create(0.5, {10, 0}), 3);
  node->setPosition(0, 0);
  rep->start(node.get());
  // 1.25 s is two whole runs and half a third: 10 + 10 + 5 = 25. Losing the leftover at a restart
  // would leave the node short.
  rep->step(1.25);
  EXPECT_EQ(node->position(), Vec2(25, 0));
  EXPECT_NEAR(rep->step(0.5), 0.25, 1e-12);
  EXPECT_EQ(node->position(), Vec2(30, 0));

  Ref<Spawn> spawn = Spawn::create({MoveBy::create(0.2, {1, 0}), MoveBy::create(0.5, {0, 1})});
  spawn->start(node.get());
  // The leftover is measured from the longest part, 0.6 - 0.5, and not from the short one, which
  // would give 0.4.
  EXPECT_NEAR(spawn->step(0.6), 0.1, 1e-12);
}

TEST_F(ActionsTest, GroupsOfAnySizeRunEveryPartAndCopyAndReverseWhole) {
  // Short groups keep their parts inside themselves and longer ones elsewhere: both must behave.
  for (int parts : {0, 1, 3, 4, 5, 9}) {
    SCOPED_TRACE(parts);
    std::vector<FiniteAction*> inTurn, together;
    for (int i = 0; i < parts; ++i) {
      // Distances are powers of two, so a part that is skipped or run twice changes the total in a
      // way no other mix hides. Five parts give 1 + 2 + 4 + 8 + 16 = 31, the value of sum.
      inTurn.push_back(MoveBy::create(0.1, {float(1 << i), 0}));
      // Lengths grow by 0.05 s a part, so the last one decides how long the group runs: five parts
      // take 0.25 s, or 15 frames.
      together.push_back(MoveBy::create(0.05 * (i + 1), {0, float(1 << i)}));
    }
    const float sum = float((1 << parts) - 1);
    const int atOnce = 1;  // a group without parts still takes the step that finds it done
    fresh();
    Ref<Sequence> seq = Sequence::create(inTurn);
    // Cloned before the original runs and played after it, which shows that the two share no
    // progress.
    Ref<Sequence> copy = seq->clone();
    EXPECT_EQ(runToEnd(seq.get()), std::max(atOnce, framesFor(0.1 * parts)));
    EXPECT_EQ(node->position(), Vec2(10 + sum, 20));
    // The reverse starts where the forward run ended and must bring the node back by exactly the
    // same sum.
    runToEnd(seq->reverse());
    EXPECT_EQ(node->position(), Vec2(10, 20));
    runToEnd(copy.get());
    EXPECT_EQ(node->position(), Vec2(10 + sum, 20));

    fresh();
    Ref<Spawn> group = Spawn::create(together);
    EXPECT_EQ(runToEnd(group.get()), std::max(atOnce, framesFor(0.05 * parts)));
    // Moves running together add up, each through its own rounding.
    EXPECT_EQ(node->position().x, 10);
    EXPECT_NEAR(node->position().y, 20 + sum, 1e-3);
    // This clone is taken after the group has finished and must still run from the start. Its move
    // up and the reverse's move down cancel, so y is expected unchanged.
    runToEnd(group->clone());
    runToEnd(group->reverse());
    EXPECT_NEAR(node->position().y, 20 + sum, 1e-3);
  }
}

TEST_F(ActionsTest, CallbacksFireInTheStepInWhichTheirTimeComes) {
  std::vector<int> fired;  // frame numbers
  // Raised before each step, so a callback records the number of the step that is running, counted
  // from 1.
  int frame = 0;
  auto mark = [&] { fired.push_back(frame); };
  // The callbacks fall due at 0, 0.5 and 0.75 s, which are frames 1, 30 and 45. The last one fires
  // in the same step that ends the delay, so the sequence needs no 46th frame.
  Ref<Sequence> seq =
      Sequence::create({CallFunc::create(mark), MoveBy::create(0.5, {40, 0}), CallFunc::create(mark),
                        DelayTime::create(0.25), CallFunc::create(mark)});
  seq->start(node.get());
  while (!seq->isDone()) {
    ++frame;
    seq->step(kFrame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 30, 45}));
  EXPECT_EQ(frame, 45);

  // Instant actions alone: a zero-length sequence of them runs whole in one step.
  int calls = 0;
  Ref<Repeat> burst = Repeat::create(CallFunc::create([&] { ++calls; }), 3);
  burst->start(node.get());
  // Callbacks take no time, so the whole step comes back after all three runs.
  EXPECT_EQ(burst->step(0.01), 0.01);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, RepeatForeverRestartsWithTheLeftoverAndNeverEnds) {
  Ref<RepeatForever> loop = RepeatForever::create(MoveBy::create(0.5, {10, 0}));
  node->setPosition(0, 0);
  loop->start(node.get());
  // An endless action uses up whatever it is given, so nothing is handed back, even though two
  // runs ended inside this step.
  EXPECT_EQ(loop->step(1.25), 0);
  EXPECT_EQ(node->position(), Vec2(25, 0));
  EXPECT_FALSE(loop->isDone());
  // A negative duration marks an action without an end.
  EXPECT_LT(loop->duration(), 0);

  int calls = 0;
  Ref<RepeatForever> ticks =
      RepeatForever::create(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++calls; })}));
  ticks->start(node.get());
  // Ten rounds of 0.1 s fit in, with half a round over. Stopping at 1.05 and not 1.0 keeps the
  // count clear of rounding at the edge of a round.
  ticks->step(1.05);
  EXPECT_EQ(calls, 10);

  // Nothing to wait for: at most one run per step instead of a frozen frame.
  int instant = 0;
  Ref<RepeatForever> spin = RepeatForever::create(CallFunc::create([&] { ++instant; }));
  spin->start(node.get());
  // The child never uses time, so restarting it while leftover remains would loop for ever; five
  // steps must give five calls.
  for (int i = 0; i < 5; ++i) spin->step(kFrame);
  EXPECT_EQ(instant, 5);
}

TEST_F(ActionsTest, ReversesUndoAndOthersHaveNone) {
  struct Case {
    std::string name;
    std::function<FiniteAction*()> make;
  };
  const Case undoable[] = {
      {"MoveBy",
       [] {
         return MoveBy::create(0.3, {12, -7});
       }},
      {"RotateBy", [] { return RotateBy::create(0.3, 45); }},
      {"DelayTime", [] { return DelayTime::create(0.3); }},
      {"Sequence",
       [] {
         return Sequence::create({MoveBy::create(0.2, {5, 0}), RotateBy::create(0.1, 30)});
       }},
      {"Spawn of unequal lengths",
       [] {
         // Unequal lengths matter because the short part has to wait at the start when the group
         // is played backwards.
         return Spawn::create({MoveBy::create(0.4, {5, 0}), Sequence::create({MoveBy::create(0.1, {0, 9})})});
       }},
      {"Repeat",
       [] {
         return Repeat::create(MoveBy::create(0.1, {2, 3}), 4);
       }},
  };
  for (const Case& c : undoable) {
    SCOPED_TRACE(c.name);
    fresh();
    Ref<FiniteAction> forward = c.make();
    // The reverse is made before the forward action has run, so it can depend only on how the
    // action was built.
    Ref<FiniteAction> back = forward->reverse();
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->duration(), forward->duration(), 1e-12);
    runToEnd(forward.get());
    runToEnd(back.get());
    EXPECT_NEAR(node->position().x, 10, 1e-4);
    EXPECT_NEAR(node->position().y, 20, 1e-4);
    EXPECT_NEAR(node->rotation(), 350, 1e-3);
  }
  // The reverse negates the change and keeps the concrete type, which is why delta() can be called
  // on it directly.
  EXPECT_EQ(MoveBy::create(1, {3, 4})->reverse()->delta(), Vec2(-3, -4));
  // The reversed spawn keeps the short move at the end, where it ends when played backwards.
  Ref<Spawn> spawn = Spawn::create({MoveBy::create(1, {10, 0}), MoveBy::create(0.5, {0, 10})})->reverse();
  spawn->start(node.get());
  // Reversed, the 0.5 s move waits out the first 0.5 s, so y has not moved yet although x has.
  spawn->step(0.5);
  EXPECT_EQ(node->position().y, 20);

  // Actions that name only an end do not know where to go back to until they have started. EaseIn
  // has no reverse even around a MoveBy that has one, and a single one-way part makes a whole
  // sequence one-way.
  const Case oneWay[] = {
      {"MoveTo", [] { return MoveTo::create(1, {}); }},
      {"JumpTo", [] { return JumpTo::create(1, {}, 5, 1); }},
      {"ScaleTo", [] { return ScaleTo::create(1, 2); }},
      {"RotateTo", [] { return RotateTo::create(1, 2); }},
      {"FadeOut", [] { return FadeOut::create(1); }},
      {"CallFunc", [] { return CallFunc::create([] {}); }},
      {"EaseIn",
       [] {
         return EaseIn::create(MoveBy::create(1, {1, 1}), 2);
       }},
      {"Sequence with a one-way part",
       [] {
         return Sequence::create({MoveBy::create(1, {}), MoveTo::create(1, {})});
       }},
  };
  for (const Case& c : oneWay) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.make()->reverse(), nullptr);
  }
}

TEST_F(ActionsTest, RotateToTurnsTheShortWayAndLandsOnTheAngleGiven) {
  struct Case {
    float from, to, halfway;
  };
  // The difference is brought within half a turn: 350 to 10 goes up by 20, so halfway is 360; 750
  // to 0 goes down by 30, so 735; 0 to -450 is the same direction as -90, so -45.
  const Case cases[] = {{350, 10, 360}, {10, 350, 0},      {0, 90, 45},
                        {750, 0, 735},  {-170, 170, -180}, {0, -450, -45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    node->setRotation(c.from);
    Ref<RotateTo> turn = RotateTo::create(1, c.to);
    turn->start(node.get());
    turn->step(0.5);
    EXPECT_NEAR(node->rotation(), c.halfway, 1e-3);
    turn->step(0.5);
    // The sweep from 350 arrives at 370, but the node must end on the 10 that was asked for, so
    // the last step writes the given angle.
    EXPECT_EQ(node->rotation(), c.to);
  }
}

TEST_F(ActionsTest, ScaleAndFadeStartFromTheCurrentValue) {
  // Only x changes, so y keeps the 2 set by fresh(). Halfway, x has gone from 3 towards 1 and
  // reads 2, while y goes from 2 to 2.
  node->setScaleX(3);
  Ref<ScaleTo> scale = ScaleTo::create(1, 1, 2);
  scale->start(node.get());
  scale->step(0.5);
  EXPECT_FLOAT_EQ(node->scaleX(), 2);
  EXPECT_FLOAT_EQ(node->scaleY(), 2);

  Ref<FadeOut> fade = FadeOut::create(1);
  fade->start(node.get());
  fade->step(0.25);
  // A quarter of the way from 200 to 0 is 150; a fade that assumed full opacity at the start would
  // give about 191.
  EXPECT_EQ(node->opacity(), 150);
}

TEST_F(ActionsTest, JumpToHopsAboveTheLineAndComesBackToItBetweenHops) {
  node->setPosition(0, 100);
  // Start and end share y = 100, so any difference in y is hop height alone. Two hops in 1 s last
  // 0.5 s each, which puts the first top, 100 + 40, at 0.25 s.
  Ref<JumpTo> jump = JumpTo::create(1, {100, 100}, 40, 2);
  jump->start(node.get());
  jump->step(0.25);  // top of the first hop
  EXPECT_NEAR(node->position().x, 25, 1e-4);
  EXPECT_NEAR(node->position().y, 140, 1e-4);
  jump->step(0.25);  // between hops
  EXPECT_NEAR(node->position().y, 100, 1e-4);
}

TEST_F(ActionsTest, EasingCurvesKeepTheirEndsAndShape) {
  // The curves are read through ease() and never played, so the inner action only has to exist.
  // Each wrapper gets its own clone.
  Ref<FiniteAction> inner = DelayTime::create(1);
  Ref<EaseIn> in = EaseIn::create(inner->clone(), 2);
  Ref<EaseOut> out = EaseOut::create(inner->clone(), 2);
  Ref<EaseElasticInOut> elastic = EaseElasticInOut::create(inner->clone());
  Ref<EaseElasticInOut> slowElastic = EaseElasticInOut::create(inner->clone(), 0.45f);
  Ref<EaseBackInOut> back = EaseBackInOut::create(inner->clone());
  ASSERT_TRUE(in && out && elastic && slowElastic && back);
  // The curve pointers are borrowed from the references above, which must outlive this table. With
  // exponent 2, half time maps to 0.5 squared = 0.25 for EaseIn and to the square root of 0.5,
  // about 0.707, for EaseOut.
  const struct {
    const Ease* curve;
    float halfway;
  } curves[] = {{in.get(), 0.25f},
                {out.get(), std::sqrt(0.5f)},
                {elastic.get(), 0.5f},
                {slowElastic.get(), 0.5f},
                {back.get(), 0.5f}};
  for (const auto& c : curves) {
    // Both ends are exact, since an inner action finishes on its target only if the eased time
    // reaches 1.
    EXPECT_EQ(c.curve->ease(0), 0);
    EXPECT_EQ(c.curve->ease(1), 1);
    EXPECT_NEAR(c.curve->ease(0.5f), c.halfway, 1e-6);
  }
  // The two curves are inverses for the same exponent: 0.3 squared is 0.09, and EaseOut takes 0.09
  // back to 0.3.
  EXPECT_NEAR(in->ease(0.3f), 0.09f, 1e-6);
  EXPECT_NEAR(out->ease(0.09f), 0.3f, 1e-6);
  // In-out curves pass outside 0..1 near both ends, symmetrically.
  for (const Ease* e : {static_cast<const Ease*>(elastic.get()), static_cast<const Ease*>(back.get())}) {
    // Starting from the bounds of plain time means the checks after the loop pass only if the
    // curve really leaves 0..1 by more than 0.01 on both sides.
    float lowest = 0, highest = 1;
    for (int i = 1; i < 100; ++i) {
      float v = e->ease(i / 100.0f);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      // Symmetry about the middle: the value at t and the value at 1 - t add up to 1.
      EXPECT_NEAR(v, 1 - e->ease(1 - i / 100.0f), 1e-4);
    }
    EXPECT_LT(lowest, -0.01f);
    EXPECT_GT(highest, 1.01f);
  }
}

TEST_F(ActionsTest, EasedCompositesSweepBackAndForthButCallOnceAndEndExactly) {
  // The elastic clock crosses 0.95 three times near its end: forward, back, forward again.
  int calls = 0;
  // The callback sits at 0.95 of a 1 s sequence, where x has reached 10 + 100 = 110. Eased time
  // passing that point again must move the node but not repeat the call.
  Ref<FiniteAction> eased = EaseElasticInOut::create(Sequence::create(
      {MoveBy::create(0.95, {100, 0}), CallFunc::create([&] { ++calls; }), MoveBy::create(0.05, {0, 100})}));
  eased->start(node.get());
  bool wentBack = false;
  int frames = 0;
  while (!eased->isDone()) {
    eased->step(kFrame);
    ++frames;
    // Before the callback x is below 110 anyway, so only a smaller x after the call proves that
    // the sequence ran backwards into its first move.
    wentBack = wentBack || (calls == 1 && node->position().x < 110);
  }
  eased->stop();
  EXPECT_TRUE(wentBack);
  // The easing bends progress, not length: real time still runs for 1 s, so 60 frames.
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->position(), Vec2(110, 120));

  // Carries on from (110, 120), so four moves of 4 end at x = 126. The curve dips below the first
  // run and overshoots the last, and neither may leave a trace.
  Ref<FiniteAction> backRepeat = EaseBackInOut::create(Repeat::create(MoveBy::create(0.25, {4, 0}), 4));
  runToEnd(backRepeat.get());
  EXPECT_EQ(node->position(), Vec2(126, 120));

  Ref<FiniteAction> backSpawn =
      EaseBackInOut::create(Spawn::create({MoveTo::create(0.5, {7, 7}), RotateTo::create(0.25, 90)}));
  runToEnd(backSpawn.get());
  EXPECT_EQ(node->position(), Vec2(7, 7));
  EXPECT_EQ(node->rotation(), 90);
}

TEST_F(ActionsTest, CardinalSplinePassesThroughItsPointsWithTensionShapingTheCurve) {
  const std::vector<Vec2> points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  Ref<CardinalSplineTo> loose = CardinalSplineTo::create(3, points, 0);
  Ref<CardinalSplineTo> tight = CardinalSplineTo::create(3, points, 1);
  for (int i = 0; i < 4; ++i) {
    // Four points make three equal stretches of time, so point i is reached at i / 3.
    Vec2 p = loose->pointAt(i / 3.0f);
    EXPECT_NEAR(p.x, points[i].x, 1e-3);
    EXPECT_NEAR(p.y, points[i].y, 1e-3);
  }
  // Between two corners the loose curve bows outwards; full tension keeps to the straight edge.
  EXPECT_GT(loose->pointAt(0.5f).x, 100.5f);
  EXPECT_NEAR(tight->pointAt(0.5f).x, 100, 1e-3);
  EXPECT_NEAR(tight->pointAt(0.5f).y, 50, 1e-3);

  runToEnd(loose.get());
  EXPECT_EQ(node->position(), Vec2(0, 100));
  // One point gives no stretch to travel along, yet the action must still run and end on that
  // point.
  Ref<CardinalSplineTo> single = CardinalSplineTo::create(1, {{5, 6}}, 0);
  runToEnd(single.get());
  EXPECT_EQ(node->position(), Vec2(5, 6));
}

TEST_F(ActionsTest, AnimateShowsEachFrameInTurnAndRestoresWhenAsked) {
  Ref<SpriteFrame> original = SpriteFrame::create(nullptr, {{0, 0}, {8, 8}});
  // The vector of raw pointers owns nothing, so these references keep the pictures alive for the
  // whole test.
  std::vector<Ref<SpriteFrame>> keep;
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 3; ++i) {
    keep.emplace_back(SpriteFrame::create(nullptr, {{float(i) * 10, 0}, {10, 12}}));
    frames.push_back(keep.back().get());
  }
  Ref<Sprite> sprite = Sprite::createWithFrame(original.get());
  // Three pictures of 0.1 s shown twice over make 0.6 s, or 36 frames.
  Ref<Animation> twice = Animation::create(frames, 0.1f, 2);
  ASSERT_TRUE(twice);
  EXPECT_NEAR(twice->duration(), 0.6, 1e-6);

  Ref<Animate> play = Animate::create(twice.get());
  play->start(sprite.get());
  std::vector<SpriteFrame*> shown;
  // The first step of 0.05 puts each later check in the middle of a picture's time, at 0.15, 0.25
  // and so on, away from the borders. The last step goes past 0.6 s, where the final picture must
  // stay.
  for (double dt : {0.05, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}) {
    play->step(dt);
    shown.push_back(sprite->spriteFrame());
  }
  EXPECT_TRUE(play->isDone());
  EXPECT_EQ(shown, (std::vector<SpriteFrame*>{frames[0], frames[1], frames[2], frames[0], frames[1],
                                              frames[2], frames[2]}));
  EXPECT_EQ(sprite->contentSize(), (Size{10, 12}));

  twice->setRestoreOriginalFrame(true);
  // The run above left the last picture showing. Restoring returns to what the sprite shows at the
  // start, so the original has to be put back first.
  sprite->setSpriteFrame(original.get());
  EXPECT_EQ(runToEnd(play->clone(), sprite.get()), 36);
  EXPECT_EQ(sprite->spriteFrame(), original.get());
  // Stopped half way, a restoring animation still puts the first picture back.
  Ref<Animate> cut = Animate::create(twice.get());
  cut->start(sprite.get());
  // 0.15 s falls within the second picture, so there is something to restore when the action is
  // cut short.
  cut->step(0.15);
  EXPECT_EQ(sprite->spriteFrame(), frames[1]);
  cut->stop();
  EXPECT_EQ(sprite->spriteFrame(), original.get());

  // Capturing has to begin before the action runs, or the message would be missed.
  LogCapture logs;
  EXPECT_EQ(runToEnd(Animate::create(twice.get())), 36);  // a plain node: nothing to show, time still passes
  EXPECT_TRUE(logs.contains("not a sprite"));
}

TEST_F(ActionsTest, ClonesRunOnTheirOwn) {
  Ref<Sequence> seq = Sequence::create({MoveBy::create(0.5, {10, 0}), RotateBy::create(0.5, 10)});
  Ref<Node> other = Node::create();
  seq->start(node.get());
  seq->step(0.75);
  // Copied three quarters of the way through, the clone still runs its full 1 s on another node,
  // so 60 frames; progress and target are not carried over.
  Ref<Action> copy = seq->clone();
  EXPECT_EQ(runToEnd(copy.get(), other.get()), 60);
  EXPECT_EQ(other->position(), Vec2(10, 0));
  EXPECT_EQ(other->rotation(), 10);
  // The original needed just this 0.25 s more, and the clone's run must not have moved it on: x is
  // 10 + 10 and rotation 350 + 10.
  seq->step(0.25);
  EXPECT_EQ(node->position(), Vec2(20, 20));
  EXPECT_EQ(node->rotation(), 360);
}

TEST_F(ActionsTest, MissingPartsGiveNullAndALogLine) {
  struct Case {
    std::string name;
    // Returns the common base because the table also holds Animation, which is shown by an action
    // and is not one itself.
    std::function<RefCounted*()> make;
  };
  const Case cases[] = {
      {"Sequence",
       [] {
         // One good part does not rescue the group: a single null refuses the whole sequence.
         return Sequence::create({MoveBy::create(1, {}), nullptr});
       }},
      {"Spawn", [] { return Spawn::create({nullptr}); }},
      {"Repeat", [] { return Repeat::create(nullptr, 2); }},
      {"RepeatForever", [] { return RepeatForever::create(nullptr); }},
      {"EaseIn", [] { return EaseIn::create(nullptr, 2); }},
      {"EaseOut", [] { return EaseOut::create(nullptr, 2); }},
      {"EaseElasticInOut", [] { return EaseElasticInOut::create(nullptr); }},
      {"EaseBackInOut", [] { return EaseBackInOut::create(nullptr); }},
      {"CallFunc", [] { return CallFunc::create(nullptr); }},
      {"Animate", [] { return Animate::create(nullptr); }},
      {"CardinalSplineTo", [] { return CardinalSplineTo::create(1, {}, 0); }},
      {"Animation", [] { return Animation::create({}, 0.1f); }},
      {"Animation frame", [] { return Animation::create({nullptr}, 0.1f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count below covers that case alone: one line, neither
    // silence nor a repeat from an inner call.
    LogCapture logs;
    EXPECT_EQ(c.make(), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
  }
}

}  // namespace
