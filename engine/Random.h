#pragma once
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace eng {

/// Uniform draws made here from the raw 64-bit output, never through the standard library's
/// distributions: those differ between the desktop's and the browser's libraries, and one seed
/// must play the same game on both.
template <class Engine>
uint64_t drawBelow(Engine& engine, uint64_t bound) {
  // Rejection keeps the draw exactly uniform; the rejected tail is below 2^64 / bound.
  const uint64_t limit = bound == 0 ? 0 : (UINT64_MAX - bound + 1) % bound;
  for (;;) {
    const uint64_t value = uint64_t(engine()) - uint64_t(Engine::min());
    if (value >= limit) return value % bound;
  }
}

/// Fisher-Yates with drawBelow, so the order is the same on every standard library.
template <class It, class Engine>
void shuffleWith(It first, It last, Engine& engine) {
  const auto count = std::distance(first, last);
  for (auto i = count - 1; i > 0; --i) {
    const auto j = static_cast<decltype(i)>(drawBelow(engine, uint64_t(i) + 1));
    using std::swap;
    swap(first[i], first[j]);
  }
}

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
    shuffleWith(first, last, generator());
  }
};

}  // namespace eng
