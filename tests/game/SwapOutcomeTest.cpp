// What a player's swap leaves once the board has settled: exact boards, swapped by a drag on
// the real game screen, checked on the cells, their specials and where their pictures stand.
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::cellAt;
using game_testing::paintBoard;

// Neighbours differ along rows and columns: no line anywhere.
const std::vector<std::string> kNoLines = {"24135241", "52413524", "35241352", "13524135",
                                           "41352413", "24135241", "52413524", "35241352"};

std::vector<std::string> with(std::vector<std::string> board, int row, int col, char ch) {
  board[size_t(7 - row)][size_t(col)] = ch;
  return board;
}

struct Placed {
  int row, col, value;
};
struct PlacedSpecial {
  int row, col;
  SpecialKind kind;
};

std::string listed(const std::vector<PlacedSpecial>& cells) {
  std::string text;
  for (const PlacedSpecial& p : cells)
    text += "(" + std::to_string(p.row) + ", " + std::to_string(p.col) +
            "): " + std::to_string(codeOf(p.kind)) + " ";
  return text;
}

std::string specialFrame(SpecialKind kind, int colour) {
  static const char* const prefixes[] = {"", "row", "column", "tandl_"};
  return kind == SpecialKind::ColourBomb ? "12.png"
                                         : prefixes[codeOf(kind)] + std::to_string(colour) + ".png";
}

// The frame a settled piece must show: its special's, or its colour's or object's own.
std::string ownFrame(const Candy& candy) {
  if (candy.specialType != SpecialKind::None) return specialFrame(candy.specialType, candy.type);
  return "simple" + std::to_string(candy.type) + ".png";
}

class SwapOutcomeTest : public game_testing::BoardTest {
 protected:
  GameScene* open() { return openBoard(kOpenLevel); }
  // A special as a line would leave it: its kind and its picture.
  static void makeSpecial(int row, int col, SpecialKind kind) {
    Candy* candy = cellAt(row, col);
    if (kind == SpecialKind::ColourBomb) candy->type = kColourBombType;
    candy->specialType = kind;
    candy->sprite->setSpriteFrame(specialFrame(kind, candy->type));
  }
  // Until the board takes a move again: the cascade, its falls and its collections are over,
  // and the hint has not yet begun to rock.
  void settle() {
    stepFrames(2);
    for (int frame = 0; frame < 20 * 60 && !board->takesMoves(); ++frame) stepFrames(1);
  }
};

// The swap of the touched cell towards its neighbour; the board after it is checked against
// the specials expected, and every piece left must stand on its own cell, at its own scale,
// showing its own picture.
TEST_F(SwapOutcomeTest, WhatASwapLeavesOnceTheBoardHasSettled) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    std::vector<PlacedSpecial> specials;  // before the swap
    std::vector<Placed> stones;           // strengths
    int row, col, rowStep, colStep;
    std::vector<PlacedSpecial> specialsAfter;
    std::vector<Placed> stonesAfter;  // cells that still hold a stone
  };
  // Row 0 reads 1 1 5 1 3 with a 1 above the 5: swapped down, a line of four across.
  const auto fourAcross =
      with(with(with(with(with(with(kNoLines, 0, 0, '1'), 0, 1, '1'), 0, 2, '5'), 0, 3, '1'), 0, 4, '3'), 1,
           2, '1');
  // Column 0 reads 1 1 5 1 3 upwards with a 1 beside the 5: swapped left, a line of four up.
  const auto fourUp =
      with(with(with(with(with(with(kNoLines, 0, 0, '1'), 1, 0, '1'), 2, 0, '5'), 3, 0, '1'), 4, 0, '3'), 2,
           1, '1');
  // Row 0 reads 1 1 5 1 1 with a 1 above the 5: a line of five across.
  const auto fiveAcross = with(with(fourAcross, 0, 4, '1'), 0, 5, '4');
  // Objects in place of every 5 but the stripe's, and an iced 5 high up: the stripe's colour is
  // on two candies only.
  std::vector<std::string> twoFives = kNoLines;
  for (auto& line : twoFives)
    for (char& ch : line)
      if (ch == '5') ch = 'O';
  twoFives = with(with(twoFives, 3, 3, '5'), 6, 6, 'x');
  const Case cases[] = {
      // The row eliminator's walk emptied the cell chosen for the new special.
      {"a four across holding a row eliminator before the swapped cell",
       fourAcross,
       {{0, 0, SpecialKind::RowEliminator}},
       {},
       1,
       2,
       -1,
       0,
       {{0, 2, SpecialKind::ColumnEliminator}},
       {}},
      // The new special was made first, and then set off by the old one's walk.
      {"a four across holding a row eliminator after the swapped cell",
       fourAcross,
       {{0, 3, SpecialKind::RowEliminator}},
       {},
       1,
       2,
       -1,
       0,
       {{0, 2, SpecialKind::ColumnEliminator}},
       {}},
      // The column it clears leaves nothing under the new special: it falls to the bottom.
      {"a four up holding a column eliminator",
       fourUp,
       {{0, 0, SpecialKind::ColumnEliminator}},
       {},
       2,
       1,
       0,
       -1,
       {{0, 0, SpecialKind::RowEliminator}},
       {}},
      {"a five across holding a row eliminator",
       fiveAcross,
       {{0, 4, SpecialKind::RowEliminator}},
       {},
       1,
       2,
       -1,
       0,
       {{0, 2, SpecialKind::ColourBomb}},
       {}},
      // The gathering drew the stone into the centre at a third of its size; it stayed there.
      {"a T/L swapped with a stripe beside a stone that survives",
       kNoLines,
       {{3, 3, SpecialKind::TLBlast}, {3, 4, SpecialKind::ColumnEliminator}},
       {{4, 4, 20}},
       3,
       3,
       0,
       1,
       {},
       {{4, 4, 0}}},
      // The iced 5 became a stripe and went off, but its own walk only broke the ice: it stayed,
      // a stripe still, and would have gone off again.
      {"a colour bomb swapped with a stripe turns an iced candy into a stripe",
       twoFives,
       {{3, 3, SpecialKind::RowEliminator}, {3, 2, SpecialKind::ColourBomb}},
       {},
       3,
       3,
       0,
       -1,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(open(), nullptr);
    paintBoard(c.board, 'x');
    for (const PlacedSpecial& s : c.specials) makeSpecial(s.row, s.col, s.kind);
    for (const Placed& s : c.stones) GameScene::stones[s.row * 8 + s.col] = s.value;
    board->stone();

    drag(Utility::get_X_and_Y(c.row, c.col), Utility::get_X_and_Y(c.row + c.rowStep, c.col + c.colStep));
    settle();
    EXPECT_TRUE(board->takesMoves());

    std::vector<PlacedSpecial> specials;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const Candy* candy = cellAt(row, col);
        if (candy->specialType != SpecialKind::None) specials.push_back({row, col, candy->specialType});
        if (!candy->sprite) continue;
        SCOPED_TRACE("(" + std::to_string(row) + ", " + std::to_string(col) + ")");
        EXPECT_EQ(candy->sprite->position(), Utility::get_X_and_Y(row, col));
        EXPECT_FLOAT_EQ(candy->sprite->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(candy->sprite->scaleY(), 1.0f);
        if (candy->type != kStoneCell) {
          EXPECT_EQ(candy->sprite->spriteFrame(), eng::director().spriteFrameCache().frame(ownFrame(*candy)));
        }
      }
    EXPECT_EQ(listed(specials), listed(c.specialsAfter));
    for (const Placed& s : c.stonesAfter) {
      EXPECT_EQ(cellAt(s.row, s.col)->type, kStoneCell);
      EXPECT_GT(GameScene::stones[s.row * 8 + s.col], 0);
    }
  }
}

}  // namespace
