/*
 * Opens a level for the board suites and checks the static board state before letting time pass or
 * stopping the tick.
 */
#include "tests/game/BoardTest.h"

#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "Utility.h"

namespace game_testing {

namespace {

void expectCleanBoardStatics() {
  EXPECT_FALSE(Utility::fill_Matrix) << "the refill flag is up";
  EXPECT_TRUE(Utility::all_CandyMatches.empty()) << "matched candies are left over";
  for (const auto* list : CandyChain::lineLists()) EXPECT_TRUE(list->empty()) << "a line list is left over";
  EXPECT_TRUE(CandyChain::specialCandyPositions.empty()) << "special positions are left over";
  EXPECT_EQ(GameScene::touchedRow, nullptr) << "a selection is left over";
  EXPECT_EQ(GameScene::touchedColumn, nullptr);
  EXPECT_EQ(GameScene::swapToRow, 0) << "the last swap is left over";
  EXPECT_EQ(GameScene::swapToCol, 0);
  EXPECT_EQ(GameScene::swapFromRow, 0);
  EXPECT_EQ(GameScene::swapFromCol, 0);
}

}  // namespace

GameScene* BoardTest::openBoard(int level, Opening opening) {
  Controller* screen = openLevel(level);
  board = screen ? screen->gameScene : nullptr;
  EXPECT_NE(board, nullptr) << "level " << level << " did not open";
  // ASSERT macros need a void function, so the failure is only recorded above and the caller must
  // test for null.
  if (!board) return nullptr;
  expectCleanBoardStatics();
  if (opening.pastPanel) advance(5.0);
  // Unscheduled after the wait, so with pastPanel set the tick stays scheduled for those 5 s;
  // paint the board after this call, not before.
  if (opening.tick == Tick::Stopped) GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  return board;
}

}  // namespace game_testing
