#pragma once
#include <algorithm>
#include <cstdint>
#include <random>

namespace eng {

/// The one random generator of the game; seeded from the command line, tests or the clock.
class Random {
 public:
  static void seed(uint64_t value);
  /// Seeds from the wall clock (the default when nothing seeds it).
  static void seedFromClock();
  /// Uniform integer in [low, high], both inclusive; low when high < low.
  static int uniformInt(int low, int high);
  static std::mt19937_64& generator();
  template <class It>
  static void shuffle(It first, It last) {
    std::shuffle(first, last, generator());
  }
};

}  // namespace eng
