/*
 * Checks the engine's scene tree through its public calls: child order, placement transforms,
 * removal, object lifetime, scene changes and the fit of the design area to a frame. Every test
 * builds its nodes under a scene that is already running on the headless harness, and those that
 * need time to pass step frames by hand. Expected values are either worked out by hand, taken from
 * a second node or a simple model kept beside the real one, or read from counters that callbacks
 * raise. Nodes come from the create idiom, so a test that takes one out of its parent and goes on
 * using it must hold a reference of its own.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/MoveActions.h"
#include "tests/support/Harness.h"

namespace {

using eng::Node;
using eng::Vec2;
using testing_support::HeadlessTest;

// Gives each test a fresh running scene, so nodes added to it are live at once: their callbacks
// and actions run as frames are stepped. The base SetUp has to come first, since the scene is
// handed to the director there and then.
class NodeTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    scene = eng::Scene::create();
    eng::director().runWithScene(scene);
  }
  // A plain pointer that holds no reference. A test that replaces the running scene must keep its
  // own Ref to go on asking the old one.
  eng::Scene* scene = nullptr;
};

// Equal z values are ordered by when each was given, not by creation: a and c both have z 2, and
// giving a the same 2 again puts it behind c.
TEST_F(NodeTest, ChildrenSortByZThenByAddition) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  scene->addChild(a, 2);
  scene->addChild(b, -1);
  scene->addChild(c, 2);
  scene->addChild(d, 0);
  EXPECT_EQ(scene->children(), (std::vector<Node*>{b, d, a, c}));
  a->setLocalZOrder(2);  // re-set: now above c
  EXPECT_EQ(scene->children(), (std::vector<Node*>{b, d, c, a}));
  a->setTag(7);
  EXPECT_EQ(scene->childByTag(7), a);
  c->setName("c");
  EXPECT_EQ(scene->childByName("c"), c);
  EXPECT_EQ(scene->childByName("none"), nullptr);
}

// Runs the same additions, removals and z changes on the scene and on a plain list, then compares
// the two. The children are asked for only at chosen points, so several changes pile up between
// two looks.
TEST_F(NodeTest, DrawingOrderHoldsThroughAdditionsRemovalsAndNewZ) {
  // The order a full sort gives: by z, then by when the child was added or given its z.
  struct Entry {
    Node* node;
    int z, stamp;
  };
  std::vector<Entry> model;
  // Grows with each addition and each new z, so no two entries tie and the expected order is fully
  // determined.
  int stamp = 0;
  auto add = [&](int z) {
    Node* node = Node::create();
    scene->addChild(node, z);
    model.push_back({node, z, stamp++});
    return node;
  };
  auto remove = [&](Node* node) {
    node->removeFromParent();
    std::erase_if(model, [node](const Entry& e) { return e.node == node; });
  };
  auto setZ = [&](Node* node, int z) {
    node->setLocalZOrder(z);
    // A new z also takes a new stamp, which puts the node last among its equals.
    for (Entry& e : model)
      if (e.node == node) e = {node, z, stamp++};
  };
  auto expected = [&] {
    std::vector<Entry> sorted = model;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
      return a.z != b.z ? a.z < b.z : a.stamp < b.stamp;
    });
    std::vector<Node*> nodes;
    for (const Entry& e : sorted) nodes.push_back(e.node);
    return nodes;
  };

  Node* a = add(5);
  // A 1 after a 5 breaks the order, while the second 5 ties with the first and must follow it: 1,
  // a, c.
  add(1);
  Node* c = add(5);
  EXPECT_EQ(scene->children(), expected());
  Node* d = add(9);  // after everything: the order holds without a sort
  add(9);
  remove(c);
  EXPECT_EQ(scene->children(), expected());
  Node* f = add(0);  // out of order, then removals before and after it while unsorted
  remove(a);
  Node* g = add(2);
  remove(d);
  EXPECT_EQ(scene->children(), expected());
  setZ(f, 9);  // from the ordered front to the back
  add(3);
  // The addition, this z change and the removal of f all come before the next look, so the list
  // has to absorb the three together.
  setZ(g, -4);
  remove(f);
  EXPECT_EQ(scene->children(), expected());
  while (!model.empty()) remove(model.front().node);
  // Starting again from an empty list, the second child must still come out before the first.
  add(7);
  add(-7);
  EXPECT_EQ(scene->children(), expected());
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
  Node* n = Node::create();
  n->setContentSize({40, 20});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(100, 100);
  // The middle of a 40 by 20 box sits at (100, 100), so its lower left corner is at (100 - 20, 100
  // - 10).
  eng::Rect r = n->boundingBox();
  EXPECT_FLOAT_EQ(r.minX(), 80);
  EXPECT_FLOAT_EQ(r.minY(), 90);
  // Scaling comes before turning: 40 by 20 becomes 80 by 20, and a quarter turn makes that 20 wide
  // and 80 high.
  n->setScaleX(2);
  n->setRotation(90);
  r = n->boundingBox();
  EXPECT_NEAR(r.size.width, 20, 1e-4);
  EXPECT_NEAR(r.size.height, 80, 1e-4);
  // Clockwise: the local +x axis points down on screen after 90 degrees.
  Vec2 tip = n->convertToWorldSpace({40, 10});
  // The point (40, 10) lies 20 to the right of the anchor, 40 once scaled, and the turn points
  // that down: (100, 100 - 40).
  EXPECT_NEAR(tip.x, 100, 1e-3);
  EXPECT_NEAR(tip.y, 60, 1e-3);
}

// The transform is kept between changes: every setter of placement must make it be worked out
// again, the same as on a node placed so from the start.
TEST_F(NodeTest, EveryChangeOfPlacementMovesWhatTheNodeCovers) {
  auto placed = [](Node* n) {
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.25f, 0.5f});
    n->setPosition(100, 50);
  };
  // The lambdas capture nothing, so they convert to plain function pointers and the table needs no
  // wrapper. A new setter of placement needs a row here to be covered.
  const std::pair<const char*, void (*)(Node*)> changes[] = {
      {"position", [](Node* n) { n->setPosition(70, 20); }},
      {"position vector",
       [](Node* n) {
         n->setPosition(Vec2{-5, 9});
       }},
      {"anchor",
       [](Node* n) {
         n->setAnchorPoint({1, 1});
       }},
      {"ignore anchor", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
      {"content size",
       [](Node* n) {
         n->setContentSize({8, 60});
       }},
      {"scale", [](Node* n) { n->setScale(1.5f); }},
      {"scale x", [](Node* n) { n->setScaleX(0.5f); }},
      {"scale y", [](Node* n) { n->setScaleY(3); }},
      {"rotation", [](Node* n) { n->setRotation(30); }},
  };
  for (const auto& [what, change] : changes) {
    Node* asked = Node::create();
    placed(asked);
    (void)asked->boundingBox();  // works the transform out before the change
    change(asked);
    Node* fresh = Node::create();
    placed(fresh);
    change(fresh);
    // Both nodes go through the same setters in the same order, so the results are compared
    // exactly; a stale transform on the asked node would show the old box.
    eng::Rect seen = asked->boundingBox(), expected = fresh->boundingBox();
    EXPECT_EQ(seen.origin, expected.origin) << what;
    EXPECT_EQ(seen.size.width, expected.size.width) << what;
    EXPECT_EQ(seen.size.height, expected.size.height) << what;
  }
}

// A layer's position places its corner, while it scales and turns about its centre: a panel
// laid out on the screen stays in place when its layer grows or shrinks.
TEST_F(NodeTest, ALayerPlacesItsCornerAndScalesAndTurnsAboutItsCentre) {
  eng::Layer* layer = eng::Layer::create();
  scene->addChild(layer);
  Node* mark = Node::create();
  layer->addChild(mark);
  struct Case {
    float scaleX, scaleY, rotation;
    Vec2 position, centre;
  };
  // The centre is the layer's position plus (240, 400) whatever the scale or turn: in the last
  // case (10 + 240, 20 + 400) gives (250, 420).
  for (Case c : {Case{1, 1, 0, {0, 0}, {240, 400}}, Case{0.7f, 0.7f, 0, {0, 0}, {240, 400}},
                 Case{0.2f, 1.5f, 0, {0, -800}, {240, -400}}, Case{0.5f, 0.5f, 90, {10, 20}, {250, 420}}}) {
    SCOPED_TRACE(c.scaleX);
    layer->setScaleX(c.scaleX);
    layer->setScaleY(c.scaleY);
    layer->setRotation(c.rotation);
    layer->setPosition(c.position);
    Vec2 centre = mark->convertToWorldSpace({240, 400});
    EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
  }
  layer->setScale(0.5f);
  layer->setRotation(0);
  layer->setPosition(0, 0);
  Vec2 corner = mark->convertToWorldSpace({0, 0});
  // At half scale about (240, 400) the corner moves half-way to the centre: 240 - 240 / 2 = 120
  // and 400 - 400 / 2 = 200.
  EXPECT_NEAR(corner.x, 120, 1e-3);
  EXPECT_NEAR(corner.y, 200, 1e-3);
  eng::Rect box = layer->boundingBox();
  EXPECT_NEAR(box.minX(), 120, 1e-3);
  EXPECT_NEAR(box.size.height, 400, 1e-3);
}

TEST_F(NodeTest, WorldAndNodeSpaceAreInverse) {
  Node* parent = Node::create();
  parent->setPosition(50, 60);
  parent->setScale(2);
  parent->setRotation(30);
  Node* child = Node::create();
  child->setPosition(10, 5);
  parent->addChild(child);
  scene->addChild(parent);
  Vec2 w = child->convertToWorldSpace({3, 4});
  Vec2 back = child->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 4, 1e-4);
}

// The same point asked of the same node again answers for where the node is now: after its
// ancestor moves, after it changes parent.
TEST_F(NodeTest, NodeSpaceFollowsAncestorsAndParentBetweenTheSameQuestion) {
  Node* outer = Node::create();
  scene->addChild(outer);
  Node* inner = Node::create();
  inner->setPosition(10, 0);
  outer->addChild(inner);
  Node* other = Node::create();
  other->setPosition(0, 100);
  scene->addChild(other);
  const Vec2 touch{50, 50};
  EXPECT_EQ(inner->convertToNodeSpace(touch), (Vec2{40, 50}));
  // The touch and the inner node's own position stay the same; only the ancestor moves, so x
  // becomes 50 - (20 + 10) = 20.
  outer->setPosition(20, 0);
  EXPECT_EQ(inner->convertToNodeSpace(touch), (Vec2{20, 50}));
  // Holds the node through the moment when it has no parent; the new parent owns it before this
  // reference is given back.
  inner->retain();
  inner->removeFromParent();
  other->addChild(inner);
  inner->release();
  // Under the other parent the node stands at (10, 100), hence (50 - 10, 50 - 100).
  EXPECT_EQ(inner->convertToNodeSpace(touch), (Vec2{40, -50}));
}

TEST_F(NodeTest, RemovalEndsActionsAndCallbacksOfTheWholeSubtree) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  scene->addChild(parent);
  int calls = 0;
  // An interval of 0 calls back on every frame, so one step makes exactly one call.
  grandchild->schedule([&](float) { ++calls; }, 0, "k");
  grandchild->runAction(eng::MoveBy::create(1, {100, 0}));
  child->runAction(eng::MoveBy::create(1, {100, 0}));
  stepFrames(1);
  EXPECT_EQ(calls, 1);
  // Removing the parent lets go of the subtree; this reference keeps the grandchild so that it can
  // be questioned and added again.
  grandchild->retain();
  parent->removeFromParent();
  EXPECT_EQ(grandchild->runningActionCount(), 0u);
  EXPECT_FALSE(grandchild->isScheduled("k"));
  // Taken part-way through a one-second move: had the action survived the removal, the five frames
  // below would carry the node on.
  Vec2 frozen = grandchild->position();
  scene->addChild(grandchild);
  stepFrames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(grandchild->position(), frozen);
  grandchild->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
  Node* n = Node::create();
  scene->addChild(n);
  int calls = 0;
  n->schedule([&](float) { ++calls; }, 0, "k");
  n->retain();
  // Passing false keeps the callback but stops its calls: three frames add none, and the two after
  // the node returns add one each.
  n->removeFromParent(false);
  stepFrames(3);
  EXPECT_EQ(calls, 0);
  scene->addChild(n);
  n->release();
  stepFrames(2);
  EXPECT_EQ(calls, 2);
}

TEST_F(NodeTest, CallbackRemovingItsOwnNodeAndSiblingsIsSafe) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  int bCalls = 0;
  // Removes the node whose callback is running and a sibling still waiting for its turn, so the
  // scheduler's list changes while it is being walked.
  a->schedule(
      [&](float) {
        a->removeFromParent();
        b->removeFromParent();
      },
      0, "k");
  b->schedule([&](float) { ++bCalls; }, 0, "k");
  stepFrames(3);
  EXPECT_EQ(scene->childCount(), 0u);
  EXPECT_EQ(bCalls, 0);  // b was removed before its turn in the same frame
}

TEST_F(NodeTest, ReleasePoolFreesUnownedObjectsAtTheEndOfTheFrame) {
  // Counts are compared with this starting value because the scene and other objects are already
  // alive.
  int64_t before = eng::RefCounted::liveObjects();
  Node* kept = Node::create();
  Node::create();
  Node::create();
  scene->addChild(kept);
  EXPECT_EQ(eng::RefCounted::liveObjects(), before + 3);
  stepFrames(1);
  EXPECT_EQ(eng::RefCounted::liveObjects(), before + 1);
  EXPECT_EQ(eng::ReleasePool::instance().size(), 0u);
  kept->removeFromParent();
  // The pool's share went at the end of the frame, leaving the scene as sole owner, so removal
  // frees the node at once with no further step.
  EXPECT_EQ(eng::RefCounted::liveObjects(), before);
}

TEST_F(NodeTest, CreateIdiomReturnsNullAndLeaksNothingWhenInitFails) {
  struct Failing : Node {
    bool init() override { return false; }
  };
  int64_t before = eng::RefCounted::liveObjects();
  EXPECT_EQ(eng::createAutoreleased<Failing>(), nullptr);
  // No frame is stepped before this check: the failed object must be gone already, not waiting in
  // the pool.
  EXPECT_EQ(eng::RefCounted::liveObjects(), before);
}

TEST_F(NodeTest, SceneReplacementWithFadeKeepsInputOffUntilTheEnd) {
  // Counts the two stages of arrival apart: entering, at the start of the fade, and the end of the
  // transition.
  struct Probe : eng::Scene {
    int entered = 0, finished = 0;
    void onEnter() override {
      Scene::onEnter();
      ++entered;
    }
    void onEnterTransitionDidFinish() override {
      Scene::onEnterTransitionDidFinish();
      ++finished;
    }
  };
  auto* next = eng::createAutoreleased<Probe>();
  // Keeps the replaced scene alive so that it can still be asked, at the end, whether it is
  // running.
  eng::Ref<eng::Scene> old = scene;
  eng::director().replaceScene(next, 0.2f);
  stepFrames(1);
  EXPECT_EQ(eng::director().runningScene(), next);
  EXPECT_EQ(next->entered, 1);
  EXPECT_EQ(next->finished, 0);
  EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());
  advance(0.2);
  EXPECT_EQ(next->finished, 1);
  EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
  EXPECT_FALSE(old->isRunning());
}

// The whole width on every portrait shape from 9:21 to 480:800, the height as the frame gives it;
// other shapes keep the nearest of the two and leave bars, and touches map through them.
TEST_F(NodeTest, FitShowsTheWholeWidthAndBarsBeyondTheShapesItServes) {
  struct Case {
    eng::Size frame;
    float visibleHeight;
    eng::Rect viewport;
  };
  // Taller than 9:21, 900 x 2800 shows 900 * 21 / 9 = 2100 rows, leaving (2800 - 2100) / 2 = 350
  // below and above. Wider than 480:800, 1280 x 720 shows 720 * 480 / 800 = 432 columns, leaving
  // 424 on each side. For 768 x 1024 the width 614.4 becomes a whole 614, so the visible height is
  // 480 * 1024 / 614 = 800.52.
  const Case cases[] = {{{480, 800}, 800, {{0, 0}, {480, 800}}},
                        {{960, 1600}, 800, {{0, 0}, {960, 1600}}},
                        {{1170, 2532}, 1038.77f, {{0, 0}, {1170, 2532}}},  // 390 x 844 at density 3
                        {{1080, 2520}, 1120, {{0, 0}, {1080, 2520}}},      // 9:21, the tallest served whole
                        {{900, 2800}, 1120, {{0, 350}, {900, 2100}}},    // taller still: bars above and below
                        {{768, 1024}, 800.52f, {{77, 0}, {614, 1024}}},  // 3:4: bars at the sides
                        {{1280, 720}, 800, {{424, 0}, {432, 720}}},      // landscape: bars at the sides
                        {{560, 600}, 800, {{100, 0}, {360, 600}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
    eng::director().setFrameSize(c.frame);
    eng::Director& d = eng::director();
    EXPECT_FLOAT_EQ(d.visibleOrigin().x, 0);
    EXPECT_FLOAT_EQ(d.visibleSize().width, 480);
    EXPECT_NEAR(d.visibleSize().height, c.visibleHeight, 0.01);
    // The visible area stays centred on the 800-high design, so a taller one starts below zero:
    // for 1120 it is (800 - 1120) / 2 = -160.
    EXPECT_NEAR(d.visibleOrigin().y, (800 - c.visibleHeight) / 2, 0.01);
    EXPECT_EQ(d.viewport().origin, c.viewport.origin);
    EXPECT_EQ(d.viewport().size, c.viewport.size);
    // The viewport's corners are the visible area's corners.
    Vec2 bottomLeft = d.frameToDesign({c.viewport.minX(), c.frame.height - c.viewport.minY()});
    // Frame points count y from the top while the viewport counts it from the bottom, hence the
    // subtraction from the frame's height.
    Vec2 topRight = d.frameToDesign({c.viewport.maxX(), c.frame.height - c.viewport.maxY()});
    EXPECT_NEAR(bottomLeft.x, 0, 0.01);
    EXPECT_NEAR(bottomLeft.y, d.visibleOrigin().y, 0.01);
    EXPECT_NEAR(topRight.x, 480, 0.01);
    EXPECT_NEAR(topRight.y, d.visibleOrigin().y + d.visibleSize().height, 0.01);
  }
  // Puts back the design's own shape, so that the last case's frame is not left set on the
  // director.
  eng::director().setFrameSize({480, 800});
}

}  // namespace
