// Bot games: one game played to its result panel, many games over several processes, and the
// JSON summary of them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/SimGame.h"
#include "app/SimOptions.h"

namespace sim {

struct GameResult {
  uint64_t seed = 0;
  bool won = false;
  int stars = 0;  // lit on the score bar of a won game; 0 for a lost one
  int score = 0;
  int movesLeft = 0;  // when the win was decided, before the move bonus spends them
  int movesPlayed = 0;
  int shuffles = 0;
  bool softLock = false;
  uint64_t frames = 0;
  std::string error;  // "" for a game played to its panel
  std::string trace;  // dump lines, one per settled board, when asked for
};

/// How long a game may go without ending or giving input back: 120 s of game time.
constexpr uint64_t kSoftLockFrames = 120 * 60;

/// Plays one game with the bot on `game` until the win or fail panel shows, a soft-lock or an
/// error. With `trace`, the dump of every settled board (and the last one) goes to the result.
/// A `patient` bot pauses before some moves (SimPatience.h); its boards after a pause say so.
GameResult playBotGame(SimGame& game, const LevelSetup& setup, BotKind bot, uint64_t seed, bool trace,
                       bool patient = false);

/// Games seed, seed + 1, ... seed + games - 1 over `jobs` processes; the results in seed order,
/// the same for any number of jobs. False with `error` when a process cannot be started.
bool playGames(const LevelSetup& setup, const SimOptions& options, std::vector<GameResult>& out,
               std::string& error);

/// The summary object, one line.
std::string summaryJson(const SimOptions& options, const std::vector<GameResult>& results,
                        double wallSeconds);

}  // namespace sim
