#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/actions/MoveActions.h"
#include "tests/support/Harness.h"

namespace {

using eng::Vec2;
using testing_support::HeadlessTest;
namespace input = eng::headless::input;

class EventDispatcherTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    scene = eng::Scene::create();
    eng::director().runWithScene(scene);
  }

  /// A 100 x 100 node centred at `at` whose listener logs "name:event" and claims when asked.
  eng::Node* box(const std::string& name, Vec2 at, int z, bool claims, bool swallows) {
    eng::Node* n = eng::Node::create();
    n->setContentSize({100, 100});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(at);
    scene->addChild(n, z);
    auto* l = eng::TouchListener::create();
    l->setSwallowTouches(swallows);
    l->onTouchBegan = [=, this](eng::Touch* t, eng::Event*) {
      if (!n->boundingBox().contains(t->location())) return false;
      log.push_back(name + ":began");
      return claims;
    };
    l->onTouchMoved = [=, this](eng::Touch*, eng::Event*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [=, this](eng::Touch*, eng::Event*) { log.push_back(name + ":ended"); };
    eng::director().eventDispatcher().addListener(l, n);
    return n;
  }

  /// A listener on `n` that logs its name and claims nothing.
  void listen(eng::Node* n, const std::string& name) {
    auto* l = eng::TouchListener::create();
    l->onTouchBegan = [=, this](eng::Touch*, eng::Event*) {
      log.push_back(name);
      return false;
    };
    eng::director().eventDispatcher().addListener(l, n);
  }

  eng::Scene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TopmostIsAskedFirstAndOnlyClaimersHearTheRest) {
  box("low", {200, 200}, 0, true, false);
  box("high", {200, 200}, 5, false, false);
  box("elsewhere", {400, 400}, 9, true, false);
  drag({200, 200}, {210, 200}, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"high:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(EventDispatcherTest, EqualZLaterAdditionIsOnTop) {
  box("first", {200, 200}, 0, true, false);
  box("second", {200, 200}, 0, true, false);
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"second:began", "first:began", "second:ended", "first:ended"}));
}

TEST_F(EventDispatcherTest, NestedNodesAreAskedInReverseDrawingOrder) {
  // Drawn: under (below its parent), parent, over; then lid's child, under the lid but above
  // the whole first tree. The parent's two listeners keep their order.
  eng::Node* parent = eng::Node::create();
  eng::Node* under = eng::Node::create();
  eng::Node* over = eng::Node::create();
  eng::Node* lid = eng::Node::create();
  eng::Node* lidChild = eng::Node::create();
  scene->addChild(lid, 2);
  scene->addChild(parent, 0);
  parent->addChild(over, 1);
  parent->addChild(under, -1);
  lid->addChild(lidChild, -5);
  listen(parent, "parent1");
  listen(under, "under");
  listen(lidChild, "lidChild");
  listen(over, "over");
  listen(parent, "parent2");
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"lidChild", "over", "parent1", "parent2", "under"}));
}

TEST_F(EventDispatcherTest, OrderFollowsTheTreeAsItChangesBetweenTouches) {
  // Leaves are ranked apart from nodes with children: a leaf that gains children, a change of
  // z and a node moved under another must all show in the next touch's order.
  auto leaf = [](eng::Node* parent, int z) {
    eng::Node* n = eng::Node::create();
    parent->addChild(n, z);
    return n;
  };
  eng::Node* a = leaf(scene, 0);
  eng::Node* b = leaf(scene, 1);
  listen(a, "a");
  listen(b, "b");
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

  log.clear();
  a->setLocalZOrder(2);
  eng::Node* bOver = leaf(b, 1);
  eng::Node* bUnder = leaf(b, -1);
  listen(bOver, "bOver");
  listen(bUnder, "bUnder");
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "bOver", "b", "bUnder"}));

  log.clear();
  bOver->setLocalZOrder(-2);
  bUnder->retain();
  bUnder->removeFromParent(false);  // kept with its listener, paused
  a->addChild(bUnder, -1);
  bUnder->release();
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "bUnder", "b", "bOver"}));
}

TEST_F(EventDispatcherTest, SwallowingClaimerHidesTheTouchFromListenersBelow) {
  box("low", {200, 200}, 0, true, false);
  box("top", {200, 200}, 1, true, true);
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:ended"}));
}

TEST_F(EventDispatcherTest, SwallowingListenerThatDoesNotClaimLetsItThrough) {
  box("low", {200, 200}, 0, true, false);
  box("top", {200, 200}, 1, false, true);
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "low:began", "low:ended"}));
}

TEST_F(EventDispatcherTest, SwitchedOffDropsTouchesAndKeys) {
  box("b", {200, 200}, 0, true, false);
  int keys = 0;
  auto* k = eng::KeyboardListener::create();
  k->onKeyReleased = [&](eng::KeyCode code, eng::Event*) { keys += code == eng::KeyCode::Back; };
  eng::director().eventDispatcher().addListener(k, scene);
  eng::director().eventDispatcher().setEnabled(false);
  tap({200, 200});
  input::keyRelease(eng::KeyCode::Back);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(keys, 0);
  eng::director().eventDispatcher().setEnabled(true);
  tap({200, 200});
  input::keyRelease(eng::KeyCode::Back);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(keys, 1);
}

TEST_F(EventDispatcherTest, StoppedKeyEventReachesNoLaterListener) {
  std::vector<int> heard;
  eng::Node* top = eng::Node::create();
  scene->addChild(top, 10);
  auto* first = eng::KeyboardListener::create();
  first->onKeyReleased = [&](eng::KeyCode, eng::Event* e) {
    heard.push_back(1);
    e->stopPropagation();
  };
  auto* second = eng::KeyboardListener::create();
  second->onKeyReleased = [&](eng::KeyCode, eng::Event*) { heard.push_back(2); };
  eng::director().eventDispatcher().addListener(second, scene);
  eng::director().eventDispatcher().addListener(first, top);
  input::keyRelease(eng::KeyCode::Back);
  EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(EventDispatcherTest, HandlerRemovingANodeBelowIsSafeAndThatNodeIsNotAsked) {
  eng::Node* low = box("low", {200, 200}, 0, true, false);
  eng::Node* top = eng::Node::create();
  scene->addChild(top, 3);
  auto* l = eng::TouchListener::create();
  l->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    log.push_back("top:began");
    low->removeFromParent();
    return false;
  };
  eng::director().eventDispatcher().addListener(l, top);
  tap({200, 200});
  EXPECT_EQ(log, std::vector<std::string>{"top:began"});
}

TEST_F(EventDispatcherTest, RemovedClaimerGetsNoEndAndListenersOfLooseNodesAreNotAsked) {
  eng::Node* b = box("b", {200, 200}, 0, true, false);
  input::touchDown({200, 200});
  b->retain();
  b->removeFromParent();
  input::touchUp({200, 200});
  scene->addChild(b);  // cleaned up on removal: its listener has ended for good
  tap({200, 200});
  b->release();
  EXPECT_EQ(log, std::vector<std::string>{"b:began"});
}

TEST_F(EventDispatcherTest, RemovalsEndOnlyTheirOwnListenersAndKeepTheOrderOfTheRest) {
  // Two listeners on one node answer in order of registration, however many others come and go
  // around them; adding one twice does not make it answer twice.
  eng::Node* shared = box("a", {200, 200}, 0, true, false);
  std::vector<eng::Node*> others;
  for (int i = 0; i < 40; ++i)
    others.push_back(box("other" + std::to_string(i), {200, 200}, -1, false, false));
  auto* second = eng::TouchListener::create();
  second->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    log.push_back("b:began");
    return false;
  };
  eng::EventDispatcher& dispatcher = eng::director().eventDispatcher();
  dispatcher.addListener(second, shared);
  dispatcher.addListener(second, shared);
  eng::Node* kept = others[17];
  for (eng::Node* n : others)
    if (n != kept) n->removeFromParent();
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "other17:began", "a:ended"}));

  log.clear();
  dispatcher.removeListener(second);
  kept->removeFromParent();
  tap({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:ended"}));
}

// Listeners that answer only inside their node are declined by the dispatcher without being
// asked; it must decline exactly those whose own box test would have said no.
class EventDispatcherInsideOnlyTest : public EventDispatcherTest {
 protected:
  /// A 40 x 20 piece under `layer` whose inside-only listener logs "name" when asked.
  eng::Node* piece(eng::Node* layer, const std::string& name, bool (*everywhere)() = nullptr) {
    eng::Node* n = eng::Node::create();
    n->setContentSize({40, 20});
    layer->addChild(n);
    auto* l = eng::TouchListener::create();
    l->answerOnlyInsideNode(everywhere);
    l->onTouchBegan = [=, this](eng::Touch*, eng::Event*) {
      log.push_back(name);
      return false;
    };
    eng::director().eventDispatcher().addListener(l, n);
    return n;
  }
};

TEST_F(EventDispatcherInsideOnlyTest, AsksExactlyThePiecesWhoseBoxHoldsTheTouch) {
  // A moved, scaled layer; pieces turned, scaled, mirrored, anchored anywhere. Points just
  // inside and just outside every edge and corner of each box must get the box's own answer.
  eng::Node* layer = eng::Node::create();
  layer->setPosition(37.5f, -12.25f);
  layer->setScale(1.25f);
  scene->addChild(layer);
  struct Placement {
    eng::Vec2 at, anchor;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
  };
  const Placement placements[] = {
      {{100, 100}, {0.5f, 0.5f}, 1, 1, 0, false},         {{150, 80}, {0, 0}, 2, 0.5f, 0, false},
      {{120, 200}, {0.5f, 0.5f}, 1, 1, 33, false},        {{60, 160}, {1.5f, -0.5f}, -1.5f, 1, 0, false},
      {{200, 140}, {0.25f, 0.75f}, 0.7f, -2, 200, false}, {{90, 40}, {0.5f, 0.5f}, 2, 2, 0, true},
      {{180, 30}, {0.5f, 0.5f}, 1.5f, 1, 90, true},
  };
  for (const Placement& p : placements) {
    log.clear();
    eng::Node* n = piece(layer, "in");
    n->setPosition(p.at);
    n->setAnchorPoint(p.anchor);
    n->setScaleX(p.scaleX);
    n->setScaleY(p.scaleY);
    n->setRotation(p.rotation);
    n->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    const eng::Rect box = n->boundingBox();
    std::vector<eng::Vec2> probes;
    for (float x : {box.minX(), box.maxX(), box.minX() + box.size.width / 2})
      for (float y : {box.minY(), box.maxY(), box.minY() + box.size.height / 2})
        for (float dx : {-0.01f, 0.0f, 0.01f})
          for (float dy : {-0.01f, 0.0f, 0.01f}) probes.push_back({x + dx, y + dy});
    for (eng::Vec2 local : probes) {
      const eng::Vec2 world = layer->convertToWorldSpace(local);
      const bool inside = box.contains(layer->convertToNodeSpace(world));
      log.clear();
      tap(world);
      EXPECT_EQ(log.size(), inside ? 1u : 0u)
          << "rotation " << p.rotation << " at " << local.x << ", " << local.y;
    }
    n->removeFromParent();
  }
}

TEST_F(EventDispatcherInsideOnlyTest, FollowsPiecesThatMovedAndThoseAddedOrRemoved) {
  // Passing over quiet frames, a sliding piece lags behind: the touch must still find it where
  // frame-by-frame stepping has it, and miss it where it was.
  eng::director().actionManager().setPassingOverQuietFrames(true);
  eng::Node* slider = piece(scene, "slider");
  slider->setPosition(100, 100);
  slider->runAction(eng::MoveTo::create(1.0, {300, 100}));
  stepFrames(30);
  tap({100 + 1, 100 + 1});
  tap({200 + 1, 100 + 1});
  EXPECT_EQ(log, std::vector<std::string>{"slider"});

  log.clear();
  eng::Node* later = piece(scene, "later");
  later->setPosition(200, 100);
  tap({201, 101});
  slider->removeFromParent();
  tap({201, 101});
  EXPECT_EQ(log, (std::vector<std::string>{"later", "slider", "later"}));
  eng::director().actionManager().setPassingOverQuietFrames(false);
}

bool everywhereNow = false;
bool everywhere() { return everywhereNow; }

TEST_F(EventDispatcherInsideOnlyTest, ItsRuleMakesItAnswerEverywhere) {
  piece(scene, "a", everywhere)->setPosition(100, 100);
  piece(scene, "b")->setPosition(300, 300);
  tap({10, 10});
  everywhereNow = true;
  tap({10, 10});
  everywhereNow = false;
  EXPECT_EQ(log, std::vector<std::string>{"a"});
}

}  // namespace
