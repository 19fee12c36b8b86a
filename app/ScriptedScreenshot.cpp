#include "app/ScriptedScreenshot.h"

#include <cstdio>
#include <vector>

#include "GameScene.h"
#include "app/SimBoard.h"
#include "app/SimDump.h"
#include "app/SimGame.h"
#include "app/SimProbe.h"
#include "app/SimScript.h"
#include "engine/Director.h"
#include "engine/sdl/Platform.h"

namespace shots {

namespace {

constexpr double kFrame = 1.0 / 60;
// Loading, the fade and the 4.9 s level-start panel end well within this.
constexpr int kOpeningFrames = 30 * 60;

// The script's game on the offscreen display. Frames between pictures are stepped with the
// screen hidden: nobody sees them, and drawing them would only cost time.
class RenderedGame : public sim::ScriptTarget {
 public:
  RenderedGame(eng::sdl::Display& display, uint64_t seed) : display_(display), seed_(seed) {}

  void stepFrame() override {
    eng::Ref<eng::Scene> shown(eng::director().runningScene());  // held: a frame may replace it
    if (shown) shown->setVisible(false);
    eng::director().runFrame(kFrame);
    if (shown) shown->setVisible(true);
  }
  void dump() override { std::printf("%s\n", sim::dumpBoard(seed_).c_str()); }
  bool runExtra(const sim::ScriptStep& step, std::string& error) override {
    if (step.words.size() != 2) {
      error = "line " + std::to_string(step.line) + ": 'shot' needs one file name";
      return false;
    }
    if (write(step.words[1])) return true;
    error = "line " + std::to_string(step.line) + ": cannot write the screenshot to '" + step.words[1] + "'";
    return false;
  }
  /// Draws the frame as it stands and writes it as PNG.
  bool write(const std::string& file) {
    eng::director().drawScene();
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = display_.readPixels(w, h);
    return eng::sdl::writePng(file, w, h, pixels);
  }

 private:
  eng::sdl::Display& display_;
  uint64_t seed_;
};

int fail(const std::string& message) {
  std::fprintf(stderr, "sugar-isles: %s\n", message.c_str());
  return 1;
}

}  // namespace

int runScriptedScreenshot(eng::Application& app, const ScriptedRun& run) {
  std::string error;
  std::vector<sim::ScriptStep> steps;
  if (!sim::readScriptFile(run.scriptFile, {"shot"}, steps, error)) return fail(error);
  sim::BoardCodes board{};
  if (!run.boardFile.empty() && !sim::readBoardFile(run.boardFile, board, error)) return fail(error);

  eng::sdl::Display display;
  eng::sdl::DisplayOptions options;
  options.offscreen = true;
  options.audio = false;
  if (!display.open(options)) return fail("cannot render offscreen: " + display.error());
  // Removes the level file's copy however the run ends.
  struct LevelFileCopy {
    ~LevelFileCopy() { sim::forgetLevelFile(); }
  } levelFileCopy;
  if (!run.levelFile.empty() && !sim::useLevelFile(run.level, run.levelFile, error)) return fail(error);
  if (!app.onLaunched()) return fail("level " + std::to_string(run.level) + " could not be opened");
  // The level has been read and its board not yet built: the exact colours go in now.
  if (!run.boardFile.empty() && !sim::applyBoard(board, error)) return fail(error);

  RenderedGame game(display, run.seed);
  int frames = 0;
  auto panelShowing = [] { return !sim::board() || sim::board()->targetPanel; };
  while (panelShowing() && frames++ < kOpeningFrames) game.stepFrame();
  if (panelShowing()) return fail("level " + std::to_string(run.level) + ": the game screen did not open");
  sim::settle(game);

  if (!sim::runScript(steps, game, error)) return fail(error);
  if (!game.write(run.outFile)) return fail("cannot write the screenshot to '" + run.outFile + "'");
  return 0;
}

}  // namespace shots
