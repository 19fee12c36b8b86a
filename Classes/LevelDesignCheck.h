#pragma once
#include <string>
#include <vector>

/// The checks a level must pass to be playable and fair: the reader's own refusal first, then
/// the design rules the level tools and the editor share (every cell refilled by a fall, each
/// target one the board can produce, bombs with moves enough to go off).
namespace level_check {

struct Warning {
  std::string field;  // the level file's key the warning is about
  int row = -1;       // the cell, row 0 the bottom row; -1 when the warning is about no cell
  int column = -1;
  int target = 0;    // the target kind 1 to 22 the warning is about, or 0
  std::string text;  // one line
};

struct Result {
  bool refused = false;  // the game would not read the file at all (one warning says why)
  std::vector<Warning> warnings;
};

/// The shipped levels a new one is compared with, so that a copy of one is told apart: the same
/// board (tiles, stones and all that stands on them, the shift) asking for the same target kinds,
/// whatever its moves, score and counts.
class Catalogue {
 public:
  /// Adds shipped level `number` from its file's text; a file the game would refuse is left out.
  void add(int number, const std::string& text);
  /// Adds every level of {"1": {...}, "2": {...}}, the shipped files bundled as one object;
  /// false when the text is not such an object.
  bool addAll(const std::string& json);
  /// The shipped level `text` copies, or 0.
  int copyOf(const std::string& text) const;
  size_t size() const { return designs_.size(); }

 private:
  std::vector<std::pair<int, std::string>> designs_;  // level number, its design's key
};

/// Checks a level file's text. `levelNumber` 1 to 4 reads it as a guided level (board rows are
/// starting colours); 0 or any other number as an ordinary one. With `shipped`, a level that
/// copies one of them is warned of too.
Result checkText(const std::string& text, int levelNumber, const Catalogue* shipped = nullptr);

/// The result as one JSON object: {"refused":bool,"warnings":[{"field","row","column","target","text"}]}.
std::string toJson(const Result& result);

/// The words a target kind 1 to 22 is named by; "" for another number.
const char* targetWords(int kind);

/// Bombs count down from at least this many moves: fewer moves and no bomb can go off.
constexpr int kBombMoves = 20;

}  // namespace level_check
