#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/Random.h"

// These sequences are fixed: the browser build draws the same numbers from the same seed, so a
// change here means every kept replay and every calibrated level changes too.
TEST(RandomTest, OneSeedDrawsTheSameNumbersOnEveryLibrary) {
  eng::Random::seed(42);
  std::vector<int> draws;
  for (int i = 0; i < 12; ++i) draws.push_back(eng::Random::uniformInt(0, 5));
  std::vector<int> order(10);
  std::iota(order.begin(), order.end(), 0);
  eng::Random::shuffle(order.begin(), order.end());
  std::vector<int> wide;
  for (int i = 0; i < 3; ++i) wide.push_back(eng::Random::uniformInt(-2000000000, 2000000000));
  EXPECT_EQ(draws, (std::vector<int>{0, 2, 4, 0, 5, 2, 4, 0, 4, 1, 1, 0}));
  EXPECT_EQ(order, (std::vector<int>{4, 6, 9, 8, 7, 0, 3, 5, 1, 2}));
  EXPECT_EQ(wide, (std::vector<int>{883027192, 1727824388, -321752854}));
}

TEST(RandomTest, DrawsStayInTheirRangeAndCoverIt) {
  eng::Random::seed(7);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int value = eng::Random::uniformInt(3, 9);
    ASSERT_GE(value, 3);
    ASSERT_LE(value, 9);
    ++seen[size_t(value - 3)];
  }
  for (int count : seen) EXPECT_GT(count, 850);
  EXPECT_EQ(eng::Random::uniformInt(5, 5), 5);
  EXPECT_EQ(eng::Random::uniformInt(5, 2), 5);
  EXPECT_GE(eng::Random::uniformInt(INT32_MIN, INT32_MAX), INT32_MIN);
}
