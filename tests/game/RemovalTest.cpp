#include <string>
#include <vector>

#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::boardText;
using game_testing::cellAt;
using game_testing::paintBoard;
using game_testing::paintCell;

// Two holes side by side across the middle of the board.
constexpr int kGapLevel = 41;

using RemovalTest = game_testing::BoardTest;

// The last swap as the removal step reads it; a cascade step follows no swap.
struct Step {
  bool swapped = false;
  int toRow = 0, toCol = 0, fromRow = 0, fromCol = 0;
};
constexpr Step kCascade{};

// One removal step at a time on a painted board of the open level: the tick is stopped, so
// only the calls a test makes change the board.
class RemovalStepTest : public RemovalTest {
 protected:
  void SetUp() override {
    RemovalTest::SetUp();
    ASSERT_NE(openBoard(kOpenLevel, {.pastPanel = false, .tick = Tick::Stopped}), nullptr);
  }
  /// Searches the board and runs the removal step, the refill flag down.
  void removeOnce(const Step& step = kCascade) {
    Utility::fill_Matrix = false;
    board->isSwapped = step.swapped;
    GameScene::swapToRow = step.toRow;
    GameScene::swapToCol = step.toCol;
    GameScene::swapFromRow = step.fromRow;
    GameScene::swapFromCol = step.fromCol;
    Utility::detectHorz_VertMatches();
    board->removeMatchedCandy();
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

TEST_F(RemovalStepTest, LongLinesLeaveOneCandyWhereTheSpecialBelongs) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    Step step;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"three across are all hit", {"........", ".111...."}, kCascade, {"........", ".---...."}},
      {"four across after a swap: the touched cell",
       {"........", ".2222..."},
       {true, 0, 3, 1, 3},
       {"........", ".--*-..."}},
      {"four down after a swap: the neighbour cell",
       {"3.......", "3.......", "3.......", "3......."},
       {true, 2, 1, 2, 0},
       {"-.......", "*.......", "-.......", "-......."}},
      {"four across in a cascade: the first candy",
       {"........", "..4444.."},
       kCascade,
       {"........", "..*---.."}},
      {"a swap elsewhere leaves no special",
       {"........", "..4444.."},
       {true, 5, 5, 5, 6},
       {"........", "..----.."}},
      {"five across in a cascade: the first candy",
       {"........", "111115.."},
       kCascade,
       {"........", "*----5.."}},
      {"an L: its crossing cell is where the shape meets",
       {"1.......", "1.......", "111....."},
       kCascade,
       {"-.......", "-.......", "?--....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(withObjects(c.before), 'O');
    removeOnce(c.step);
    std::vector<std::string> got = boardText(int(c.after.size()));
    EXPECT_TRUE(sameBoard(c.after, got)) << testing::PrintToString(got);
    EXPECT_FALSE(board->isSwapped);
    EXPECT_TRUE(CandyChain::specialCandyPositions.empty());
    const Candy* above = cellAt(1, 0);
    EXPECT_TRUE(!above->sprite || above->sprite->runningActionCount() == 0)
        << "nothing falls before the flag";
  }
}

TEST_F(RemovalStepTest, LockedAndSpecialCandiesInLines) {
  auto tile = [](int row, int col) { return GameScene::tile_Array[row * 8 + col]->value; };

  // The first candy of a four is kept for the special even when its ice stops that.
  paintBoard(withObjects({"........", ".3333..."}), 'O');
  GameScene::tile_Array[1]->value = -1;
  removeOnce();
  EXPECT_EQ(boardText(1)[0], "Ox---OOO");
  EXPECT_EQ(tile(0, 1), -1);

  // In a shape the locked crossing candy takes its hit like the rest: the ice breaks.
  paintBoard(withObjects({"2.......", "2.......", "222....."}), 'O');
  GameScene::tile_Array[0]->value = -1;
  removeOnce();
  EXPECT_EQ(boardText(3), (std::vector<std::string>{"-OOOOOOO", "-OOOOOOO", "2--OOOOO"}));
  EXPECT_EQ(tile(0, 0), 1);

  // A candy that carries a special kind is left to its own effect; this kind has none.
  paintBoard(withObjects({"........", ".444...."}), 'O');
  cellAt(0, 2)->specialType = static_cast<SpecialKind>(5);
  int before = board->score;
  removeOnce();
  EXPECT_EQ(boardText(1)[0], "O-4-OOOO");
  EXPECT_EQ(board->score, before + 2 * 27);
  EXPECT_EQ(board->scoreLabel->string(), std::to_string(board->score));
}

TEST_F(RemovalStepTest, TheRaisedFlagStartsGravityOnceAndIsTakenDown) {
  paintBoard({"S1SSSSSS", "S-SSSSSS"}, 'O');
  Utility::detectHorz_VertMatches();
  ASSERT_TRUE(Utility::all_CandyMatches.empty());
  Utility::fill_Matrix = true;
  board->removeMatchedCandy();
  EXPECT_FALSE(Utility::fill_Matrix);
  EXPECT_EQ(boardText(2), (std::vector<std::string>{"SOSSSSSS", "S1SSSSSS"}));
  // One cell down in 0.1 s, then the landing jump of 0.16 s.
  MySprite* fallen = cellAt(0, 1)->sprite.get();
  ASSERT_NE(fallen, nullptr);
  EXPECT_EQ(fallen->runningActionCount(), 1u);
  advance(0.25);
  EXPECT_EQ(fallen->runningActionCount(), 1u);
  advance(0.05);
  EXPECT_EQ(fallen->runningActionCount(), 0u);
  EXPECT_EQ(fallen->position(), Utility::get_X_and_Y(0, 1));
}

bool shows(const Candy* candy, const std::string& frame) {
  return candy->sprite && candy->sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
}

TEST_F(RemovalTest, ASwappedFourLeavesTheEliminatorOfItsDirection) {
  // Checked on the board: a vertical four leaves a row eliminator, a horizontal four a column one.
  ASSERT_NE(openBoard(kOpenLevel), nullptr);
  GameScene::hintCheck = false;
  struct Case {
    const char* what;
    std::vector<std::string> before;
    int touchedRow, touchedCol;
    float dx, dy;
    int row, col, kind;
    const char* frame;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"a vertical four",
       {"3.......", ".3......", "3.......", "3......."},
       2,
       1,
       -40,
       0,
       2,
       0,
       1,
       "row3.png",
       {"-.......", "*.......", "-.......", "-......."}},
      {"a horizontal four",
       {"..2.....", "22.2...."},
       1,
       2,
       0,
       -40,
       0,
       2,
       2,
       "column2.png",
       {"........", "--*-...."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(withObjects(c.before), 'O');
    eng::director().eventDispatcher().setEnabled(true);
    eng::Vec2 from = Utility::get_X_and_Y(c.touchedRow, c.touchedCol);
    drag(from, from + eng::Vec2(c.dx, c.dy));
    advance(0.25);  // the swap, then the removal step of the next idle tick; nothing has fallen
    std::vector<std::string> got = boardText(int(c.after.size()));
    EXPECT_TRUE(sameBoard(c.after, got)) << testing::PrintToString(got);
    Candy* special = cellAt(c.row, c.col);
    EXPECT_EQ(codeOf(special->specialType), c.kind);
    EXPECT_TRUE(shows(special, c.frame));
    advance(2.0);
  }
}

TEST_F(RemovalStepTest, ShapesOfSixAndSevenAndAFiveWithALockedFirstCandy) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    int lockedRow, lockedCol;  // row -1: nothing locked
    int row, col, kind;        // where the special stands; kind 0: none anywhere
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"three across, four up",
       {".4......", ".4......", ".4......", "444....."},
       -1,
       0,
       0,
       1,
       3,
       {".-......", ".-......", ".-......", "-*-....."}},
      {"four across, four up",
       {".4......", ".4......", "4444....", ".4......"},
       -1,
       0,
       1,
       1,
       3,
       {".-......", ".-......", "-*--....", ".-......"}},
      {"five across, its first candy iced",
       {"........", "55555..."},
       0,
       0,
       0,
       0,
       0,
       {"........", "x----..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(withObjects(c.before), 'O');
    if (c.lockedRow >= 0) game_testing::paintCell(c.lockedRow, c.lockedCol, 'x');
    removeOnce();
    std::vector<std::string> got = boardText(int(c.after.size()));
    EXPECT_TRUE(sameBoard(c.after, got)) << testing::PrintToString(got);
    int specials = 0;
    for (int k = 0; k < 64; ++k) specials += GameScene::candy_List[k]->specialType != SpecialKind::None;
    EXPECT_EQ(specials, c.kind ? 1 : 0);
    if (c.kind) {
      EXPECT_EQ(codeOf(cellAt(c.row, c.col)->specialType), c.kind);
      EXPECT_TRUE(shows(cellAt(c.row, c.col), "tandl_4.png"));
    }
  }
}

TEST_F(RemovalStepTest, AColourBombEarnedInAStepStaysThroughTheLinesThatCrossIt) {
  // Before, a line crossing the new bomb set it off at once with a stale colour: the bomb was
  // lost and an unrelated colour cleared.
  struct Case {
    const char* what;
    std::vector<std::string> before, after;
  };
  const Case cases[] = {
      {"five across, three up through its first candy",
       {"1.......", "1.......", "11111..."},
       {"-.......", "-.......", "B----..."}},
      {"two fives crossing",
       {"1.......", "1.......", "11111...", "1.......", "1......."},
       {"-.......", "-.......", "B----...", "-.......", "B......."}},
      {"five up, three across through its first candy, another five elsewhere",
       {"22222...", "........", "........", "1.......", "1.......", "1.......", "1.......", "111....."},
       {"B----...", "........", "........", "-.......", "-.......", "-.......", "-.......", "B--....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(withObjects(c.before), 'O');
    board->colorBombColor = 3;  // what a long-gone swap left behind
    removeOnce();
    std::vector<std::string> got = boardText(int(c.after.size()));
    EXPECT_TRUE(sameBoard(c.after, got)) << testing::PrintToString(got);
    for (int k = 0; k < 64; ++k) {
      if (GameScene::candy_List[k]->type == 12) {
        EXPECT_EQ(GameScene::candy_List[k]->specialType, SpecialKind::ColourBomb);
      }
    }
    advance(2.0);
  }
}

TEST_F(RemovalStepTest, ALineThroughASpecialOnItsChosenCellFiresItAndLeavesTheNewSpecial) {
  // Before, the old special went off first and took the cell with it: no new special was made.
  struct Case {
    const char* what;
    std::vector<std::string> before;
    int oldKind;
    bool swapped;
    int kind;
    const char* frame;
    std::vector<std::string> after;  // the old special's own walk has gone through too
  };
  const Case cases[] = {
      {"a row eliminator on the touched cell of a four",
       {"........", ".2222..."},
       1,
       true,
       2,
       "column2.png",
       {"........", ".--*-..."}},
      {"a column eliminator at the corner of an L",
       {"3.......", "3.......", "333....."},
       2,
       false,
       3,
       "tandl_3.png",
       {"-.......", "-.......", "*--....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(withObjects(c.before), 'O');
    const int row = 0, col = c.swapped ? 3 : 0;
    cellAt(row, col)->specialType = static_cast<SpecialKind>(c.oldKind);
    const int sweeps = backend.audio->count("effect", "res/sound/srowcol.wav");
    removeOnce({c.swapped, row, col, row + 1, col});
    std::vector<std::string> got = boardText(int(c.after.size()));
    EXPECT_TRUE(sameBoard(c.after, got)) << testing::PrintToString(got);
    EXPECT_EQ(backend.audio->count("effect", "res/sound/srowcol.wav") - sweeps, 1) << "the old one went off";
    EXPECT_EQ(codeOf(cellAt(row, col)->specialType), c.kind);
    EXPECT_TRUE(shows(cellAt(row, col), c.frame));
    advance(2.0);
  }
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
    ASSERT_NE(openBoard(level), nullptr);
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
