// The hint search, the rocking hint and the shuffle of a board without moves.
#include <algorithm>
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "HintCandy.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::boardText;
using game_testing::cellAt;
using game_testing::paintBoard;

// Objects never make a line, so a board of them has no move but the ones drawn in.
const std::vector<std::string> kNoMoves(8, "OOOOOOOO");

std::vector<std::string> with(std::vector<std::string> board, int row, int col, char ch) {
  board[size_t(7 - row)][size_t(col)] = ch;
  return board;
}

// A colour bomb at (3, 3) with a candy above it; objects everywhere else.
const std::vector<std::string> kBombUnderCandy = with(with(kNoMoves, 3, 3, 'B'), 4, 3, '1');

eng::Node* resultLayer(GameScene* board) {
  for (eng::Node* child : board->gamePlayPanels->panelLayer->children())
    if (child->childByName("levelfail")) return child;
  return nullptr;
}

class HintsTest : public game_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_NE(openBoard(kOpenLevel), nullptr);
    // Each test starts its own hint; the idle end check must not start another.
    GameScene::hintCheck = false;
  }

  static bool rocking(Candy* candy) {
    return candy->sprite && (candy->sprite->actionByTag(100) || candy->sprite->actionByTag(200));
  }
};

TEST_F(HintsTest, TheSearchKeepsTheMoveOfTheHighestFirstIndexOnPlainCellsFirst) {
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  // A line of 1s made by swapping (0, 2) and (0, 3), bottom left, and one of 2s by swapping
  // (7, 4) and (7, 5), top right.
  auto twoMoves =
      with(with(with(with(with(with(kNoMoves, 0, 0, '1'), 0, 1, '1'), 0, 3, '1'), 7, 4, '2'), 7, 6, '2'), 7,
           7, '2');
  struct Case {
    const char* what;
    std::vector<std::string> board;
    int special[2][2];  // cells given specialType 1; row -1 for none
    int tileRow, tileCol, tileValue, stone;
    int a[2], b[2];  // the expected pair; a[0] -1 for no move
  };
  const Case cases[] = {
      {"nothing to swap", kNoMoves, {{-1}, {-1}}, -1, 0, 1, 0, {-1}, {}},
      {"the later of two finds", twoMoves, {{-1}, {-1}}, -1, 0, 1, 0, {7, 4}, {7, 5}},
      {"a colour bomb next to a candy, vertical pair first",
       kBombUnderCandy,
       {{-1}, {-1}},
       -1,
       0,
       1,
       0,
       {3, 3},
       {4, 3}},
      // The swap refuses a colour bomb with an object, so the hint must not show one.
      {"a colour bomb among objects is no move",
       with(kNoMoves, 3, 3, 'B'),
       {{-1}, {-1}},
       -1,
       0,
       1,
       0,
       {-1},
       {}},
      {"a colour bomb beside an object and a candy: the candy",
       with(with(kNoMoves, 3, 3, 'B'), 3, 2, '1'),
       {{-1}, {-1}},
       -1,
       0,
       1,
       0,
       {3, 2},
       {3, 3}},
      {"a colour bomb beside an empty cell is no move",
       with(with(kNoMoves, 3, 3, 'B'), 4, 3, '-'),
       {{-1}, {-1}},
       -1,
       0,
       1,
       0,
       {-1},
       {}},
      {"two specials side by side",
       with(with(kNoMoves, 5, 0, '1'), 5, 1, '2'),
       {{5, 0}, {5, 1}},
       -1,
       0,
       1,
       0,
       {5, 0},
       {5, 1}},
      {"a plain pair comes before a layered one", twoMoves, {{-1}, {-1}}, 7, 5, 2, 0, {0, 2}, {0, 3}},
      {"ice is passed over", twoMoves, {{-1}, {-1}}, 7, 4, -1, 0, {0, 2}, {0, 3}},
      {"a chain is passed over", twoMoves, {{-1}, {-1}}, 7, 5, -2, 0, {0, 2}, {0, 3}},
      {"a stone is passed over", twoMoves, {{-1}, {-1}}, 7, 4, 1, 2, {0, 2}, {0, 3}},
      // The swap takes layered tiles: a board whose only move wears a layer is not dead.
      {"a bomb on a layer, no plain pair", kBombUnderCandy, {{-1}, {-1}}, 3, 3, 2, 0, {3, 3}, {4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(c.board, 'O');
    for (auto& s : c.special)
      if (s[0] >= 0) cellAt(s[0], s[1])->specialType = SpecialKind::RowEliminator;
    if (c.tileRow >= 0) {
      GameScene::tile_Array[c.tileRow * 8 + c.tileCol]->value = c.tileValue;
      GameScene::stones[c.tileRow * 8 + c.tileCol] = c.stone;
    }
    const auto before = boardText(8);

    HintCandy* pair = board->hints();

    EXPECT_EQ(pair, board->hintPair);
    EXPECT_EQ(boardText(8), before);
    EXPECT_FALSE(Utility::fill_Matrix);
    if (c.a[0] < 0) {
      EXPECT_EQ(pair, nullptr);
    } else {
      ASSERT_NE(pair, nullptr);
      EXPECT_EQ(pair->first, cellAt(c.a[0], c.a[1]));
      EXPECT_EQ(pair->second, cellAt(c.b[0], c.b[1]));
    }
    if (c.tileRow >= 0) {
      GameScene::tile_Array[c.tileRow * 8 + c.tileCol]->value = 1;
      GameScene::stones[c.tileRow * 8 + c.tileCol] = 0;
    }
  }
}

TEST_F(HintsTest, TheHintRocksAfterFourSecondsUntilATouch) {
  paintBoard(kBombUnderCandy, 'O');
  Candy* first = cellAt(3, 3);
  Candy* second = cellAt(4, 3);
  ASSERT_NE(board->hints(), nullptr);
  board->hint_or_shuffle();

  advance(3.9);
  EXPECT_FALSE(rocking(first));
  advance(0.1 + 1.0);  // to the far end of the first swing
  ASSERT_NE(first->sprite->actionByTag(100), nullptr);
  ASSERT_NE(second->sprite->actionByTag(200), nullptr);
  EXPECT_NEAR(first->sprite->rotation(), 60, 1);
  EXPECT_NEAR(second->sprite->rotation(), -60, 1);
  EXPECT_NEAR(first->sprite->scaleX(), 1.1, 0.02);
  advance(1.0);
  EXPECT_NEAR(first->sprite->rotation(), -60, 1);
  EXPECT_NEAR(second->sprite->rotation(), 60, 1);
  EXPECT_NEAR(second->sprite->scaleX(), 0.7, 0.02);
  // The rocking holds the board, so no idle end check comes round.
  int idle = GameScene::hintcounter;
  advance(1.0);
  EXPECT_TRUE(board->boardBusy);
  EXPECT_EQ(GameScene::hintcounter, idle);

  tap(Utility::get_X_and_Y(0, 0));
  EXPECT_FALSE(rocking(first));
  EXPECT_FALSE(rocking(second));
  EXPECT_EQ(first->sprite->rotation(), 0);
  EXPECT_EQ(second->sprite->scaleX(), 1);
}

TEST_F(HintsTest, ATouchDuringThePauseCancelsTheHint) {
  paintBoard(kBombUnderCandy, 'O');
  ASSERT_NE(board->hints(), nullptr);
  board->hint_or_shuffle();
  advance(2.0);
  tap(Utility::get_X_and_Y(0, 0));
  // Past the moment the cancelled hint would have rocked, before the next search's own hint.
  advance(2.5);
  EXPECT_FALSE(rocking(cellAt(3, 3)));
  EXPECT_FALSE(rocking(cellAt(4, 3)));
}

TEST_F(HintsTest, AShuffleMovesOnlyFreeCandiesKeepsTheirColoursAndArmsTheNextSearch) {
  // Lines the shuffle happens to make are the next tick's business.
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  eng::Random::seed(7);
  paintBoard({"12345123", "23451234", "34512345", "45123451", "51234512", "12345123", "2345S234", "3x4O1234"},
             'O');
  // Pinned: a special at (5, 5), a bomb at (2, 2), a stone at (1, 4), ice at (0, 1).
  cellAt(5, 5)->specialType = SpecialKind::ColumnEliminator;
  Candy* bomb = cellAt(2, 2);
  bomb->bombLabel = eng::Label::createWithBMFont("res/fonts-export.fnt", "12");
  bomb->sprite->addChild(bomb->bombLabel);
  GameScene::stones[1 * 8 + 4] = 2;
  // A collect marker stays with its cell.
  Candy* marked = cellAt(6, 6);
  marked->collectSprite = eng::Sprite::createWithFrameName("collect.png");
  marked->sprite->addChild(marked->collectSprite.get());

  std::vector<MySprite*> pinnedSprites;
  std::vector<int> pinnedTypes, freeTypes;
  for (int k = 0; k < 64; ++k) {
    Candy* candy = GameScene::candy_List[k];
    bool pinned = k == 5 * 8 + 5 || k == 2 * 8 + 2 || k == 1 * 8 + 4 || k == 0 * 8 + 1;
    (pinned ? pinnedTypes : freeTypes).push_back(candy->type);
    if (pinned) pinnedSprites.push_back(candy->sprite.get());
  }
  GameScene::hintCheck = false;

  board->shuffle(true);

  eng::Ref<eng::Node> picture;
  for (eng::Node* child : board->effectsLayer->children())
    if (child->localZOrder() == 100) picture = child;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->scaleX(), 0);
  ASSERT_NE(board->hintPair, nullptr);
  std::vector<int> after, afterPinned;
  std::vector<MySprite*> afterSprites;
  for (int k = 0; k < 64; ++k) {
    Candy* candy = GameScene::candy_List[k];
    bool pinned = k == 5 * 8 + 5 || k == 2 * 8 + 2 || k == 1 * 8 + 4 || k == 0 * 8 + 1;
    (pinned ? afterPinned : after).push_back(candy->type);
    if (pinned) afterSprites.push_back(candy->sprite.get());
  }
  EXPECT_EQ(afterPinned, pinnedTypes);
  EXPECT_EQ(afterSprites, pinnedSprites);
  EXPECT_NE(after, freeTypes);
  std::sort(after.begin(), after.end());
  std::sort(freeTypes.begin(), freeTypes.end());
  EXPECT_EQ(after, freeTypes);
  EXPECT_EQ(marked->collectSprite->parent(), marked->sprite.get());

  // Mid-flight the free candies crowd the middle of the screen above the board.
  advance(0.75);
  Candy* flier = cellAt(0, 0);
  EXPECT_EQ(flier->sprite->localZOrder(), 201);
  EXPECT_NEAR(flier->sprite->position().x, 240, 1);
  EXPECT_FALSE(GameScene::hintCheck);
  advance(0.8);
  for (int k = 0; k < 64; ++k) {
    Candy* candy = GameScene::candy_List[k];
    if (!candy->sprite) continue;
    SCOPED_TRACE(k);
    EXPECT_EQ(candy->sprite->localZOrder(), 11);
    EXPECT_EQ(candy->sprite->position(), Utility::get_X_and_Y(k / 8, k % 8));
    EXPECT_EQ(candy->sprite->tag(), candy->type);
  }
  EXPECT_TRUE(GameScene::hintCheck);
  advance(0.1);  // the picture grows for 0.6 s and stays for 1.0 s
  EXPECT_EQ(picture->parent(), nullptr);
}

TEST_F(HintsTest, ABombBoxedInByObjectsIsShuffledIntoAMoveTheSwapTakes) {
  // Before, the bomb beside its objects counted as a move: no shuffle came and no swap worked.
  auto boxed = with(with(with(kNoMoves, 3, 3, 'B'), 0, 0, '1'), 7, 7, '2');
  paintBoard(boxed, 'O');
  cellAt(3, 3)->specialType = SpecialKind::ColourBomb;
  GameScene::hintCheck = true;
  advance(0.8 + 1.0 + 0.1);  // the idle end check, then the pause before the shuffle
  EXPECT_EQ(cellAt(3, 3)->type, 12) << "the bomb keeps its cell";
  EXPECT_NE(boardText(8), boxed);
  HintCandy* pair = board->hintPair;
  ASSERT_NE(pair, nullptr);
  EXPECT_TRUE(
      GameScene::swapAllowed(pair->first->row, pair->first->column, pair->second->row, pair->second->column));
}

TEST_F(HintsTest, ABoardNoOrderHelpsGetsNewColoursAndOneNoColouringHelpsIsLost) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    bool lost;
  };
  const Case cases[] = {
      // Three different colours never line up, whatever the order; three of one colour do.
      {"three colours are recoloured into a move",
       with(with(with(kNoMoves, 0, 0, '1'), 0, 1, '2'), 1, 2, '3'), false},
      {"two candies can never make a line", with(with(kNoMoves, 4, 4, '1'), 2, 6, '2'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(openBoard(kOpenLevel), nullptr);
    GameScene::hintCheck = false;
    paintBoard(c.board, 'O');
    ASSERT_EQ(board->hints(), nullptr);
    board->hint_or_shuffle();
    advance(1.1);
    EXPECT_EQ(board->levelRunning, !c.lost);
    EXPECT_EQ(resultLayer(board) != nullptr, c.lost);
    int colours = 0;
    for (int k = 0; k < 64; ++k) colours += GameScene::candy_List[k]->type <= 5;
    EXPECT_EQ(colours, c.lost ? 2 : 3) << "objects stay objects";
    if (c.lost) continue;
    EXPECT_NE(board->hintPair, nullptr);
    advance(1.6);
    EXPECT_TRUE(GameScene::hintCheck);
  }
}

TEST_F(HintsTest, TheSearchLeavesInputTheRefillAndTheMatchListsAloneAndTheHintStillComes) {
  std::vector<std::string> colours;
  for (int r = 7; r >= 0; --r) {
    std::string line;
    for (int c = 0; c < 8; ++c) line += char('1' + (r + 2 * c) % 5);
    colours.push_back(line);
  }
  colours[7] = "11514135";  // one move: (0, 2) with (0, 3)
  paintBoard(colours);
  const auto before = boardText(8);
  Utility::all_CandyMatches.clear();
  HintCandy* pair = board->hints();
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->first, cellAt(0, 2));
  board->hint_or_shuffle();
  EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
  EXPECT_FALSE(Utility::fill_Matrix);
  EXPECT_TRUE(Utility::all_CandyMatches.empty());
  EXPECT_TRUE(board->isBoardAtRest()) << "the hint's wait does not hold the board";

  for (int frame = 0; frame < 60; ++frame) {
    stepFrames(1);
    ASSERT_TRUE(eng::director().eventDispatcher().isEnabled()) << frame;
  }
  EXPECT_EQ(boardText(8), before);
  advance(3.5);
  EXPECT_TRUE(rocking(pair->first));
  EXPECT_TRUE(rocking(pair->second));
}

TEST_F(HintsTest, AnIdleBoardShowsItsHintOnItsOwn) {
  GameScene::hintCheck = true;  // as after the level-start panel or a settled move
  advance(0.8 + 4.0 + 0.5);     // the next idle end check, then the hint's pause
  EXPECT_FALSE(GameScene::hintCheck);
  ASSERT_NE(board->hintPair, nullptr);
  EXPECT_TRUE(rocking(board->hintPair->first));
  EXPECT_TRUE(rocking(board->hintPair->second));
}

}  // namespace

namespace {

// A board layered everywhere: every move wears a layer.
constexpr int kLayeredLevel = 42;

TEST_F(HintsTest, ABoardWhoseMovesAllWearALayerIsHintedNeitherShuffledNorLost) {
  ASSERT_NE(openBoard(kLayeredLevel), nullptr);
  const auto before = boardText(8);
  // A player who waits: past the hint, the pause before a shuffle and the next hint.
  advance(30.0);
  EXPECT_EQ(boardText(8), before) << "not shuffled";
  EXPECT_TRUE(board->levelRunning);
  EXPECT_EQ(resultLayer(board), nullptr);
  ASSERT_NE(board->hintPair, nullptr);
  Candy* first = board->hintPair->first;
  Candy* second = board->hintPair->second;
  EXPECT_TRUE(rocking(first));
  EXPECT_TRUE(rocking(second));
  EXPECT_EQ(GameScene::tile_Array[first->row * 8 + first->column]->value, 2);
  // The hinted swap is taken and wears the layers of its line.
  const int moves = LevelReadFromJson::moves;
  const int dr = second->row - first->row, dc = second->column - first->column;
  const int row = first->row, col = first->column;
  drag(Utility::get_X_and_Y(row, col), Utility::get_X_and_Y(row + dr, col + dc));
  advance(3.0);
  EXPECT_EQ(LevelReadFromJson::moves, moves - 1);
  int worn = 0;
  for (int k = 0; k < 64; ++k) worn += GameScene::tile_Array[k]->value == 1;
  EXPECT_GE(worn, 3);
}

}  // namespace
