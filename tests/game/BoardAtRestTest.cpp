// The board at rest and the level over, probed the way a player meets them: touches at every
// awkward moment, drags during a cascade and behind the panels, the last move at every timing.
#include <string>
#include <tuple>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "host/HostBridge.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::cellAt;

// Level 90 with one target, turned into objects here.
constexpr int kTargetLevel = 91;

// Rows 0 to 2 (top line first) over colours that make no line. Raising (1, 0) into row 0 makes
// 1-1-1 there; the fall then makes 2-2-2 in row 0 by itself: a cascade of two steps.
const std::vector<std::string> kCascade = {"34534141", "12245353", "51123535"};
// The same move starts four steps here: 1-1-1, then 2-2-2 under 1-1-1, then 5-5-5, then 4-4-4,
// worth 81, 162, 81 and 81 points.
const std::vector<std::string> kLongCascade = {"31134141", "12215353", "51123535"};
// Rows 0 to 3: swapping (0, 3) with (0, 4) makes 2-2-2 up column 3, under an object that then
// falls three cells into the bottom row and is collected there.
const std::vector<std::string> kObjectOverLine = {"534O3543", "34525354", "45324135", "34512341"};

eng::Vec2 cell(int row, int col) { return Utility::get_X_and_Y(row, col); }
// Below the board: a touch there selects nothing.
const eng::Vec2 kBesideTheBoard{240, 60};

bool inputOn() { return eng::director().eventDispatcher().isEnabled(); }

int emptyVisibleCells() {
  int n = 0;
  for (int k = 0; k < kVisibleCells; ++k)
    n += GameScene::tile_Array[k]->value != 0 && GameScene::candy_List[k]->type == kEmptyCell;
  return n;
}

class BoardAtRestTest : public game_testing::BoardTest {
 protected:
  /// The level past its start panel with `lowRows` painted over the lowest rows of a board
  /// without lines; the spawn rows are empty, so the refill draws new candies as in play.
  GameScene* open(int level, const std::vector<std::string>& lowRows) {
    if (!openBoard(level)) return nullptr;
    std::vector<std::string> rows;
    for (int r = 7; r >= 0; --r) {
      std::string line;
      for (int c = 0; c < 8; ++c) line += char('1' + (r + 2 * c) % 5);
      rows.push_back(line);
    }
    for (size_t i = 0; i < lowRows.size(); ++i) rows[8 - lowRows.size() + i] = lowRows[i];
    game_testing::paintBoard(rows, '-');
    GameScene::hintCheck = false;
    stepFrames(2);  // the refill of the spawn rows; the tick hands input back
    return board;
  }
  /// A touch reaching the board whatever the board is doing, as one did before input followed
  /// the board's rest.
  void touchGetsThrough(eng::Vec2 at) {
    eng::director().eventDispatcher().setEnabled(true);
    tap(at);
  }
  void untilOver(double seconds) {
    for (int frames = int(seconds * 60); frames > 0 && !board->isLevelOver(); --frames) stepFrames(1);
  }
  /// Steps until a result panel has flown in and input is back for it, at most `seconds`.
  bool untilPanelReady(double seconds) {
    for (int frames = int(seconds * 60); frames > 0; --frames) {
      stepFrames(1);
      if (board->isLevelOver() && inputOn() && panels() > 0) return true;
    }
    return false;
  }
  int panels() const {
    int n = 0;
    for (eng::Node* child : board->gamePlayPanels->panelLayer->children())
      n += child->childByName("targetwinpanel") != nullptr;
    return n;
  }
  bool failPanelShown() const {
    for (eng::Node* child : board->gamePlayPanels->panelLayer->children())
      if (child->childByName("levelfail")) return true;
    return false;
  }
  /// The target of level 91 becomes one object of kind 6 still to collect.
  void oneObjectToCollect() {
    SpecialTargetSprite* slot = board->targetSprites[0];
    ASSERT_NE(slot, nullptr);
    slot->targetKind = TargetKind::Object6;
    slot->remaining = 1;
  }
};

TEST_F(BoardAtRestTest, ATouchDuringAnyPendingStepOfTheBoardCancelsNothing) {
  // Before, a touch stopped every action of the play layer: the refill, gravity's wait for the
  // collection, the collection's own refill and a special swap's hold were lost with it.
  struct Case {
    const char* when;
    double touchAt;  // seconds after the move
    double checkAt;
  };
  const Case lines[] = {
      {"the refill's wait after a line", 0.25, 0.75},
      {"the falls", 0.55, 0.75},
  };
  for (const Case& c : lines) {
    SCOPED_TRACE(c.when);
    ASSERT_NE(open(kShortLevel, kCascade), nullptr);
    drag(cell(1, 0), cell(0, 0));
    advance(c.touchAt);
    touchGetsThrough(kBesideTheBoard);
    advance(c.checkAt - c.touchAt);
    EXPECT_EQ(emptyVisibleCells(), 0) << "holes left open";
  }

  const Case objects[] = {
      // The object lands by 1.0 s, is collected at 1.5 s, and its cell refills at 2.5 s.
      {"gravity's wait for the collection", 1.2, 1.55},
      {"the collection's refill", 2.0, 2.55},
  };
  for (const Case& c : objects) {
    SCOPED_TRACE(c.when);
    ASSERT_NE(open(kTargetLevel, kObjectOverLine), nullptr);
    ASSERT_NO_FATAL_FAILURE(oneObjectToCollect());
    drag(cell(0, 3), cell(0, 4));
    advance(c.touchAt);
    touchGetsThrough(kBesideTheBoard);
    advance(c.checkAt - c.touchAt);
    EXPECT_EQ(board->targetSprites[0]->remaining, 0) << "the object was not collected";
    if (c.checkAt > 2.5) {
      EXPECT_EQ(emptyVisibleCells(), 0) << "the collected object's cell stayed empty";
    }
  }

  SCOPED_TRACE("a special swap's hold");
  ASSERT_NE(open(kShortLevel, {}), nullptr);
  cellAt(3, 3)->specialType = SpecialKind::RowEliminator;
  cellAt(3, 4)->specialType = SpecialKind::RowEliminator;
  drag(cell(3, 3), cell(3, 3) + eng::Vec2(40, 0));
  stepFrames(3);
  touchGetsThrough(kBesideTheBoard);
  advance(0.2);
  for (int col = 0; col < 8; ++col)
    EXPECT_EQ(cellAt(3, col)->specialType, SpecialKind::None) << "the row was not cleared";
  advance(3.0);
  EXPECT_EQ(emptyVisibleCells(), 0);
}

TEST_F(BoardAtRestTest, CellsLeftEmptyWhenTheSpawnRowsRanDryAreFilledOnceTheyAreRefilled) {
  // A pass that feeds a column and its neighbours can take all eight spawn candies of the
  // column; before, the cells under it stayed empty with input on until the next line.
  std::vector<std::string> rows;
  for (int r = 7; r >= 0; --r) {
    std::string line;
    for (int c = 0; c < 8; ++c) line += c == 1 && r >= 5 ? '-' : char('1' + (r + 2 * c) % 5);
    rows.push_back(line);
  }
  ASSERT_NE(open(kShortLevel, rows), nullptr);
  EXPECT_FALSE(board->takesMoves()) << "a board with cells to fill is not at rest";
  for (int frames = 0; frames < 60 * 5 && !board->takesMoves(); ++frames) stepFrames(1);
  EXPECT_TRUE(board->takesMoves());
  EXPECT_EQ(emptyVisibleCells(), 0);
}

TEST_F(BoardAtRestTest, ADragDuringACascadeIsNotTaken) {
  // Before, gravity's settle came after the next line was found and gave input back mid-cascade.
  ASSERT_NE(open(kShortLevel, kCascade), nullptr);
  const int score = board->score;
  drag(cell(1, 0), cell(0, 0));
  const int moves = LevelReadFromJson::moves;
  int frames = 0;
  for (; frames < 60 * 6 && !board->takesMoves(); ++frames) {
    if (inputOn()) {
      EXPECT_TRUE(board->isBoardAtRest()) << "input on mid-cascade, frame " << frames;
    }
    // A drag on a candy that is still falling, every frame.
    drag(cell(2, 1), cell(2, 2));
    ASSERT_EQ(LevelReadFromJson::moves, moves) << "a drag was taken mid-cascade, frame " << frames;
    stepFrames(1);
  }
  EXPECT_GE(board->score, score + 2 * 81) << "the cascade played both of its lines";
  stepFrames(2);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(emptyVisibleCells(), 0);
  EXPECT_FALSE(Utility::hasLine());
}

TEST_F(BoardAtRestTest, ASwipeRightAfterTheEndCheckIsTaken) {
  // Before, the hint search's trial lines took input away for 0.35 s after every end check.
  for (int wait = 0; wait <= 18; wait += 3) {
    SCOPED_TRACE(testing::Message() << wait << " frames after the end check");
    ASSERT_NE(open(kShortLevel, kCascade), nullptr);
    GameScene::hintCheck = true;
    for (int frames = 0; frames < 120 && GameScene::hintCheck; ++frames) stepFrames(1);
    ASSERT_FALSE(GameScene::hintCheck) << "the end check never ran";
    ASSERT_NE(board->hintPair, nullptr);
    stepFrames(wait);
    const int moves = LevelReadFromJson::moves;
    drag(cell(1, 0), cell(0, 0));
    EXPECT_EQ(LevelReadFromJson::moves, moves - 1);
  }
}

// The last move, made at 40 moments after the board has come to rest, in four groups for speed.
class BoardAtRestLastMoveTest : public BoardAtRestTest,
                                public testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(BoardAtRestLastMoveTest, WinsWheneverItIsMade) {
  // Before, the end check counted the pauses inside the last move's cascade and collection as
  // idle, and lost the level before the cascade had scored or the object had been counted.
  const auto [object, group] = GetParam();
  for (int timing = group * 10; timing < group * 10 + 10; ++timing) {
    SCOPED_TRACE(testing::Message() << timing << " ticks counted when the finger comes");
    ASSERT_NE(open(object ? kTargetLevel : kShortLevel, object ? kObjectOverLine : kLongCascade), nullptr);
    if (object) {
      ASSERT_NO_FATAL_FAILURE(oneObjectToCollect());
      board->score = LevelReadFromJson::target;
    } else {
      board->score = LevelReadFromJson::target - 325;  // only the cascade's fourth line reaches it
    }
    LevelReadFromJson::moves = 1;
    stepFrames(timing);  // the finger comes at any point of the tick's rhythm and the idle count
    if (object) {
      drag(cell(0, 3), cell(0, 4));
    } else {
      drag(cell(1, 0), cell(0, 0));
    }
    ASSERT_EQ(LevelReadFromJson::moves, 0);
    untilOver(10.0);
    ASSERT_TRUE(board->isLevelOver());
    EXPECT_TRUE(board->bonusRunning) << "lost at " << board->score;
    EXPECT_FALSE(failPanelShown());
  }
}

INSTANTIATE_TEST_SUITE_P(ScoreAndObject, BoardAtRestLastMoveTest,
                         testing::Combine(testing::Bool(), testing::Range(0, 4)),
                         [](const testing::TestParamInfo<std::tuple<bool, int>>& p) {
                           return std::string(std::get<0>(p.param) ? "LastObject" : "ScoreByCascade") +
                                  std::to_string(std::get<1>(p.param));
                         });

TEST_F(BoardAtRestTest, BehindEachPanelTheBoardIsFrozenAndTheBackKeyAnswers) {
  // Before, a drag behind the fail panel of a bomb, or behind a win panel with moves left,
  // played a cascade that took input away for good: the buttons and the back key went dead.
  struct Case {
    const char* what;
    int moves;
    bool won, bomb;
  };
  const Case cases[] = {
      {"the win panel", 2, true, false},
      {"the fail panel, out of moves", 0, false, false},
      {"the fail panel of a bomb", 5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(open(kShortLevel, kCascade), nullptr);
    LevelReadFromJson::moves = c.moves;
    if (c.won) board->score = LevelReadFromJson::target;
    if (c.bomb) {
      GameScene::tile_Array[6 * 8 + 6]->value = kBombTile;
      board->bombAndSpecial();
      ASSERT_NE(cellAt(6, 6)->bombLabel, nullptr);
      cellAt(6, 6)->bombLabel->setString("1");
      drag(cell(1, 0), cell(0, 0));
    }
    ASSERT_TRUE(untilPanelReady(30.0));
    // The win's bonus may leave moves on the counter; none of them can be played.
    LevelReadFromJson::moves = std::max(LevelReadFromJson::moves, 1);
    const int moves = LevelReadFromJson::moves;
    std::vector<Candy*> before(GameScene::candy_List, GameScene::candy_List + kVisibleCells);
    // Column 4 runs between the panel's two buttons, which would leave the screen.
    for (int row = 0; row < 8; ++row) drag(cell(row, 4), cell(row, 4) + eng::Vec2(0, 40));
    advance(3.0);
    EXPECT_EQ(LevelReadFromJson::moves, moves);
    EXPECT_EQ(std::vector<Candy*>(GameScene::candy_List, GameScene::candy_List + kVisibleCells), before);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(panels(), 1);

    int hidden = 0;
    host::installTable({{host::kActivityClass, {{"hideAd", {"()V", [&] { return ++hidden, false; }}}}}});
    eng::headless::input::keyRelease(eng::KeyCode::Back);
    EXPECT_EQ(hidden, 1);
    advance(1.0);
    ASSERT_FALSE(eng::director().runningScene()->children().empty());
    EXPECT_NE(dynamic_cast<LevelPageView*>(eng::director().runningScene()->children().front()), nullptr);
    host::installTable({});
  }
}

TEST_F(BoardAtRestTest, AKindLeftOnAnEmptiedCellDoesNotHoldTheBonusForEver) {
  // Before, the bonus fired a special on a cell without a piece every 2 s, and the win panel
  // never came.
  ASSERT_NE(open(kShortLevel, {}), nullptr);
  cellAt(2, 2)->specialType = SpecialKind::RowEliminator;
  cellAt(2, 2)->type = kEmptyCell;
  cellAt(2, 2)->removeSprite();
  LevelReadFromJson::moves = 0;
  board->score = LevelReadFromJson::target;
  EXPECT_TRUE(untilPanelReady(20.0)) << "the win panel never came";
  EXPECT_TRUE(board->winPanelReady);
}

}  // namespace
