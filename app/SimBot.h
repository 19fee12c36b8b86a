// The simulator's players: they look at the settled board as a player does and pick a swap.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace sim {

/// A swap as a player makes it: a touch on (row, col), a drag towards the neighbour.
struct Move {
  int row = 0, col = 0;
  int rowStep = 0, colStep = 0;
  int removes = 0;  // candies its immediate lines take; for a special's swap, what it is worth
};

/// Every swap on the visible board that the game allows and that does something: it makes a
/// line, or it swaps two specials, or a colour bomb with a candy. Each pair appears once for
/// each of its two candies. With `countRemovals` false, `removes` is only known to be non-zero.
std::vector<Move> movesOnBoard(bool countRemovals);

enum class BotKind { Random, Greedy, Player };
/// "random", "greedy", "player".
const char* botName(BotKind kind);

struct LevelSetup;
class PlayerBot;

/// What movesOnBoard reads of the visible board: each cell's type, special and picture, and the
/// cells a swap may move.
struct BoardLook {
  std::array<uint64_t, 64> cells{};
  uint64_t movable = 0;
  static BoardLook now();
  bool operator==(const BoardLook&) const = default;
};

class Bot {
 public:
  /// Its own generator, so its draws leave the game's random numbers alone. The player bot
  /// opens `setup`'s level once more, out of sight, for its look-ahead.
  Bot(BotKind kind, uint64_t seed, const LevelSetup* setup = nullptr, bool plainFrames = false);
  ~Bot();
  /// Random: any of the moves, uniformly. Greedy: one of those that remove the most, drawn
  /// among equals. Player: the one whose settled board does most for the open targets (see
  /// PlayerBot). Nothing when the board has no move.
  std::optional<Move> choose();

 private:
  BotKind kind_;
  std::mt19937_64 random_;
  std::unique_ptr<PlayerBot> player_;
  std::optional<BoardLook> withoutMove_;  // the board last found without a move
};

}  // namespace sim
