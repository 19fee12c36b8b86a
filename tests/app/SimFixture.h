// What the simulator's tests share: an engine booted headless for the simulator, and exact
// boards to open a level on.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "GameConstants.h"
#include "app/SimBoard.h"
#include "app/SimGame.h"
#include "engine/Director.h"

namespace simtest {

class SimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim::bootEngine(SUGAR_SOURCE_DIR, error)) << error;
  }
  void TearDown() override {
    sim::forgetLevelFile();
    eng::director().reset();
  }
};

inline int& cell(sim::BoardCodes& codes, int row, int col) { return codes[row * NO_OF_COLUMN + col]; }

// Colours that make no pair anywhere: along a row they step by 2, up a column by 1 (mod 5).
inline sim::BoardCodes noPairs() {
  sim::BoardCodes codes{};
  for (int row = 0; row < kBoardRows; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col) cell(codes, row, col) = (row + 2 * col) % 5 + 1;
  return codes;
}

}  // namespace simtest
