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
#include "tests/app/SimFixture.h"

namespace {

using sim::BoardCodes;
using Cells = std::set<std::pair<int, int>>;

constexpr int kLevel = 50;
// Plain cells, 30 moves, a score no game reaches; the second also asks for two bombs swapped.
const char* const kOpenBoard = SUGAR_SOURCE_DIR "/tests/app/fixtures/open_board.json";
const char* const kBombPairBoard = SUGAR_SOURCE_DIR "/tests/app/fixtures/bomb_pair_board.json";

Cells swapOf(std::pair<int, int> a, std::pair<int, int> b) { return Cells{a, b}; }

using simtest::cell;
using simtest::noPairs;

// Two swaps that each make a line of five: in column 4 by (2,5) to the left, in column 0 by
// (2,1) to the left.
BoardCodes twoLinesOfFive() {
  BoardCodes codes = noPairs();
  for (int row : {0, 1, 3, 4}) cell(codes, row, 4) = 3, cell(codes, row, 0) = 2;
  cell(codes, 2, 5) = 3;
  cell(codes, 2, 1) = 2;
  return codes;
}

// Two swaps that each make a line of three across: row 2, columns 3 to 5, by (3,5) down, and
// row 6, columns 5 to 7, by (7,7) down.
BoardCodes twoLinesOfThree() {
  BoardCodes codes = noPairs();
  cell(codes, 2, 4) = 4;  // beside the 4 at (2,3); (3,5) holds a 4
  cell(codes, 6, 6) = 2;  // beside the 2 at (6,5); (7,7) holds a 2
  return codes;
}

class SimBotTest : public simtest::SimFixture {
 protected:
  // Opens `level` on the board with colour bombs and row eliminators on the given cells.
  void open(const char* level, const BoardCodes& codes, const Cells& bombs, const Cells& stripes = {}) {
    std::string error;
    ASSERT_TRUE(sim::useLevelFile(kLevel, level, error)) << error;
    ASSERT_TRUE(game.open({kLevel, level, codes}, 7, error)) << error;
    GameScene* scene = sim::board();
    ASSERT_TRUE(scene);
    for (auto [row, col] : bombs) {
      Candy* bomb = GameScene::candyAt(row, col);
      scene->generateSpecialCandy(bomb, colorBombPrefix, SpecialKind::ColourBomb, kColourBombType);
      ASSERT_EQ(bomb->type, kColourBombType);
    }
    for (auto [row, col] : stripes) {
      Candy* stripe = GameScene::candyAt(row, col);
      scene->generateSpecialCandy(stripe, rowPrefix, SpecialKind::RowEliminator, stripe->type);
    }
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
  open(kBombPairBoard, twoLinesOfFive(), {{7, 4}}, {{6, 4}});
  // Not the bomb with the stripe, nor the line of five in column 0, far from the bomb.
  EXPECT_EQ(choices(), std::set<Cells>{swapOf({2, 4}, {2, 5})});
}

TEST_F(SimBotTest, AskedForTwoBombsItClearsUnderTheHigherOfTwoInNeighbouringColumns) {
  open(kBombPairBoard, twoLinesOfThree(), {{0, 2}, {4, 3}});
  EXPECT_EQ(choices(), std::set<Cells>{swapOf({2, 5}, {3, 5})});
}

TEST_F(SimBotTest, NotAskedForTwoBombsItSpendsTheBombOnTheStripe) {
  open(kOpenBoard, twoLinesOfFive(), {{7, 4}}, {{6, 4}});
  EXPECT_EQ(choices(), std::set<Cells>{swapOf({6, 4}, {7, 4})});
}

}  // namespace
