/*
 * Measures two costs of a full board without a window: advancing the actions and timers of many
 * nodes, and finding the sprite under a tap. Each benchmark builds its scene on the headless
 * engine before the timed loop and resets the director after it, because the director is shared by
 * all runs in the process.
 */
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/headless/Headless.h"

namespace {

using namespace eng;

constexpr double kFrame = 1.0 / 60;

Scene* freshScene() {
  headless::install();
  Scene* scene = Scene::create();
  director().runWithScene(scene);
  return scene;
}

// The board's worst case: every candy sliding, pulsing and calling back at once, and (second
// argument 1) a timer per candy on top.
void BM_ActionsAndSchedulerFrame(benchmark::State& state) {
  Scene* scene = freshScene();
  const int nodes = static_cast<int>(state.range(0));
  const bool timers = state.range(1) != 0;
  long calls = 0;
  for (int i = 0; i < nodes; ++i) {
    Node* n = Node::create();
    // 40 nodes to a row: node 85 stands at x 60, y 60.
    n->setPosition(float(i % 40) * 12, float(i / 40) * 30);
    scene->addChild(n);
    // One round takes 0.85 s, and its moves and scalings cancel out, so nodes do not drift however
    // many iterations run.
    n->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.3, {20, 0}), ScaleTo::create(0.1, 1.2f), DelayTime::create(0.05),
         MoveBy::create(0.3, {-20, 0}), ScaleTo::create(0.1, 1), CallFunc::create([&calls] { ++calls; })})));
    // The interval is longer than a frame, so a timer is not due on every update.
    if (timers) n->schedule([&calls](float) { ++calls; }, 0.02f, "tick");
  }
  ActionManager& actions = director().actionManager();
  Scheduler& scheduler = director().scheduler();
  for (auto _ : state) {
    actions.update(kFrame);
    if (timers) scheduler.update(kFrame);
  }
  benchmark::DoNotOptimize(calls);
  // An item is one node for one frame, with or without timers.
  state.SetItemsProcessed(state.iterations() * nodes);
  director().reset();
}
BENCHMARK(BM_ActionsAndSchedulerFrame)->Args({1000, 0})->Args({1000, 1});

// A tap over a full board: every sprite's listener tests the point against its own rectangle.
void BM_TouchHitTest(benchmark::State& state) {
  Scene* scene = freshScene();
  const int sprites = static_cast<int>(state.range(0));
  Ref<SpriteFrame> frame = SpriteFrame::create(nullptr, {{0, 0}, {48, 48}});
  long hits = 0;
  for (int i = 0; i < sprites; ++i) {
    Sprite* s = Sprite::createWithFrame(frame.get());
    // Rows are 30 apart but sprites 48 high, so neighbouring rows overlap and a tap can lie in two
    // of them.
    s->setPosition(24 + float(i % 10) * 48, 100 + float(i / 10) * 30);
    scene->addChild(s, i % 3);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [s, &hits](Touch* touch, Event*) {
      Rect local{{0, 0}, s->contentSize()};
      bool hit = local.contains(s->convertToNodeSpace(touch->location()));
      hits += hit;
      return hit;
    };
    director().eventDispatcher().addListener(listener, s);
  }
  int i = 0;
  for (auto _ : state) {
    // The steps spread the taps over the board: tap 20 lands at x 740 % 480 = 260, y 100 + 1060 %
    // 600 = 560.
    headless::input::tap({float(i * 37 % 480), float(100 + i * 53 % 600)});
    ++i;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * sprites);
  director().reset();
}
BENCHMARK(BM_TouchHitTest)->Arg(200);

}  // namespace
