/*
 * Times frames drawn through the real GL renderer into an offscreen display. Two benchmarks share
 * a hand-built scene: one advances the whole frame, the other only redraws it. The third launches
 * the application at a given level instead. Each does its setup and warm-up before the timed loop,
 * then draws, reads a pixel back and adds the renderer's draw calls and quads to running sums.
 * Those sums are divided by the iteration count when they become counters.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AppDelegate.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/gles2/Gl.h"
#include "engine/sdl/Platform.h"

namespace {

using namespace eng;

constexpr double kFrame = 1.0 / 60;

// A game screen's worth of drawing through the real GL renderer, offscreen: a board of 200
// candies from one sheet, two effects and three labels over them.
class GameScreen {
 public:
  // Opens the display, then loads resources, builds the scene and warms it up. On failure it marks
  // the benchmark as skipped and returns false, so a caller must return without entering its loop
  // or calling report().
  bool open(benchmark::State& state) {
    sdl::DisplayOptions options;
    options.offscreen = true;
    options.audio = false;
    if (!display_.open(options)) {
      state.SkipWithError(display_.error().c_str());
      return false;
    }
    FileUtils& files = director().fileUtils();
    files.setResourceRoot(SUGAR_SOURCE_DIR);
    files.setSearchPaths({"res", "res/panelccs"});
    if (!director().spriteFrameCache().addSheet("assests/gameplayimages.plist")) {
      state.SkipWithError("no candy sheet");
      return false;
    }
    Scene* scene = Scene::create();
    for (int i = 0; i < 200; ++i) {
      // The five frames repeat in turn: i = 7 gives 1 + 7 % 5 = 3, so simple3.png.
      Sprite* candy = Sprite::createWithFrameName("simple" + std::to_string(1 + i % 5) + ".png");
      if (!candy) {
        state.SkipWithError("candy frame missing");
        return false;
      }
      // Twenty columns 23 apart and ten rows 50 apart: candy 0 is at (12, 100), candy 199 at
      // column 19, row 9, which is (449, 550).
      candy->setPosition(float(12 + (i % 20) * 23), float(100 + (i / 20) * 50));
      candy->setScale(0.45f);
      scene->addChild(candy, 0);
    }
    ParticleSystem* sparkle = ParticleSystem::create("particle/special2.plist");
    ParticleSystem* bubbles = ParticleSystem::create("particleMain.plist");
    Label* score = Label::createWithBMFont("fonts-export.fnt", "Score 12480");
    Label* hint =
        Label::createWithBMFont("assests/map_num2.fnt", "Tap for a burst", Label::Alignment::Center);
    Label* title = Label::createWithTTF("Sugar Isles", "fonts/Marker Felt.ttf", 56);
    // All five are tested here, before the first of them is dereferenced below.
    if (!sparkle || !bubbles || !score || !hint || !title) {
      state.SkipWithError("a resource is missing");
      return false;
    }
    sparkle->setPosition(240, 350);
    bubbles->setPosition(240, 400);
    scene->addChild(sparkle, 1);
    scene->addChild(bubbles, 1);
    score->setPosition(240, 720);
    hint->setPosition(240, 40);
    title->setPosition(240, 660);
    scene->addChild(score, 2);
    scene->addChild(hint, 2);
    scene->addChild(title, 2);
    director().runWithScene(scene);
    // Ten seconds in, both effects have reached their steady number of particles.
    for (int i = 0; i < 600; ++i) director().runFrame(kFrame);
    return true;
  }

  // Reading one pixel back waits for the GPU to finish the frame, so its time is counted.
  uint8_t waitForGpu() const {
    // Returned so that the caller can hand it to DoNotOptimize; the value itself means nothing to
    // the measurement.
    uint8_t pixel[4] = {};
    display_.gl().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0];
  }

  // Takes sums over all iterations: kAvgIterations divides them, so 300 draw calls in 100
  // iterations show as 3. The particle count is not averaged; it is what the scene holds when this
  // is called, after the loop.
  void report(benchmark::State& state, double drawCalls, double quads) const {
    state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["quads"] = benchmark::Counter(quads, benchmark::Counter::kAvgIterations);
    state.counters["particles"] = double(particles());
    state.SetLabel(display_.glVersion());
  }

 private:
  // Looks only at direct children of the running scene, which is where open() puts both effects.
  // One nested deeper would not be counted.
  size_t particles() const {
    size_t n = 0;
    for (Node* child : director().runningScene()->children())
      if (auto* p = dynamic_cast<ParticleSystem*>(child)) n += p->particleCount();
    return n;
  }

  // Owned here so that the GL context lasts through the timed loop and report(), which both use
  // it.
  sdl::Display display_;
};

// A whole frame: actions, particle simulation, drawing, and the GPU's share.
void BM_GameScreenFrame(benchmark::State& state) {
  GameScreen screen;
  if (!screen.open(state)) return;
  double drawCalls = 0, quads = 0;
  for (auto _ : state) {
    director().runFrame(kFrame);
    benchmark::DoNotOptimize(screen.waitForGpu());
    RenderStats s = director().renderer()->stats();
    drawCalls += s.drawCalls;
    quads += s.quads;
  }
  screen.report(state, drawCalls, quads);
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

// Drawing only, the scene standing still.
void BM_GameScreenDraw(benchmark::State& state) {
  GameScreen screen;
  if (!screen.open(state)) return;
  double drawCalls = 0, quads = 0;
  for (auto _ : state) {
    // No runFrame() here, so no frame time is passed on between iterations.
    director().drawScene();
    benchmark::DoNotOptimize(screen.waitForGpu());
    RenderStats s = director().renderer()->stats();
    drawCalls += s.drawCalls;
    quads += s.quads;
  }
  screen.report(state, drawCalls, quads);
}
BENCHMARK(BM_GameScreenDraw)->Unit(benchmark::kMicrosecond);

// The game's own screen of a level, six seconds in (the board settled, the tick polling).
void BM_LevelScreenFrame(benchmark::State& state) {
  sdl::Display display;
  sdl::DisplayOptions options;
  options.offscreen = true;
  options.audio = false;
  if (!display.open(options)) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  director().fileUtils().setResourceRoot(SUGAR_SOURCE_DIR);
  // The benchmark's argument is the level number.
  AppDelegate app(int(state.range(0)));
  if (!app.onLaunched()) {
    state.SkipWithError("the level did not open");
    return;
  }
  // 360 frames of 1/60 s make the six seconds; they run before the loop and are not timed.
  for (int i = 0; i < 360; ++i) director().runFrame(kFrame);
  double drawCalls = 0, quads = 0;
  for (auto _ : state) {
    director().runFrame(kFrame);
    // The same one-pixel wait as GameScreen::waitForGpu(), repeated because this benchmark has its
    // own display.
    uint8_t pixel[4] = {};
    display.gl().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel[0]);
    RenderStats s = director().renderer()->stats();
    drawCalls += s.drawCalls;
    quads += s.quads;
  }
  state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
  state.counters["quads"] = benchmark::Counter(quads, benchmark::Counter::kAvgIterations);
}
// Registers two separate runs, for levels 1 and 5.
BENCHMARK(BM_LevelScreenFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
