// The game screen as one line of JSON: what tests, level tools and replays compare.
#pragma once
#include <cstdint>
#include <string>

namespace sim {

struct Pause;

/// {level, seed, moves, score, stars, state, input, cells: 16 rows of 8 {type, special, tile,
/// stone, bomb, collect}, row 0 first, targets: [{kind, needed, left}]}, without a line break.
/// `seed` is the seed the game was started with. A board a patient player came to after a pause
/// also holds "paused" (its seconds) and "shuffled" (the shuffles announced during it).
std::string dumpBoard(uint64_t seed, const Pause* pausedBefore = nullptr);

}  // namespace sim
