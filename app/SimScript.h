// Scripts: touches, keys, waits and dumps in game time, run on the game screen by the simulator
// (`sim --script FILE`) and by any mode that steps the game itself (the screenshot mode adds
// its own lines through `extraVerbs` and ScriptTarget::runExtra).
#pragma once
#include <string>
#include <vector>

#include "engine/Types.h"

namespace sim {

/// Reads one of the simulator's input files (`what` names it in the error: "script", "board
/// file", "replay"), at most `maxBytes` of it; false with a one-line `error` otherwise.
bool readInputFile(const std::string& path, const char* what, size_t maxBytes, std::string& content,
                   std::string& error);

struct ScriptStep {
  enum class Kind { Swap, Down, Move, Up, KeyBack, Wait, Settle, Dump, Extra };
  Kind kind = Kind::Dump;
  int line = 0;                    // in the file, from 1
  int row = 0, col = 0;            // swap: the cell touched
  int rowStep = 0, colStep = 0;    // swap: towards the neighbour
  eng::Vec2 at;                    // down, move, up: design units
  int frames = 0;                  // wait: 1/60 s frames
  std::vector<std::string> words;  // the line split at blanks
};

/// Lines in order: `swap ROW COL up|down|left|right`, `down X Y`, `move X Y`, `up X Y`,
/// `key back`, `wait SECONDS`, `settle`, `dump`, and any verb of `extraVerbs` (kept as Extra
/// with its words). Blank lines and lines starting with `#` are skipped. False at the first
/// line it cannot read, with `error` = "line N: ...".
bool parseScript(const std::string& text, const std::vector<std::string>& extraVerbs,
                 std::vector<ScriptStep>& out, std::string& error);
/// parseScript on a file; the error names the file.
bool readScriptFile(const std::string& path, const std::vector<std::string>& extraVerbs,
                    std::vector<ScriptStep>& out, std::string& error);

/// The game a script drives.
class ScriptTarget {
 public:
  enum class Phase { Down, Move, Up };
  virtual ~ScriptTarget() = default;
  /// One 1/60 s frame of the game.
  virtual void stepFrame() = 0;
  /// A touch at design coordinates; by default straight to the engine's event dispatcher.
  virtual void touch(Phase phase, eng::Vec2 at);
  /// The back key, pressed and released.
  virtual void keyBack();
  /// The `dump` line.
  virtual void dump() = 0;
  /// A line of the caller's own verbs; false with `error` when it fails.
  virtual bool runExtra(const ScriptStep& step, std::string& error);
};

/// The most a settle waits: 60 s of game time.
constexpr int kSettleFrames = 60 * 60;
/// Steps frames until the board is at rest or the level is decided, at most `maxFrames`;
/// true when it got there.
bool settle(ScriptTarget& target, int maxFrames = kSettleFrames);
/// A player's swap: a touch on the cell's candy, then a 40-unit drag towards the neighbour.
void playSwap(ScriptTarget& target, int row, int col, int rowStep, int colStep);
/// Runs the steps in order; false with `error` ("line N: ...") when a line of the caller's own
/// verbs fails.
bool runScript(const std::vector<ScriptStep>& steps, ScriptTarget& target, std::string& error);

}  // namespace sim
