// The player bot: it plays for the level's open targets as a person does, trying each swap on
// a screen out of sight and valuing the board that swap settles into.
#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/SimBot.h"
#include "app/SimGame.h"
#include "app/SimLookAhead.h"

namespace sim {

class PlayerBot {
 public:
  PlayerBot(const LevelSetup& setup, bool plainFrames);
  /// The swap of `moves` (the board's, as movesOnBoard gives them) whose settled board is worth
  /// most; `random` draws the look-ahead's refills and breaks ties. Nothing when the screen out
  /// of sight cannot be opened.
  std::optional<Move> choose(const std::vector<Move>& moves, std::mt19937_64& random);

 private:
  LookAhead lookAhead_;
};

/// What a settled board is worth to a player of this level, coming from `before`: the open
/// targets' progress first, then what the board holds towards them (asked specials and pairs,
/// objects low on the board, bombs far from zero), then the specials it holds at all.
double boardValue(const BoardSnapshot& before, const BoardSnapshot& after, bool complete, int scoreTarget);

}  // namespace sim
