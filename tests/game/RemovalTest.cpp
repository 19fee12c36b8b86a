#include <string>
#include <vector>

#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/EventDispatcher.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/GameTest.h"

namespace {

using game_testing::boardText;
using game_testing::cellAt;
using game_testing::paintBoard;
using game_testing::paintCell;

constexpr int kOpenLevel = 40;
// Two holes side by side across the middle of the board.
constexpr int kGapLevel = 41;

class RemovalTest : public game_testing::GameTest {
 protected:
  GameScene* open(int level) {
    Controller* screen = openLevel(level);
    return screen ? screen->gameScene : nullptr;
  }
};

// '.' is an object, which never matches; '*' in the result is a piece that stayed, whatever it
// turned into; '?' is not looked at.
std::vector<std::string> withObjects(std::vector<std::string> rows) {
  for (auto& row : rows)
    for (char& ch : row)
      if (ch == '.') ch = 'O';
  return rows;
}

bool sameBoard(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  for (size_t r = 0; r < want.size(); ++r)
    for (size_t c = 0; c < 8; ++c) {
      char w = want[r][c] == '.' ? 'O' : want[r][c];
      Candy* candy = cellAt(int(want.size() - 1 - r), int(c));
      if (w == '?') continue;
      if (w == '*' ? !(candy->sprite && candy->type != -1) : got[r][c] != w) return false;
    }
  return true;
}

TEST_F(RemovalTest, LongLinesLeaveOneCandyWhereTheSpecialBelongs) {
  GameScene* board = open(kOpenLevel);
  ASSERT_NE(board, nullptr);
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  struct Case {
    const char* what;
    std::vector<std::string> before;
    bool swapped;
    int toRow, toCol, fromRow, fromCol;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"three across are all hit", {"........", ".111...."}, false, 0, 0, 0, 0, {"........", ".---...."}},
      {"four across after a swap: the touched cell",
       {"........", ".2222..."},
       true,
       0,
       3,
       1,
       3,
       {"........", ".--*-..."}},
      {"four down after a swap: the neighbour cell",
       {"3.......", "3.......", "3.......", "3......."},
       true,
       2,
       1,
       2,
       0,
       {"-.......", "*.......", "-.......", "-......."}},
      {"four across in a cascade: the first candy",
       {"........", "..4444.."},
       false,
       0,
       0,
       0,
       0,
       {"........", "..*---.."}},
      {"a swap elsewhere leaves no special",
       {"........", "..4444.."},
       true,
       5,
       5,
       5,
       6,
       {"........", "..----.."}},
      {"five across in a cascade: the first candy",
       {"........", "111115.."},
       false,
       0,
       0,
       0,
       0,
       {"........", "*----5.."}},
      {"an L: its crossing cell is where the shape meets",
       {"1.......", "1.......", "111....."},
       false,
       0,
       0,
       0,
       0,
       {"-.......", "-.......", "?--....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(withObjects(c.before), 'O');
    Utility::fill_Matrix = false;
    board->isSwapped = c.swapped;
    GameScene::swapToRow = c.toRow;
    GameScene::swapToCol = c.toCol;
    GameScene::swapFromRow = c.fromRow;
    GameScene::swapFromCol = c.fromCol;
    Utility::detectHorz_VertMatches();
    board->removeMatchedCandy();
    std::vector<std::string> got = boardText(int(c.after.size()));
    EXPECT_TRUE(sameBoard(c.after, got)) << testing::PrintToString(got);
    EXPECT_FALSE(board->isSwapped);
    EXPECT_TRUE(CandyChain::specialCandyPositions.empty());
    EXPECT_EQ(cellAt(1, 0)->actions.size(), 0u) << "nothing falls before the flag";
  }
}

TEST_F(RemovalTest, LockedAndSpecialCandiesInLines) {
  GameScene* board = open(kOpenLevel);
  ASSERT_NE(board, nullptr);
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  auto tile = [](int row, int col) { return GameScene::tile_Array[row * 8 + col]->value; };
  auto run = [&] {
    Utility::fill_Matrix = false;
    board->isSwapped = false;
    Utility::detectHorz_VertMatches();
    board->removeMatchedCandy();
  };

  // The first candy of a four is kept for the special even when its ice stops that.
  paintBoard(withObjects({"........", ".3333..."}), 'O');
  GameScene::tile_Array[1]->value = -1;
  run();
  EXPECT_EQ(boardText(1)[0], "Ox---OOO");
  EXPECT_EQ(tile(0, 1), -1);

  // In a shape the locked crossing candy takes its hit like the rest: the ice breaks.
  paintBoard(withObjects({"2.......", "2.......", "222....."}), 'O');
  GameScene::tile_Array[0]->value = -1;
  run();
  EXPECT_EQ(boardText(3), (std::vector<std::string>{"-OOOOOOO", "-OOOOOOO", "2--OOOOO"}));
  EXPECT_EQ(tile(0, 0), 1);

  // A candy that carries a special kind is left to its own effect; this kind has none.
  paintBoard(withObjects({"........", ".444...."}), 'O');
  cellAt(0, 2)->specialType = 5;
  int before = board->score;
  run();
  EXPECT_EQ(boardText(1)[0], "O-4-OOOO");
  EXPECT_EQ(board->score, before + 2 * 27);
}

TEST_F(RemovalTest, TheRaisedFlagStartsGravityOnceAndIsTakenDown) {
  GameScene* board = open(kOpenLevel);
  ASSERT_NE(board, nullptr);
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  paintBoard({"S1SSSSSS", "S-SSSSSS"}, 'O');
  Utility::detectHorz_VertMatches();
  ASSERT_TRUE(Utility::all_CandyMatches.empty());
  Utility::fill_Matrix = true;
  board->removeMatchedCandy();
  EXPECT_FALSE(Utility::fill_Matrix);
  EXPECT_EQ(boardText(2), (std::vector<std::string>{"SOSSSSSS", "S1SSSSSS"}));
  EXPECT_EQ(cellAt(0, 1)->actions.size(), 2u);
}

bool lineOnBoard() {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (Utility::has_ChainatColumnRow(row, col, cellAt(row, col)->type)) return true;
  return false;
}

bool boardMoving() {
  for (eng::Node* child : GameScene::gamePlayLayer->children())
    if (child->runningActionCount() > 0) return true;
  return GameScene::gamePlayLayer->runningActionCount() > 0;
}

TEST_F(RemovalTest, ALineCascadesUntilTheBoardSettles) {
  for (int level : {kOpenLevel, kGapLevel}) {
    SCOPED_TRACE(level);
    GameScene* board = open(level);
    ASSERT_NE(board, nullptr);
    advance(5.0);  // the level-start panel
    ASSERT_TRUE(eng::director().eventDispatcher().isEnabled());
    GameScene::hintCheck = false;  // a rocking hint would hold the board the test waits on
    MySprite* spawned = cellAt(8, 2)->sprite.get();
    for (int col = 1; col <= 3; ++col) paintCell(0, col, '1');
    // A colour the row does not hold right beside the line keeps it a three.
    for (int col : {0, 4})
      if (cellAt(0, col)->type == 1) paintCell(0, col, '2');
    int scoreBefore = board->score;

    stepFrames(2);
    EXPECT_GE(board->score, scoreBefore + 3 * 27);
    EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());

    int waited = 0;
    while ((boardMoving() || lineOnBoard() || !eng::director().eventDispatcher().isEnabled()) &&
           waited < 600) {
      advance(0.1);
      ++waited;
    }
    ASSERT_LT(waited, 600) << "the board never settled";
    advance(0.1);
    EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 8; ++col) {
        Candy* candy = cellAt(row, col);
        if (GameScene::tile_Array[row * 8 + col]->value == 0) continue;
        ASSERT_GE(candy->type, 1) << row << "," << col;
        ASSERT_LE(candy->type, 5) << row << "," << col;
        ASSERT_TRUE(candy->sprite);
        EXPECT_EQ(candy->sprite->position(), Utility::get_X_and_Y(row, col));
        EXPECT_EQ(candy->sprite->row, row);
      }
    // The candy waiting in the lowest spawn row came down into view.
    EXPECT_LT(spawned->row, 8);
    EXPECT_EQ(spawned->column, 2);
  }
}

}  // namespace
