// Many random swaps on real levels: whatever the player does, the board keeps its invariants
// and hands input back once it settles.
#include <string>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "tests/game/GameTest.h"

namespace {

constexpr auto at = &GameScene::candyAt;

class PlaySoakTest : public game_testing::GameTest {};

TEST_F(PlaySoakTest, RandomSwapsKeepTheBoardWhole) {
  constexpr int kSwaps = 60;
  for (int level : {5, 30}) {
    SCOPED_TRACE(level);
    Controller* screen = openLevel(level);
    ASSERT_NE(screen, nullptr);
    GameScene* board = screen->gameScene;
    advance(6.0);  // past the level-start panel
    int accepted = 0;
    for (int i = 0; i < kSwaps; ++i) {
      int row = eng::Random::uniformInt(0, NO_OF_ROW - 1), col = eng::Random::uniformInt(0, NO_OF_COLUMN - 1);
      int dir = eng::Random::uniformInt(0, 3);
      eng::Vec2 from = Utility::get_X_and_Y(row, col);
      eng::Vec2 step = dir == 0   ? eng::Vec2{40, 0}
                       : dir == 1 ? eng::Vec2{-40, 0}
                       : dir == 2 ? eng::Vec2{0, 40}
                                  : eng::Vec2{0, -40};
      Candy* before = at(row, col);
      drag(from, from + step);
      if (at(row, col) != before) ++accepted;
      advance(3.0);  // time enough for any cascade to settle

      SCOPED_TRACE(i);
      // Once the level is won or lost, input rightly stays off.
      const bool ended = !board->levelRunning || LevelReadFromJson::moves <= 0 || board->levelComplete();
      if (!ended) {
        ASSERT_TRUE(eng::director().eventDispatcher().isEnabled()) << "input never came back";
      }
      for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < NO_OF_COLUMN; ++c) {
          Candy* candy = at(r, c);
          ASSERT_NE(candy, nullptr);
          ASSERT_EQ(candy->row, r);
          ASSERT_EQ(candy->column, c);
          if (candy->sprite) {
            ASSERT_EQ(candy->sprite->row, r);
            ASSERT_EQ(candy->sprite->column, c);
          }
        }
    }
    EXPECT_GT(accepted, 0) << "no swap was ever accepted";
    EXPECT_GT(board->score, 0) << "no line was ever removed";
  }
}

}  // namespace
