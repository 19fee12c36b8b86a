// The arguments of `sugar-isles sim`.
#pragma once
#include <cstdint>
#include <string>

#include "app/SimBot.h"

namespace sim {

struct SimOptions {
  int level = 0;  // 0: not given
  std::string levelFile;
  uint64_t seed = 1;
  int games = 100;
  BotKind bot = BotKind::Random;
  // The bot pauses 6 or 30 s before some moves, as a player who stops to think.
  bool patient = false;
  int jobs = 1;
  std::string boardFile;
  std::string scriptFile;
  std::string traceFile;
  std::string recordFile;
  std::string replayFile;
  // Steps every 1/60 s frame in full, for tests that compare against the fast path.
  bool plainFrames = false;
};

/// `args` are the words after "sim". False with a one-line `error` for an unknown argument, a
/// missing or bad value, or arguments that do not go together.
bool parseSimOptions(int argc, const char* const* args, SimOptions& out, std::string& error);

/// The usage line printed with errors.
const char* simUsage();

}  // namespace sim
