// Picking a candy up by a tap or the keyboard: a tap on a neighbour, or an arrow key, makes the
// swap a drag would make; the ring shows only while the board takes a move.
#include <functional>
#include <string>
#include <vector>

#include "BoardSelection.h"
#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/GameTest.h"

namespace {

// Level 50: a full board with ice at (2, 6), a chain at (2, 7), a stone at (4, 6), an object at
// (5, 0) and a hole at (6, 7).
constexpr int kLevel = 50;
constexpr const char* kNoMatch = "res/sound/no_match.wav";
constexpr auto at = &GameScene::candyAt;
using K = eng::KeyCode;

eng::Vec2 cell(int row, int col) { return Utility::get_X_and_Y(row, col); }

void press(K key) {
  eng::headless::input::keyPress(key);
  eng::headless::input::keyRelease(key);
}

class BoardSelectionTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    open();
  }
  // A fresh screen of the level, in the same state every time: the same seed and colours that
  // make no line anywhere (neighbours differ along rows and columns).
  void open() {
    eng::Random::seed(7);
    Controller* screen = openLevel(kLevel);
    ASSERT_NE(screen, nullptr);
    board = screen->gameScene;
    ASSERT_NE(board, nullptr);
    advance(5.0);  // the level-start panel
    ASSERT_TRUE(eng::director().eventDispatcher().isEnabled());
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (at(r, c)->type >= 1 && at(r, c)->type <= 5) at(r, c)->type = (r + 2 * c) % 5 + 1;
    selection = nullptr;
    for (eng::Node* child : screen->children())
      if (auto* marks = dynamic_cast<BoardSelection*>(child)) selection = marks;
    ASSERT_NE(selection, nullptr);
  }
  bool selected(int row, int col) const {
    return selection->hasSelection() && selection->selectedRow() == row && selection->selectedColumn() == col;
  }
  // Keyboard: shows the cursor, walks it to the cell.
  void cursorTo(int row, int col) {
    if (!selection->isCursorShown()) press(K::Enter);
    while (selection->cursorColumn() < col) press(K::RightArrow);
    while (selection->cursorColumn() > col) press(K::LeftArrow);
    while (selection->cursorRow() < row) press(K::UpArrow);
    while (selection->cursorRow() > row) press(K::DownArrow);
  }

  GameScene* board = nullptr;
  BoardSelection* selection = nullptr;
};

// What the player sees once a move has played out.
struct Outcome {
  std::vector<int> types;
  std::vector<SpecialKind> kinds;
  int moves = 0, score = 0, noMatchSounds = 0;
  bool operator==(const Outcome&) const = default;
};

enum class Gesture { Drag, TapTap, Keys };

TEST_F(BoardSelectionTest, TapTapAndKeysMakeTheSwapTheDragMakes) {
  struct Case {
    const char* name;
    int row, col, rowStep, colStep;
    std::function<void()> prepare;
    bool swaps;  // the drag moves pieces
  };
  auto makeSpecial = [](int row, int col, SpecialKind kind) {
    at(row, col)->specialType = kind;
    if (kind == SpecialKind::ColourBomb) at(row, col)->type = 12;
  };
  std::vector<Case> cases{
      {"valid", 4, 2, -1, 0,
       [] {
         at(3, 0)->type = at(3, 1)->type = 1;
         at(4, 2)->type = 1;
       },
       true},
      {"swap-back", 0, 0, 0, 1, [] {}, true},
      {"refused off the edge", 0, 0, 0, -1, [] {}, false},
      {"refused onto a stone", 4, 5, 0, 1, [] {}, false},
      {"two striped candies", 3, 3, 0, 1,
       [=] {
         makeSpecial(3, 3, SpecialKind::RowEliminator), makeSpecial(3, 4, SpecialKind::ColumnEliminator);
       },
       true},
      {"a colour bomb", 3, 3, 0, 1, [=] { makeSpecial(3, 4, SpecialKind::ColourBomb); }, true},
      {"onto a hole", 6, 6, 0, 1, [] {}, false},
      {"onto a hole in the middle", 5, 3, 0, 1, [] { game_testing::paintCell(5, 4, '#'); }, false},
      {"onto ice", 2, 5, 0, 1, [] {}, false},
      {"from a chain", 2, 7, 1, 0, [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Outcome> outcomes;
    for (Gesture gesture : {Gesture::Drag, Gesture::TapTap, Gesture::Keys}) {
      open();
      c.prepare();
      int sounds = backend.audio->count("effect", kNoMatch);
      std::vector<Candy*> before(GameScene::candy_List, GameScene::candy_List + 64);
      eng::Vec2 from = cell(c.row, c.col), to = cell(c.row + c.rowStep, c.col + c.colStep);
      if (gesture == Gesture::Drag) {
        drag(from, from + eng::Vec2(c.colStep * 40.0f, c.rowStep * 40.0f));
      } else if (gesture == Gesture::TapTap) {
        tap(from);
        tap(to);
      } else {
        cursorTo(c.row, c.col);
        press(K::Space);
        press(c.colStep < 0 ? K::A : c.colStep > 0 ? K::D : c.rowStep > 0 ? K::W : K::S);
      }
      // Tapped first, a locked candy is not picked up, so the second tap picks up its neighbour.
      bool locked = GameScene::tile_Array[c.row * 8 + c.col]->value < 0;
      EXPECT_EQ(selection->hasSelection(), gesture == Gesture::TapTap && locked);
      stepFrames(1);
      EXPECT_EQ(std::vector<Candy*>(GameScene::candy_List, GameScene::candy_List + 64) != before ||
                    at(c.row, c.col)->sprite->runningActionCount() > 0,
                c.swaps);
      advance(4.0);  // the swap, the cascade and its refill
      Outcome o;
      for (int k = 0; k < 64; ++k) {
        o.types.push_back(GameScene::candy_List[k]->type);
        o.kinds.push_back(GameScene::candy_List[k]->specialType);
      }
      o.moves = LevelReadFromJson::moves;
      o.score = board->score;
      o.noMatchSounds = backend.audio->count("effect", kNoMatch) - sounds;
      outcomes.push_back(o);
    }
    EXPECT_TRUE(outcomes[1] == outcomes[0]) << "tap, then tap the neighbour";
    EXPECT_TRUE(outcomes[2] == outcomes[0]) << "keyboard";
  }
}

TEST_F(BoardSelectionTest, ATapPicksUpPutsDownOrMovesTheSelection) {
  tap(cell(3, 3));
  EXPECT_TRUE(selected(3, 3));
  tap(cell(3, 3));
  EXPECT_FALSE(selection->hasSelection());

  tap(cell(3, 3));
  tap(cell(3, 5));  // not a neighbour: it becomes the selection
  EXPECT_TRUE(selected(3, 5));
  tap(cell(6, 5));
  tap(cell(6, 7) + eng::Vec2(55, 0));  // off the board
  EXPECT_FALSE(selection->hasSelection());

  // Pieces held in their cells are never picked up; nor is anything without moves left.
  for (auto [row, col] : {std::pair{4, 6}, {2, 6}, {2, 7}, {6, 7}}) {
    tap(cell(row, col));
    EXPECT_FALSE(selection->hasSelection()) << row << ", " << col;
  }
  LevelReadFromJson::moves = 0;
  tap(cell(3, 3));
  EXPECT_FALSE(selection->hasSelection());
}

TEST_F(BoardSelectionTest, ADragAtAnyMomentTakesOverAndClearsTheSelection) {
  tap(cell(0, 0));
  ASSERT_TRUE(selected(0, 0));
  Candy* dragged = at(5, 5);
  drag(cell(5, 5), cell(5, 5) + eng::Vec2(40, 0));  // a swap-back of another candy
  EXPECT_FALSE(selection->hasSelection());
  EXPECT_EQ(GameScene::swapToRow * 8 + GameScene::swapToCol, 5 * 8 + 5);
  advance(0.5);
  EXPECT_EQ(at(5, 5), dragged);
  EXPECT_EQ(at(0, 0)->sprite->position(), cell(0, 0));

  // A refused drag of the picked-up candy itself.
  tap(cell(0, 0));
  drag(cell(0, 0), cell(0, 0) + eng::Vec2(-40, 0));
  EXPECT_FALSE(selection->hasSelection());
  EXPECT_EQ(GameScene::swapToRow * 8 + GameScene::swapToCol, 5 * 8 + 5);
}

TEST_F(BoardSelectionTest, TheRingGoesWithTheHintAndAtTheEndOfTheLevel) {
  tap(cell(3, 3));
  ASSERT_TRUE(selected(3, 3));
  at(3, 0)->type = at(3, 1)->type = 1;
  at(4, 2)->type = 1;  // a move for the hint to find
  advance(10.0);       // idle: the end check searches, and 4 s later the hint rocks
  int rocking = 0;
  for (int k = 0; k < 64; ++k)
    if (MySprite* s = GameScene::candy_List[k]->sprite.get())
      rocking += s->actionByTag(kFirstHintTag) || s->actionByTag(kSecondHintTag);
  EXPECT_EQ(rocking, 2);
  EXPECT_FALSE(selection->hasSelection());

  // A key stops the hint, as a touch does; the candy is picked up again. Then the moves run out.
  press(K::Enter);
  for (int k = 0; k < 64; ++k) {
    if (MySprite* s = GameScene::candy_List[k]->sprite.get()) {
      EXPECT_FALSE(s->actionByTag(kFirstHintTag) || s->actionByTag(kSecondHintTag)) << k;
    }
  }
  press(K::Enter);
  ASSERT_TRUE(selected(3, 3));
  LevelReadFromJson::moves = 0;
  stepFrames(1);
  EXPECT_FALSE(selection->hasSelection());
  advance(2.0);  // the end check opens the fail panel
  EXPECT_FALSE(board->levelRunning);
  EXPECT_FALSE(selection->isCursorShown());
  press(K::Enter);
  EXPECT_FALSE(selection->hasSelection());
}

TEST_F(BoardSelectionTest, TheCursorSkipsHolesAndStopsAtTheEdge) {
  game_testing::paintCell(3, 4, '#');
  game_testing::paintCell(3, 5, '#');
  press(K::RightArrow);  // the first key shows the cursor where it is
  ASSERT_TRUE(selection->isCursorShown());
  EXPECT_EQ(selection->cursorRow() * 8 + selection->cursorColumn(), 3 * 8 + 3);
  press(K::RightArrow);  // over the two holes
  EXPECT_EQ(selection->cursorColumn(), 6);
  press(K::D);
  press(K::D);  // the edge
  EXPECT_EQ(selection->cursorColumn(), 7);
  press(K::W);
  press(K::W);
  press(K::W);
  press(K::W);  // (6, 7) is a hole: from row 5 up to row 7
  EXPECT_EQ(selection->cursorRow() * 8 + selection->cursorColumn(), 7 * 8 + 7);
  press(K::S);
  EXPECT_EQ(selection->cursorRow(), 5);
  press(K::LeftArrow);
  press(K::DownArrow);
  EXPECT_EQ(selection->cursorRow() * 8 + selection->cursorColumn(), 4 * 8 + 6);
}

TEST_F(BoardSelectionTest, EnterPicksUpAndEscapeFirstPutsItDownThenLeaves) {
  int hideCalls = 0;
  host::installTable({{host::kActivityClass, {{"hideAd", {"()V", [&] {
                                                            ++hideCalls;
                                                            return false;
                                                          }}}}}});
  cursorTo(2, 2);
  press(K::Enter);
  EXPECT_TRUE(selected(2, 2));
  press(K::Space);
  EXPECT_FALSE(selection->hasSelection());
  press(K::Enter);
  // A tap elsewhere takes the selection, and the cursor follows it.
  tap(cell(5, 5));
  EXPECT_TRUE(selected(5, 5));
  EXPECT_EQ(selection->cursorRow() * 8 + selection->cursorColumn(), 5 * 8 + 5);

  eng::Scene* level = eng::director().runningScene();
  press(K::Back);
  EXPECT_FALSE(selection->hasSelection());
  EXPECT_EQ(hideCalls, 0);
  stepFrames(40);
  EXPECT_EQ(eng::director().runningScene(), level);
  press(K::Back);
  EXPECT_EQ(hideCalls, 1);
  stepFrames(40);
  EXPECT_NE(dynamic_cast<LevelPageView*>(eng::director().runningScene()->children().front()), nullptr);
}

TEST_F(BoardSelectionTest, WithoutTheMarksPicturesTheKeyboardStillPlays) {
  eng::LogCapture log;
  for (const char* frame : {"select_ring.png", "key_cursor.png"})
    eng::director().spriteFrameCache().addFrame(frame, nullptr);
  open();
  EXPECT_TRUE(log.contains("no frame select_ring.png"));
  EXPECT_TRUE(log.contains("no frame key_cursor.png"));
  at(3, 0)->type = at(3, 1)->type = 1;
  at(4, 2)->type = 1;
  cursorTo(4, 2);
  press(K::Enter);
  EXPECT_TRUE(selected(4, 2));
  press(K::DownArrow);
  EXPECT_EQ(LevelReadFromJson::moves, 19);
}

}  // namespace
