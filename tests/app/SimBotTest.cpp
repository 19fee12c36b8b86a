// The greedy bot on exact boards: what it plays while a level asks for two colour bombs swapped
// together, and that it plays as before on a level that does not.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "Candy.h"
#include "GameScene.h"
#include "app/Sim.h"
#include "app/SimBoard.h"
#include "app/SimBot.h"
#include "app/SimGame.h"
#include "app/SimProbe.h"
#include "engine/Director.h"

namespace {

using sim::BoardCodes;
using Cells = std::set<std::pair<int, int>>;

constexpr int kLevel = 50;
// Plain cells, 30 moves, a score no game reaches; the second also asks for two bombs swapped.
const char* const kOpenBoard = SUGAR_SOURCE_DIR "/tests/app/fixtures/open_board.json";
const char* const kBombPairBoard = SUGAR_SOURCE_DIR "/tests/app/fixtures/bomb_pair_board.json";

Cells swapOf(std::pair<int, int> a, std::pair<int, int> b) { return Cells{a, b}; }

int& cell(BoardCodes& codes, int row, int col) { return codes[row * NO_OF_COLUMN + col]; }

// No pair anywhere (colours step by 2 along a row, by 1 up a column), then two swaps that each
// make a line of five: in column 4 by (2,5) to the left, and in column 0 by (2,1) to the left.
BoardCodes twoLinesOfFive() {
  BoardCodes codes{};
  for (int row = 0; row < kBoardRows; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col) cell(codes, row, col) = (row + 2 * col) % 5 + 1;
  for (int row : {0, 1, 3, 4}) cell(codes, row, 4) = 3, cell(codes, row, 0) = 2;
  cell(codes, 2, 5) = 3;
  cell(codes, 2, 1) = 2;
  return codes;
}

class SimBotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim::bootEngine(SUGAR_SOURCE_DIR, error)) << error;
  }
  void TearDown() override {
    sim::forgetLevelFile();
    eng::director().reset();
  }

  // Opens `level` on the board, a colour bomb at (7,4) and a row eliminator under it.
  void open(const char* level) {
    std::string error;
    ASSERT_TRUE(sim::useLevelFile(kLevel, level, error)) << error;
    ASSERT_TRUE(game.open({kLevel, level, twoLinesOfFive()}, 7, error)) << error;
    GameScene* scene = sim::board();
    ASSERT_TRUE(scene);
    Candy* bomb = GameScene::candyAt(7, 4);
    scene->generateSpecialCandy(bomb, colorBombPrefix, kColourBombKind, kColourBombType);
    Candy* stripe = GameScene::candyAt(6, 4);
    scene->generateSpecialCandy(stripe, rowPrefix, kRowEliminator, stripe->type);
    ASSERT_EQ(bomb->type, kColourBombType);
  }

  // The two cells of the swap the greedy bot chooses, over several of its seeds.
  static std::set<Cells> choices() {
    std::set<Cells> seen;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      std::optional<sim::Move> m = sim::Bot(sim::BotKind::Greedy, seed).choose();
      if (m) seen.insert(swapOf({m->row, m->col}, {m->row + m->rowStep, m->col + m->colStep}));
    }
    return seen;
  }

  sim::SimGame game;
};

TEST_F(SimBotTest, AskedForTwoBombsItKeepsItsBombAndMakesTheNextInAColumnBesideIt) {
  open(kBombPairBoard);
  // Not the bomb with the stripe, nor the line of five in column 0, far from the bomb.
  EXPECT_EQ(choices(), std::set<Cells>{swapOf({2, 4}, {2, 5})});
}

TEST_F(SimBotTest, NotAskedForTwoBombsItSpendsTheBombOnTheStripe) {
  open(kOpenBoard);
  EXPECT_EQ(choices(), std::set<Cells>{swapOf({6, 4}, {7, 4})});
}

}  // namespace
