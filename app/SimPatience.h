// A patient player: before some moves it stops to think long enough for the game's hint and
// shuffle to come, which a bot that always moves at once never sees.
#pragma once
#include <cstdint>
#include <random>

#include "app/SimGame.h"

namespace sim {

/// What happened while the player waited without touching the board.
struct Pause {
  int seconds = 0;
  int shuffles = 0;  // shuffles the game announced meanwhile
};

class Patience {
 public:
  /// Its own generator, so its draws leave the bot's and the game's alone.
  explicit Patience(uint64_t seed) : random_(seed ^ 0x9a71e47ull) {}
  /// Before the coming move: no pause, 6 s (past the hint's timer) or 30 s (past the shuffle's and
  /// the next hint's), one in three each. The game runs on untouched until the pause has passed
  /// or a result panel shows.
  Pause pauseBeforeMove(SimGame& game);

 private:
  std::mt19937_64 random_;
};

}  // namespace sim
