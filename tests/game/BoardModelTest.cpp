/*
 * Checks the board model without opening a level: where a cell lies on the design area, what a new
 * candy carries, when two candies count as equal and what a tile lookup gives off the board. Cell
 * positions depend on the drawing gap and tile lookups on the level data read, both shared static
 * state, so a test sets these up before it asks.
 */
#include <cmath>

#include "Candy.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/GameTest.h"

namespace {

using BoardModelTest = game_testing::GameTest;

TEST_F(BoardModelTest, CellCentresKeepTheirPlacesOnTheDesignArea) {
  struct Case {
    int row, column, gap;
    float x, y;
  };
  // Cells are 55 units apart, starting at (47.5, 171.5): row 15, column 3 gives x = 47.5 + 3 * 55
  // = 212.5 and y = 171.5 + 15 * 55 = 996.5. A gap of 2 moves x by one whole cell, to 102.5, and
  // leaves y alone.
  const Case cases[] = {
      {0, 0, 0, 47.5f, 171.5f},  {7, 7, 0, 432.5f, 556.5f},  {8, 8, 0, 487.5f, 611.5f},
      {0, 0, 2, 102.5f, 171.5f}, {15, 3, 0, 212.5f, 996.5f},
  };
  for (const Case& c : cases) {
    LevelReadFromJson::drawing_Gap = c.gap;
    eng::Vec2 p = Utility::get_X_and_Y(c.row, c.column);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.row << "," << c.column << " gap " << c.gap;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.row << "," << c.column << " gap " << c.gap;
  }
  // Every screen shape keeps the board on its place on the design area: a tall phone shows
  // more above and below it, a tablet bars beside it, and a resized window moves nothing under
  // the finger.
  LevelReadFromJson::drawing_Gap = 0;
  for (eng::Size frame : {eng::Size{1170, 2532}, eng::Size{768, 1024}, eng::Size{1280, 720}}) {
    eng::director().setFrameSize(frame);
    EXPECT_EQ(Utility::get_X_and_Y(0, 0), eng::Vec2(47.5f, 171.5f)) << frame.width;
    EXPECT_EQ(Utility::get_X_and_Y(7, 7), eng::Vec2(432.5f, 556.5f)) << frame.width;
  }
  eng::director().setFrameSize({480, 800});
}

TEST_F(BoardModelTest, CandyShowsItsColourOnItsCell) {
  eng::Ref<Candy> candy(new Candy(3, 2, 5));
  // The Ref holds its own reference, so this drops only the one from new.
  candy->release();
  ASSERT_TRUE(candy->sprite);
  EXPECT_EQ(candy->sprite->spriteFrame(), eng::director().spriteFrameCache().frame("simple3.png"));
  EXPECT_EQ(candy->sprite->tag(), 3);
  EXPECT_EQ(candy->sprite->row, 2);
  EXPECT_EQ(candy->sprite->column, 5);
  EXPECT_EQ(candy->sprite->position(), Utility::get_X_and_Y(2, 5));
  EXPECT_EQ(candy->sprite->parent(), nullptr);
  EXPECT_EQ(candy->specialType, SpecialKind::None);
  EXPECT_EQ(candy->bombLabel, nullptr);
  EXPECT_FALSE(candy->collectSprite);

  // A hole has no picture; a code that is no colour gets none either, instead of a bad lookup.
  for (int type : {0, 7, -1, 12}) {
    // 7 and 12 are used for an object and a colour bomb on painted or played boards, yet the
    // constructor gives them no sprite.
    eng::Ref<Candy> other(new Candy(type, 1, 1));
    other->release();
    EXPECT_FALSE(other->sprite) << type;
    EXPECT_EQ(other->get_NormalCandy_Name(), "") << type;
  }
}

TEST_F(BoardModelTest, CandiesAreEqualOnlyInTheSameCell) {
  // a and b share colour and row but not column, so a matching colour alone is not enough.
  Candy a(2, 1, 1), b(2, 1, 2), c(2, 1, 1);
  EXPECT_FALSE(a.isCandyEqual(b));
  EXPECT_TRUE(a.isCandyEqual(c));
}

TEST_F(BoardModelTest, TileLookupOutsideTheVisibleBoardIsLoggedAndReadsAsNoCell) {
  ASSERT_TRUE(readAs(12, "ice.json"));
  EXPECT_EQ(GameScene::tileAtColumn(2, 3), -1);
  struct Case {
    int row, column;
    const char* message;
  };
  // (9, -1) is outside both ways and expects the column message alone: the column is checked
  // first, and a failed check ends the lookup.
  const Case cases[] = {{0, 8, "col >= 0 && col < NO_OF_COLUMN"},
                        {9, -1, "col >= 0 && col < NO_OF_COLUMN"},
                        {8, 0, "row >= 0 && row < NO_OF_ROW"},
                        {-1, 7, "row >= 0 && row < NO_OF_ROW"}};
  for (const Case& c : cases) {
    eng::LogCapture log;
    EXPECT_EQ(GameScene::tileAtColumn(c.row, c.column), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.message)) << c.row << "," << c.column;
  }
}

}  // namespace
