#include <benchmark/benchmark.h>

#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Utility.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/headless/Headless.h"

namespace {

using namespace eng;

// The game screen of a level in the headless backend, past its level-start panel.
bool openLevel(benchmark::State& state, int level, headless::Clock& clock) {
  headless::install();
  director().fileUtils().setResourceRoot(SUGAR_SOURCE_DIR);
  director().fileUtils().setSearchPaths({"res", "res/panelccs"});
  for (const char* sheet :
       {"gameplayimages", "levelpageElements", "match", "panelplist", "panels", "panelsnew", "worlds"})
    director().spriteFrameCache().addSheet(std::string("res/assests/") + sheet + ".plist");
  director().animationCache().addFile("res/assests/myanimatio.plist");
  Random::seed(7);
  Controller::levelNo = level;
  Scene* scene = Controller::createScene();
  if (!scene) {
    state.SkipWithError("the level did not open");
    return false;
  }
  director().runWithScene(scene);
  clock.advance(6.0);
  return true;
}

// One frame of a settled board: the 50 Hz tick's idle scan and the frame around it.
void BM_SettledBoardFrame(benchmark::State& state) {
  LogCapture quiet;
  headless::Clock clock;
  if (!openLevel(state, 5, clock)) return;
  GameScene::hintCheck = false;
  for (auto _ : state) clock.stepFrames(1);
  director().reset();
}
BENCHMARK(BM_SettledBoardFrame)->Unit(benchmark::kMicrosecond);

// A random drag on the board and the game time it takes to settle, in 1/60 s frames: what a
// player's move costs the simulator.
void BM_RandomMoveAndSettle(benchmark::State& state) {
  LogCapture quiet;
  headless::Clock clock;
  if (!openLevel(state, 5, clock)) return;
  GameScene::hintCheck = false;
  LevelReadFromJson::target = 1 << 30;  // never won, so the board is played for ever
  for (auto _ : state) {
    LevelReadFromJson::moves = 20;  // and never lost
    int row = Random::uniformInt(0, 7), col = Random::uniformInt(0, 7), dir = Random::uniformInt(0, 3);
    Vec2 from = Utility::get_X_and_Y(row, col);
    Vec2 step = dir == 0 ? Vec2{40, 0} : dir == 1 ? Vec2{-40, 0} : dir == 2 ? Vec2{0, 40} : Vec2{0, -40};
    headless::input::touchDown(from);
    headless::input::touchMove(from + step);
    headless::input::touchUp(from + step);
    clock.advance(2.0);
  }
  state.counters["moves_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  director().reset();
}
BENCHMARK(BM_RandomMoveAndSettle)->Unit(benchmark::kMillisecond);

}  // namespace
