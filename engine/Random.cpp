/*
 * Keeps one engine for the whole program, made from the clock on first use, so a seed restarts the
 * sequence for all who draw from it.
 */
#include "engine/Random.h"

#include <chrono>

namespace eng {

std::mt19937_64& Random::generator() {
  static std::mt19937_64 engine(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}

void Random::seed(uint64_t value) { generator().seed(value); }

void Random::seedFromClock() {
  seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int Random::uniformInt(int low, int high) {
  if (high <= low) return low;
  // Widened to 64 bits because the full int range spans 2^32 values, too many for an int.
  const uint64_t span = uint64_t(int64_t(high) - int64_t(low)) + 1;
  return int(int64_t(low) + int64_t(drawBelow(generator(), span)));
}

}  // namespace eng
