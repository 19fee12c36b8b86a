#include "app/ScriptedScreenshot.h"

#include <cstdio>
#include <vector>

#include "Candy.h"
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
    if (step.words[0] == "special") return makeSpecial(step, error);
    if (step.words.size() != 2) {
      error = "line " + std::to_string(step.line) + ": 'shot' needs one file name";
      return false;
    }
    if (write(step.words[1])) return true;
    error = "line " + std::to_string(step.line) + ": cannot write the screenshot to '" + step.words[1] + "'";
    return false;
  }
  /// `special ROW COL row|column|tl|bomb`: the candy of that cell becomes the special a line of
  /// four, a T/L or a line of five would leave there, so that a picture can start from specials
  /// without playing the moves that make them.
  bool makeSpecial(const sim::ScriptStep& step, std::string& error) {
    struct Kind {
      const char* word;
      const char* prefix;
      SpecialKind kind;
    };
    static const Kind kKinds[] = {{"row", rowPrefix, SpecialKind::RowEliminator},
                                  {"column", columnPrefix, SpecialKind::ColumnEliminator},
                                  {"tl", tandlPrefix, SpecialKind::TLBlast},
                                  {"bomb", colorBombPrefix, SpecialKind::ColourBomb}};
    const std::string at = "line " + std::to_string(step.line) + ": ";
    int row = -1, col = -1;
    const Kind* kind = nullptr;
    if (step.words.size() == 4) {
      row = digitBelow(step.words[1], NO_OF_ROW);
      col = digitBelow(step.words[2], NO_OF_COLUMN);
      for (const Kind& k : kKinds)
        if (step.words[3] == k.word) kind = &k;
    }
    if (row < 0 || col < 0 || !kind) {
      error = at + "'special' needs ROW 0-7, COL 0-7 and row, column, tl or bomb";
      return false;
    }
    GameScene* board = sim::board();
    Candy* candy = board ? GameScene::candyAt(row, col) : nullptr;
    if (!candy || !candy->sprite || !isCandyColour(candy->type) || candy->specialType != SpecialKind::None) {
      error = at + "no plain candy at row " + step.words[1] + " column " + step.words[2];
      return false;
    }
    board->generateSpecialCandy(candy, kind->prefix, kind->kind,
                                kind->kind == SpecialKind::ColourBomb ? kColourBombType : candy->type);
    if (candy->specialType == kind->kind) return true;
    error = at + "the candy at row " + step.words[1] + " column " + step.words[2] + " stands on a lock";
    return false;
  }
  static int digitBelow(const std::string& word, int count) {
    if (word.size() != 1 || word[0] < '0' || word[0] >= '0' + count) return -1;
    return word[0] - '0';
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
  if (!sim::readScriptFile(run.scriptFile, {"shot", "special"}, steps, error)) return fail(error);
  sim::BoardCodes board{};
  if (!run.boardFile.empty() && !sim::readBoardFile(run.boardFile, board, error)) return fail(error);

  eng::sdl::Display display;
  eng::sdl::DisplayOptions options;
  options.offscreen = true;
  options.audio = false;
  if (!display.open(options)) return fail("cannot render offscreen: " + display.error());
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
