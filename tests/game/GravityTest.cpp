/*
 * Checks how candies fall, slide, pass gaps, get collected and are refilled on a board drawn as
 * text. A test paints rows from the top down, the last string being row 0, calls objectFilling or
 * fillTopRow, and reads the cells back. A fall is settled in the cell data when objectFilling
 * returns, while the sprites still need time from advance to arrive. Candy objects stay with their
 * cells; a fall hands type, sprite and attachments from one to another.
 */
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::boardText;
using game_testing::cellAt;
using game_testing::paintBoard;

class GravityTest : public game_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The tick is stopped, so each test starts the fall itself. A failed ASSERT here keeps the
    // test body from running with a null board.
    ASSERT_NE(openBoard(kOpenLevel, {.pastPanel = false, .tick = Tick::Stopped}), nullptr);
  }
};

TEST_F(GravityTest, CandiesFallStraightDiagonallyAndThroughGaps) {
  // In the drawings a digit is a candy colour, x a locked candy, - an empty cell, # a hole, S a
  // stone, O an object and B a colour bomb.
  struct Case {
    const char* what;
    std::vector<std::string> before, after;
  };
  // In the fed-from-above case the 2 at (2, 3) drops to (0, 3). The 1 at (1, 2) could slide there
  // too, but the cell above that target, (1, 3), is fed by the 2, so the 1 stays.
  const Case cases[] = {
      {"a column falls two cells, one candy after the other",
       {"x1xxxxxx", "x2xxxxxx", "x-xxxxxx", "x-xxxxxx"},
       {"x-xxxxxx", "x-xxxxxx", "x1xxxxxx", "x2xxxxxx"}},
      {"straight down wins over the diagonal", {"xx1xxxxx", "xx--xxxx"}, {"xx-xxxxx", "xx1-xxxx"}},
      {"down right under a locked candy", {"xx1xxxxx", "xxx-xxxx"}, {"xx-xxxxx", "xxx1xxxx"}},
      {"down left under a locked candy", {"xxxxx3xx", "xxxx-xxx"}, {"xxxxx-xx", "xxxx3xxx"}},
      {"down right under a stone", {"xx1Sxxxx", "xxx-xxxx"}, {"xx-Sxxxx", "xxx1xxxx"}},
      {"down left under a hole", {"xx#3xxxx", "xx-xxxxx"}, {"xx#-xxxx", "xx3xxxxx"}},
      {"no slide while the cell above the target is fed from above",
       {"xxx2xxxx", "xx1-xxxx", "xxx-xxxx"},
       {"xxx-xxxx", "xx1-xxxx", "xxx2xxxx"}},
      {"a stone above the mover lets it slide all the same",
       {"xxSxxxxx", "xx1-xxxx", "xxx-xxxx"},
       {"xxSxxxxx", "xx--xxxx", "xxx1xxxx"}},
      {"a slide when a hole over the cell above the target feeds nothing",
       {"xxx#xxxx", "xxx-xxxx", "xx1-xxxx", "xxx-xxxx"},
       {"xxx#xxxx", "xxx-xxxx", "xx--xxxx", "xxx1xxxx"}},
      {"a slide when a locked candy over the cell above the target feeds nothing",
       {"xx1-xxxx", "xxx-xxxx"},
       {"xx--xxxx", "xxx1xxxx"}},
      {"through a gap to the first empty cell under it",
       {"xx1xxxxx", "xx##xxxx", "xx-xxxxx", "xx-xxxxx"},
       {"xx-xxxxx", "xx##xxxx", "xx-xxxxx", "xx1xxxxx"}},
      {"a hole with no hole beside it holds the candy",
       {"xx1xxxxx", "xx#xxxxx", "xx-xxxxx"},
       {"xx1xxxxx", "xx#xxxxx", "xx-xxxxx"}},
      {"a gap with nothing empty under a gap holds the candy",
       {"xx1xxxxx", "xx##xxxx", "xxxxxxxx", "xx-xxxxx"},
       {"xx1xxxxx", "xx##xxxx", "xxxxxxxx", "xx-xxxxx"}},
      {"objects and colour bombs fall, stones stay",
       {"O-B-xxxx", "-S-Sxxxx", "xxxxxxxx"},
       {"----xxxx", "OSBSxxxx", "xxxxxxxx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(c.before);
    board->objectFilling(nullptr);
    EXPECT_EQ(boardText(int(c.after.size())), c.after);
  }
}

// The 1 at (15, 5) has empty cells on both lower diagonals, (14, 4) and (14, 6), and still must
// not move. The 2 at (13, 3) has such an opening at (12, 4) and takes it, which shows that slides
// were being made.
TEST_F(GravityTest, TheTopSpawnRowNeverSlides) {
  std::vector<std::string> rows(16, "xxxxxxxx");
  rows[0] = "xxxxx1xx";  // row 15
  rows[1] = "xxxx-x-x";  // row 14
  rows[2] = "xxx2xxxx";  // row 13
  rows[3] = "xxxx-xxx";  // row 12
  paintBoard(rows);
  board->objectFilling(nullptr);
  EXPECT_EQ(cellAt(15, 5)->type, 1);
  EXPECT_EQ(cellAt(12, 4)->type, 2) << "one row lower, the same slide is taken";
}

TEST_F(GravityTest, EachSpriteGetsOneSequenceOfItsStepsAndLandsOnItsCell) {
  paintBoard({"x1xx4xxx", "x2xx##xx", "x-xx-xxx", "x-xxxxxx"});
  Candy* top = cellAt(3, 1);
  // Holding a reference keeps the sprite alive, so its address cannot be reused and the comparison
  // after the fall proves it is the same sprite.
  eng::Ref<MySprite> falling = top->sprite;
  top->specialType = SpecialKind::ColumnEliminator;
  top->collectSprite = eng::Sprite::createWithFrameName("collect.png");
  falling->addChild(top->collectSprite.get());
  eng::Label* countdown = eng::Label::createWithBMFont(kHudFont, "7");
  falling->addChild(countdown);
  top->bombLabel = countdown;

  board->objectFilling(nullptr);

  // Column 1 holds a 1 and a 2 over two empty cells, so each falls two: the 1 from row 3 to row 1,
  // the 2 from row 2 to row 0.
  Candy* landed = cellAt(1, 1);
  EXPECT_EQ(landed->sprite.get(), falling.get());
  EXPECT_EQ(landed->specialType, SpecialKind::ColumnEliminator);
  EXPECT_EQ(landed->bombLabel, countdown);
  EXPECT_EQ(landed->collectSprite->parent(), falling.get());
  EXPECT_EQ(falling->row, 1);
  EXPECT_EQ(falling->column, 1);
  EXPECT_EQ(top->type, -1);
  EXPECT_FALSE(top->sprite);
  EXPECT_EQ(top->specialType, SpecialKind::None);
  EXPECT_EQ(top->bombLabel, nullptr);
  EXPECT_FALSE(top->collectSprite);

  // Two cells down, then the landing jump: 0.36 s. Through the gap a quick drop behind the mask
  // first, then the last cell and the jump: 0.27 s.
  Candy* gapped = cellAt(1, 4);
  ASSERT_TRUE(gapped->sprite);
  auto running = [](const Candy* candy) { return candy->sprite->runningActionCount(); };
  // The checks come at 0.25, 0.30, 0.35 and 0.50 s. Both sprites run one action at first, the
  // gapped one has ended by 0.30, and the other, due at 0.36, still runs at 0.35.
  advance(0.25);
  EXPECT_EQ(running(landed), 1u);
  EXPECT_EQ(running(gapped), 1u);
  advance(0.05);
  EXPECT_EQ(running(landed), 1u);
  EXPECT_EQ(running(gapped), 0u);
  EXPECT_EQ(gapped->sprite->position(), Utility::get_X_and_Y(1, 4));
  advance(0.05);
  EXPECT_EQ(running(landed), 1u);

  advance(0.15);
  for (Candy* candy : {landed, cellAt(0, 1), gapped}) {
    ASSERT_TRUE(candy->sprite);
    EXPECT_EQ(candy->sprite->position(), Utility::get_X_and_Y(candy->row, candy->column));
    EXPECT_FLOAT_EQ(candy->sprite->scale(), 1.0f);
    EXPECT_EQ(candy->sprite->runningActionCount(), 0u);
  }
}

TEST_F(GravityTest, ObjectsAreCollectedAfterTheLongestFallAndTheBoardRestsOnlyThen) {
  // The longest fall is three cells: four steps, so the falls are over by 0.6 s.
  paintBoard({"x1xxxxxx", "x-xxxxxx", "x-xxxxxx", "x-x-xxxO"});
  board->objectFilling(nullptr);
  EXPECT_FALSE(board->isBoardAtRest());
  // The checks come at 0.44, 0.62 and 1.02 s: the landing jump still runs, then the falls are over
  // with the object (type 6) in place, then the object is gone.
  advance(0.44);
  EXPECT_EQ(cellAt(0, 1)->sprite->runningActionCount(), 1u) << "three steps and the jump: 0.46 s";
  advance(0.18);
  EXPECT_EQ(cellAt(0, 1)->sprite->runningActionCount(), 0u);
  EXPECT_EQ(cellAt(0, 7)->type, 6);
  EXPECT_FALSE(board->isBoardAtRest()) << "the collection is still to come";
  advance(0.4);
  EXPECT_EQ(cellAt(0, 7)->type, -1) << "the object in the bottom row is collected";
  EXPECT_FALSE(board->isBoardAtRest()) << "the board falls again after a collection";
}

TEST_F(GravityTest, RefillPutsRandomCandiesIntoTheEmptySpawnCellsOnly) {
  for (int k = 0; k < 128; ++k) {
    Candy* candy = GameScene::candy_List[k];
    candy->removeSprite();
    candy->type = -1;
  }
  int seen[6] = {};
  board->fillTopRow(15);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 8; ++col) {
      Candy* candy = cellAt(row, col);
      // The visible board waits for gravity; the hole in the spawn rows gets nothing.
      if (row < 8 || (row == 9 && col == 3)) {
        EXPECT_EQ(candy->type, -1) << row << "," << col;
        EXPECT_FALSE(candy->sprite);
        continue;
      }
      // These checks are fatal because the type indexes seen, which has room for 0 to 5 only.
      ASSERT_GE(candy->type, 1);
      ASSERT_LE(candy->type, 5);
      ++seen[candy->type];
      MySprite* sprite = candy->sprite.get();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->spriteFrame(),
                eng::director().spriteFrameCache().frame("simple" + std::to_string(candy->type) + ".png"));
      EXPECT_EQ(sprite->tag(), candy->type);
      EXPECT_EQ(sprite->parent(), GameScene::gamePlayLayer);
      EXPECT_EQ(sprite->localZOrder(), 11);
      EXPECT_EQ(sprite->position(), Utility::get_X_and_Y(row, col));
      EXPECT_EQ(sprite->row, row);
      EXPECT_EQ(sprite->column, col);
    }
  }
  // Rows 8 to 15 less the hole give 63 candies. With even draws the chance that some colour is
  // missing is about 4 in a million.
  for (int colour = 1; colour <= 5; ++colour) EXPECT_GT(seen[colour], 0) << colour;
  // A full spawn row is left as it is.
  eng::Ref<MySprite> kept = cellAt(8, 0)->sprite;
  board->fillTopRow(15);
  EXPECT_EQ(cellAt(8, 0)->sprite.get(), kept.get());
}

}  // namespace
