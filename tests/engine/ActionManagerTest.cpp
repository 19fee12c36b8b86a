/*
 * Drives the engine's actions on a headless director and checks the order they run in, when they
 * stop and what they leave in memory. The tests hang nodes on a scene the fixture runs, give them
 * actions, step frames and read back positions, action counts or callback ticks. Two counters back
 * the memory checks: RefCounted::liveObjects() for objects still alive, and g_allocations, which
 * the replaced global new raises while g_counting is set. The replacement holds for the whole
 * program this is linked into, so the flag must be off outside a measured stretch.
 */
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "engine/SmallObjectPool.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "tests/support/Harness.h"

// Counts heap allocations while a test asks for it, to show that a frame of actions needs none.
namespace {
// Atomic because new may be called from any thread. Both are constant-initialised, so allocations
// made while other globals are being constructed already find them valid.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* countedAlloc(std::size_t size) {
  // Zero bytes become one, since malloc(0) may return null and a null here would read as a failed
  // allocation.
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form is replaced together, so that each delete meets the allocator of its new.
void* operator new(std::size_t size) {
  // Plain new may not return null. Running out of memory ends the process here instead of throwing
  // std::bad_alloc.
  if (void* p = countedAlloc(size)) return p;
  std::abort();
}
// Goes through the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms hand a null back to the caller instead of aborting.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace eng;
using testing_support::HeadlessTest;

class ActionManagerTest : public HeadlessTest {
 protected:
  // The scene has to be the running one: actions of nodes outside it do not advance.
  void SetUp() override {
    HeadlessTest::SetUp();
    scene = Scene::create();
    director().runWithScene(scene);
  }
  // The scene keeps the node alive, so the returned pointer is good only until the node is
  // removed.
  Node* add() {
    Node* n = Node::create();
    scene->addChild(n);
    return n;
  }
  /// An endless per-frame callback.
  static Action* every(std::function<void()> fn) {
    // CallFunc takes no time, and repeating it gives one call per frame, so a counter in `fn`
    // counts the frames in which the action ran.
    return RepeatForever::create(CallFunc::create(std::move(fn)));
  }

  Scene* scene = nullptr;
};

TEST_F(ActionManagerTest, TargetsRunInTheOrderTheyFirstGotActionsAndActionsInTheOrderAdded) {
  std::vector<std::string> calls;
  Node* a = add();
  Node* b = add();
  Node* c = add();
  // `b` gets its action first although `a` was added to the scene first. Both of b's actions then
  // run before a's, even though `a1` was started before `b2`.
  b->runAction(every([&] { calls.push_back("b1"); }));
  a->runAction(every([&] { calls.push_back("a1"); }));
  b->runAction(every([&] { calls.push_back("b2"); }));
  c->runAction(every([&] { calls.push_back("c1"); }));
  stepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b1", "b2", "a1", "c1"}));

  // A target whose actions all ended comes back as a newcomer.
  calls.clear();
  b->stopAllActions();
  b->runAction(every([&] { calls.push_back("b3"); }));
  stepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "b3"}));
}

TEST_F(ActionManagerTest, TagsCountsAndStopping) {
  Node* n = add();
  // Started with runAction, the 0.5 s move takes 30 steps of 1/60 s, which is what the frame count
  // below relies on.
  Action* move = n->runAction(MoveBy::create(0.5, {30, 0}));
  move->setTag(7);
  n->runAction(RotateBy::create(0.25, 90))->setTag(8);
  Action* wait = n->runAction(DelayTime::create(2));
  EXPECT_EQ(n->runningActionCount(), 3u);
  EXPECT_EQ(n->actionByTag(7), move);
  EXPECT_EQ(n->actionByTag(99), nullptr);

  n->stopActionByTag(8);
  EXPECT_EQ(n->runningActionCount(), 2u);
  EXPECT_EQ(n->actionByTag(8), nullptr);
  stepFrames(30);
  // The rotation was stopped before any frame was stepped, so it has left no trace.
  EXPECT_EQ(n->rotation(), 0);
  EXPECT_EQ(n->position(), Vec2(30, 0));
  EXPECT_EQ(n->runningActionCount(), 1u);  // the move ended on its last frame and was dropped
  EXPECT_EQ(n->actionByTag(7), nullptr);

  n->stopAction(wait);
  EXPECT_EQ(n->runningActionCount(), 0u);
  // A node that never had an action must answer 0 and null as well.
  Node* other = add();
  EXPECT_EQ(other->runningActionCount(), 0u);
  EXPECT_EQ(other->actionByTag(7), nullptr);
}

// Every way an action can pull the ground from under the update loop. Under the sanitizer build
// a use after free in any of them fails the run.
TEST_F(ActionManagerTest, RemovalsFromInsideAStepAreSafeAndTakeEffectAtOnce) {
  // What a case's callbacks share. They capture it by reference, so it must outlive the last frame
  // in which they can run.
  struct World {
    Node* a = nullptr;
    Node* b = nullptr;
    Action* seq = nullptr;
    int aTicks = 0, bTicks = 0, added = 0;
  };
  struct Case {
    std::string name;
    std::function<void(World&)> setup;
    std::function<void(World&, Scene&)> expect;
  };
  // Puts `fn` in front of a move in one sequence. If the sequence went on after `fn` had stopped
  // it, the node would leave (0, 0), which the cases below check.
  auto moveAfter = [](std::function<void()> fn) {
    return Sequence::create({CallFunc::create(std::move(fn)), MoveBy::create(1, {100, 0})});
  };
  const Case cases[] = {
      {"callback removes its own node",
       [&](World& w) {
         w.a->runAction(moveAfter([&w] { w.a->removeFromParent(); }));
         w.a->runAction(every([&w] { ++w.aTicks; }));
       },
       [](World& w, Scene& s) {
         EXPECT_EQ(s.childCount(), 1u);
         EXPECT_EQ(w.aTicks, 0);  // its second action was removed before its turn
       }},
      {"remove-self ends a sequence",
       [](World& w) {
         // 0.02 s is longer than one frame of about 0.0167 s, so the move ends in the second frame
         // and the removal follows in that same frame.
         w.a->runAction(Sequence::create({MoveBy::create(0.02, {1, 0}), RemoveSelf::create()}));
         w.a->runAction(every([&w] { ++w.aTicks; }));
       },
       [](World& w, Scene& s) {
         EXPECT_EQ(s.childCount(), 1u);
         EXPECT_EQ(w.aTicks, 1);  // ran in the frame before; the removal came in the second
       }},
      {"callback stops every action of its node",
       [&](World& w) {
         w.a->runAction(moveAfter([&w] { w.a->stopAllActions(); }));
         w.a->runAction(every([&w] { ++w.aTicks; }));
       },
       [](World& w, Scene&) {
         EXPECT_EQ(w.a->position(), Vec2(0, 0));
         EXPECT_EQ(w.a->runningActionCount(), 0u);
         EXPECT_EQ(w.aTicks, 0);
       }},
      {"callback stops the sequence running it",
       [&](World& w) {
         // The callback reads `w.seq` only when a frame runs it, by which time this assignment is
         // done.
         w.seq = w.a->runAction(moveAfter([&w] { w.a->stopAction(w.seq); }));
         w.a->runAction(every([&w] { ++w.aTicks; }));
       },
       [](World& w, Scene&) {
         EXPECT_EQ(w.a->position(), Vec2(0, 0));
         EXPECT_EQ(w.a->runningActionCount(), 1u);
         // Stopping one action leaves the node's other one alone: it ticks in all three frames.
         EXPECT_EQ(w.aTicks, 3);
       }},
      {"callback removes a later target",
       [&](World& w) {
         w.a->runAction(CallFunc::create([&w] { w.b->removeFromParent(); }));
         w.b->runAction(every([&w] { ++w.bTicks; }));
       },
       [](World& w, Scene& s) {
         // `a` got its action first, so it removes `b` before b's turn in the very first frame.
         EXPECT_EQ(w.bTicks, 0);
         EXPECT_EQ(s.childCount(), 1u);
       }},
      {"callback removes an earlier target",
       [&](World& w) {
         w.a->runAction(every([&w] { ++w.aTicks; }));
         w.b->runAction(CallFunc::create([&w] { w.a->removeFromParent(); }));
       },
       [](World& w, Scene& s) {
         // Here the target has already had its turn in frame one when the later callback removes
         // it, hence one tick and not none.
         EXPECT_EQ(w.aTicks, 1);
         EXPECT_EQ(s.childCount(), 1u);
       }},
      {"callback removes every node",
       [&](World& w) {
         // The removal includes the node whose callback is running at that moment.
         w.a->runAction(CallFunc::create([&w] { w.a->parent()->removeAllChildren(); }));
         w.b->runAction(every([&w] { ++w.bTicks; }));
       },
       [](World& w, Scene& s) {
         EXPECT_EQ(w.bTicks, 0);
         EXPECT_EQ(s.childCount(), 0u);
       }},
      {"callback adds an action: it starts next frame",
       [&](World& w) {
         w.a->runAction(CallFunc::create([&w] { w.a->runAction(every([&w] { ++w.added; })); }));
       },
       [](World& w, Scene&) { EXPECT_EQ(w.added, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the pool first, so that objects still waiting there from earlier work are not part
    // of `before`.
    ReleasePool::instance().drain();
    const int64_t before = RefCounted::liveObjects();
    {
      World w;
      w.a = add();
      w.b = add();
      c.setup(w);
      stepFrames(3);
      c.expect(w, *scene);
    }
    // `w` is gone by now while leftover callbacks may still refer to it, so the nodes and their
    // actions must go before the next frame is stepped.
    scene->removeAllChildren();
    stepFrames(1);
    EXPECT_EQ(RefCounted::liveObjects(), before);
  }
}

TEST_F(ActionManagerTest, NodesOutsideTheRunningSceneWait) {
  // The Ref keeps the node alive while no parent holds it, here and between the two stays in the
  // scene.
  Ref<Node> n = Node::create();
  n->runAction(MoveBy::create(1, {60, 0}));
  stepFrames(10);
  EXPECT_EQ(n->position(), Vec2(0, 0));

  scene->addChild(n.get());
  stepFrames(30);
  EXPECT_NEAR(n->position().x, 30, 1e-4);

  // False means no cleanup: the action stays with the node but stands still. The move covers one
  // unit a frame, so it waits at 30 and needs 30 more frames once the node is back.
  n->removeFromParent(false);
  stepFrames(30);
  EXPECT_NEAR(n->position().x, 30, 1e-4);
  EXPECT_EQ(n->runningActionCount(), 1u);

  scene->addChild(n.get());
  stepFrames(30);
  EXPECT_EQ(n->position(), Vec2(60, 0));
  EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ActionManagerTest, EndedAndRemovedActionsAndTheirNodesAreReleased) {
  ReleasePool::instance().drain();
  const int64_t before = RefCounted::liveObjects();
  Node* keep = add();
  keep->runAction(Sequence::create({MoveBy::create(0.1, {5, 5}), CallFunc::create([] {})}));
  Node* gone = add();
  gone->runAction(RepeatForever::create(RotateBy::create(0.5, 90)));
  gone->runAction(ScaleTo::create(5, 2));
  // Ten frames are about 0.17 s, enough to finish the 0.1 s sequence of `keep`, while both actions
  // of `gone` are still running when it is removed.
  stepFrames(10);
  gone->removeFromParent();  // cleanup ends its actions; nothing else holds it
  stepFrames(1);
  EXPECT_EQ(RefCounted::liveObjects(), before + 1);  // only `keep`, its sequence long dropped
  keep->removeFromParent();
  stepFrames(1);
  EXPECT_EQ(RefCounted::liveObjects(), before);
}

TEST_F(ActionManagerTest, AnActionAlreadyRunningIsRefused) {
  Node* a = add();
  Node* b = add();
  Action* move = a->runAction(MoveBy::create(1, {10, 0}));
  LogCapture logs;
  b->runAction(move);
  EXPECT_TRUE(logs.contains("already running"));
  EXPECT_EQ(b->runningActionCount(), 0u);
  // The refusal leaves the action with its first node.
  EXPECT_EQ(move->target(), a);
}

TEST_F(ActionManagerTest, SteadyFramesAllocateNothing) {
  long ticks = 0;
  for (int i = 0; i < 200; ++i) {
    Node* n = add();
    n->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(0.1, {10, 0}), MoveBy::create(0.1, {-10, 0}),
                                                CallFunc::create([&ticks] { ++ticks; })})));
    n->runAction(RepeatForever::create(RotateBy::create(0.3, 30)));
  }
  ActionManager& actions = director().actionManager();
  // One frame outside the count, so that anything set up on the first update is not held against
  // the steady frames.
  actions.update(1.0 / 60);
  g_allocations = 0;
  g_counting = true;
  // Updates the manager directly, leaving the rest of a frame's work out of the count.
  for (int frame = 0; frame < 120; ++frame) actions.update(1.0 / 60);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
  // A lap of 0.1 s out and 0.1 s back is 12 frames, so 120 frames give ten laps on each of the 200
  // nodes. The one warm-up frame is too few to add another.
  EXPECT_EQ(ticks, 200 * 10);
}

// Every move makes and drops a few hundred actions and sprites; once their sizes have been seen,
// they come back from the pool and not from the heap.
TEST_F(ActionManagerTest, ActionsMadeAndDroppedEachMoveNeedNoHeapOnceWarm) {
  // With pooling off, new objects would come from the heap and the count could not be zero.
  if (!smallpool::kPooling) GTEST_SKIP() << "the address checker gives every object its own block";
  int landed = 0;
  auto playMove = [&] {
    for (int i = 0; i < 40; ++i) {
      Node* n = add();
      n->runAction(Sequence::create({
          MoveBy::create(0.1, {0, -60}),
          Spawn::create({MoveTo::create(0.16, {0, 0}), EaseOut::create(ScaleTo::create(0.14, 0.9f), 2)}),
          CallFunc::create([&landed] { ++landed; }),
          RemoveSelf::create(),
      }));
    }
    // The sequence takes 0.1 s plus the longer half of the spawn, 0.16 s: about 16 frames. Thirty
    // leave room for the nodes to be removed and released.
    stepFrames(30);
  };
  // The uncounted first round fills the pool. The second makes the same objects in the same
  // numbers, so it can live off what the first gave back.
  playMove();
  g_allocations = 0;
  g_counting = true;
  playMove();
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
  // Both rounds count here, 40 nodes each.
  EXPECT_EQ(landed, 80);
  EXPECT_EQ(scene->childCount(), 0u);
}

}  // namespace
