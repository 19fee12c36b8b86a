/*
 * Runs timed callbacks on nodes under a headless director whose frames are stepped by hand, so
 * results are exact counts or frame numbers. Setup starts a scene holding one node; the tests
 * schedule callbacks, step frames or seconds, then check the counters raised by the lambdas or the
 * frame numbers collected by record. Times in seconds are matched against frames of 1/60 s.
 */
#include <vector>

#include "engine/Node.h"
#include "tests/support/Harness.h"

namespace {

using eng::Node;
using testing_support::HeadlessTest;

class SchedulerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    scene = eng::Scene::create();
    eng::director().runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  eng::Scene* scene = nullptr;
  Node* node = nullptr;
  // Expected values such as 2 or 30 hold only if the frame count is zero when a test body starts
  // stepping.
  std::vector<uint64_t> firedOnFrames;
  void record(float) { firedOnFrames.push_back(eng::director().frameCount()); }
};

TEST_F(SchedulerTest, IntervalFiresFiftyTimesASecondAtSixtyFrames) {
  node->schedule([this](float dt) { record(dt); }, 0.02f, "tick");
  advance(1.0);
  EXPECT_EQ(firedOnFrames.size(), 50u);
  // 0.02 s intervals land on frames 2, 3, 4, 5, 6 of every 6 (1/60 s each).
  ASSERT_GE(firedOnFrames.size(), 5u);
  EXPECT_EQ(firedOnFrames[0], 2u);
  EXPECT_EQ(firedOnFrames[4], 6u);
}

TEST_F(SchedulerTest, DelayComesBeforeTheFirstCallAndRepeatCounts) {
  node->schedule([this](float dt) { record(dt); }, 0.1f, 2, 0.5f, "k");
  advance(0.49);
  EXPECT_TRUE(firedOnFrames.empty());
  advance(0.02);  // frame 30 = 0.5 s
  ASSERT_EQ(firedOnFrames.size(), 1u);
  EXPECT_EQ(firedOnFrames[0], 30u);
  // Sixty more frames have room for ten intervals of 0.1 s, so it is the repeat limit that ends
  // the calls at frame 42.
  advance(1.0);
  ASSERT_EQ(firedOnFrames.size(), 3u);  // repeat 2: three calls in all
  EXPECT_EQ(firedOnFrames[1], 36u);
  EXPECT_EQ(firedOnFrames[2], 42u);
  EXPECT_FALSE(node->isScheduled("k"));
}

TEST_F(SchedulerTest, OnceFiresOnceAfterItsDelay) {
  int calls = 0;
  node->scheduleOnce([&](float) { ++calls; }, 0.02f, "once");
  // One frame is about 0.0167 s, short of the 0.02 s delay; the ten frames after it would expose a
  // repeat.
  stepFrames(1);
  EXPECT_EQ(calls, 0);
  stepFrames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, SameKeyReplacesAndUnscheduleStops) {
  int a = 0, b = 0;
  // An interval of 0 means a call on every frame, hence 3 calls in 3 frames.
  node->schedule([&](float) { ++a; }, 0, "k");
  node->schedule([&](float) { ++b; }, 0, "k");
  stepFrames(3);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 3);
  node->unschedule("k");
  stepFrames(3);
  EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndScheduleOthers) {
  int self = 0, added = 0;
  node->schedule(
      [&](float) {
        ++self;
        // The closure still uses its captures after this, so it has to stay alive until the call
        // returns.
        node->unschedule("self");
        node->schedule([&](float) { ++added; }, 0, "added");
      },
      0, "self");
  stepFrames(1);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(added, 0);  // entries added during a frame start on the next
  stepFrames(2);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(added, 2);
}

TEST_F(SchedulerTest, OrderIsUpdatesThenTimersInSchedulingOrder) {
  std::vector<std::string> order;
  struct Ticker : Node {
    std::vector<std::string>* out = nullptr;
    void update(float) override { out->push_back("update"); }
  };
  auto* ticker = new Ticker();
  ticker->autorelease();
  ticker->out = &order;
  scene->addChild(ticker);
  // "b" goes in before "a" so that sorting by key would fail the test, and scheduleUpdate comes
  // last so that plain scheduling order would too.
  node->schedule([&](float) { order.push_back("b"); }, 0, "b");
  node->schedule([&](float) { order.push_back("a"); }, 0, "a");
  ticker->scheduleUpdate();
  stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "b", "a"}));
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneWaitsUntilItEnters) {
  int calls = 0;
  Node* loose = Node::create();
  // Without a parent to hold it, the node needs this reference to live through the frames; it is
  // given back once the scene has it.
  loose->retain();
  loose->schedule([&](float) { ++calls; }, 0, "k");
  stepFrames(3);
  EXPECT_EQ(calls, 0);
  scene->addChild(loose);
  loose->release();
  stepFrames(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, UnscheduleAllEndsEveryCallbackOfTheNodeOnly) {
  int mine = 0, other = 0;
  Node* second = Node::create();
  scene->addChild(second);
  node->schedule([&](float) { ++mine; }, 0, "a");
  node->schedule([&](float) { ++mine; }, 0, "b");
  // Shares the key "a" with the first node, which shows that keys are kept per node.
  second->schedule([&](float) { ++other; }, 0, "a");
  node->unscheduleAllCallbacks();
  stepFrames(2);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(other, 2);
}

}  // namespace
