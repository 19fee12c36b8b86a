// Swaps driven by drags on the game screen: the gesture, refusals, the swap-back, the special
// swaps and the back key.
#include <functional>
#include <string>
#include <vector>

#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "TargetSprite.h"
#include "Utility.h"
#include "engine/Log.h"
#include "engine/PageView.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/TransformActions.h"
#include "host/HostBridge.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

// Level 50: a full board with ice at (2, 6), a chain at (2, 7), a stone at (4, 6), an object at
// (5, 0) and a hole at (6, 7); one target of kind 17.
constexpr int kSwapLevel = 50;
constexpr const char* kNoMatch = "res/sound/no_match.wav";

constexpr auto at = &GameScene::candyAt;
eng::Vec2 cell(int row, int col) { return Utility::get_X_and_Y(row, col); }

class SwapTest : public game_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_NE(openBoard(kSwapLevel), nullptr);
    ASSERT_TRUE(eng::director().eventDispatcher().isEnabled());
    ASSERT_EQ(at(5, 0)->type, 6);
    ASSERT_EQ(at(4, 6)->type, -2);
    // Colours that make no line anywhere: neighbours differ along rows and columns.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (at(r, c)->type >= 1 && at(r, c)->type <= 5) at(r, c)->type = (r + 2 * c) % 5 + 1;
    GameScene::swapFromRow = GameScene::swapFromCol = -1;
  }

  int noMatchSounds() const { return backend.audio->count("effect", kNoMatch); }
  /// Lets the board come to rest and take moves again, then gives every candy the colours
  /// that make no line, and no special.
  void calm() {
    for (int frames = 60 * 20; frames > 0 && !board->takesMoves(); --frames) stepFrames(1);
    ASSERT_TRUE(board->takesMoves());
    stepFrames(2);  // the tick hands input back
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        Candy* candy = at(r, c);
        if (!candy->sprite || !((candy->type >= 1 && candy->type <= 5) || candy->type == 12)) continue;
        candy->type = (r + 2 * c) % 5 + 1;
        candy->specialType = SpecialKind::None;
      }
  }
  /// Drags from the centre of a cell by (dx, dy).
  void dragFrom(int row, int col, float dx, float dy) {
    drag(cell(row, col), cell(row, col) + eng::Vec2(dx, dy));
  }
};

TEST_F(SwapTest, ASwapThatMakesALineExchangesTheCandiesAndFlagsTheRemoval) {
  // The tick would remove the line at once; here only the swap is looked at.
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  at(3, 0)->type = 1;
  at(3, 1)->type = 1;
  at(4, 2)->type = 1;
  Candy* touched = at(4, 2);
  Candy* below = at(3, 2);

  dragFrom(4, 2, 0, -40);
  // The board changes at once, and input is off while the pieces slide.
  EXPECT_EQ(at(3, 2), touched);
  EXPECT_EQ(at(4, 2), below);
  EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());
  EXPECT_TRUE(board->isSwapped);
  EXPECT_EQ(board->colorBombColor, 1);
  EXPECT_EQ(std::vector<int>(
                {GameScene::swapToRow, GameScene::swapToCol, GameScene::swapFromRow, GameScene::swapFromCol}),
            std::vector<int>({4, 2, 3, 2}));

  stepFrames(10);  // 0.167 s: the slide is over
  EXPECT_EQ(touched->row, 3);
  EXPECT_EQ(touched->sprite->row, 3);
  EXPECT_EQ(below->row, 4);
  EXPECT_EQ(below->sprite->column, 2);
  EXPECT_EQ(touched->sprite->position(), cell(3, 2));
  EXPECT_EQ(below->sprite->position(), cell(4, 2));
  EXPECT_EQ(noMatchSounds(), 0);
  // The line stays for the removal step; until it is gone the board is not at rest.
  EXPECT_FALSE(board->isBoardAtRest());
  Utility::detectHorz_VertMatches();
  ASSERT_EQ(CandyChain::candyhorizonatallist.size(), 1u);
  EXPECT_EQ(CandyChain::candyhorizonatallist[0].back(), touched);
}

TEST_F(SwapTest, ASwapWithoutALineGoesBackWithItsSound) {
  struct Case {
    const char* name;
    bool sameColour;
    bool sound;
  };
  for (const Case& c : {Case{"different colours", false, true}, Case{"same colour", true, true},
                        Case{"sound off", false, false}}) {
    SCOPED_TRACE(c.name);
    MainPage::soundVolume = c.sound;
    if (c.sameColour) at(0, 1)->type = at(0, 0)->type;
    Candy* left = at(0, 0);
    Candy* right = at(0, 1);
    int sounds = noMatchSounds();

    dragFrom(0, 0, 40, 0);
    EXPECT_EQ(noMatchSounds(), sounds + (c.sound ? 1 : 0));
    EXPECT_EQ(at(0, 0), left);
    EXPECT_FALSE(board->isSwapped);
    stepFrames(9);  // 0.15 s: each sprite stands on the other's cell
    EXPECT_NEAR(left->sprite->position().x, cell(0, 1).x, 0.01);
    EXPECT_NEAR(right->sprite->position().x, cell(0, 0).x, 0.01);
    EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());
    stepFrames(10);  // 0.317 s: back home, input on, selection gone
    EXPECT_EQ(left->sprite->position(), cell(0, 0));
    EXPECT_EQ(right->sprite->position(), cell(0, 1));
    EXPECT_EQ(at(0, 0), left);
    EXPECT_EQ(left->row * 8 + left->column, 0);
    EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
    EXPECT_EQ(GameScene::touchedRow, nullptr);
    EXPECT_FALSE(GameScene::moved);
  }
}

TEST_F(SwapTest, TheDragDecidesTheNeighbourPastThirtyUnitsHorizontalFirst) {
  struct Case {
    float dx, dy;
    int toRow, toCol;  // -1: no swap tried
  };
  for (const Case& c : {Case{-30, 0, -1, -1}, Case{0, 30, -1, -1}, Case{-31, 0, 3, 2}, Case{31, 0, 3, 4},
                        Case{0, 31, 4, 3}, Case{0, -31, 2, 3}, Case{40, 40, 3, 4}, Case{-40, -35, 3, 2}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.dx << ", " << c.dy);
    GameScene::swapFromRow = GameScene::swapFromCol = -1;
    dragFrom(3, 3, c.dx, c.dy);
    EXPECT_EQ(GameScene::swapFromRow, c.toRow);
    EXPECT_EQ(GameScene::swapFromCol, c.toCol);
    advance(0.4);
    // Whatever happened, the sprites are home and the next touch starts afresh.
    EXPECT_EQ(at(3, 3)->sprite->position(), cell(3, 3));
    EXPECT_EQ(GameScene::touchedRow, nullptr);
    EXPECT_FALSE(GameScene::moved);
  }
}

TEST_F(SwapTest, OneTouchMakesOneAttempt) {
  using namespace eng::headless::input;
  touchDown(cell(0, 0));
  touchMove(cell(0, 0) + eng::Vec2(-40, 0));  // off the board: refused
  EXPECT_TRUE(GameScene::moved);
  touchMove(cell(0, 0) + eng::Vec2(0, 40));  // would be a legal swap upwards
  EXPECT_EQ(GameScene::swapFromRow, -1);
  EXPECT_EQ(at(0, 0)->sprite->runningActionCount(), 0u);
  touchUp(cell(0, 0) + eng::Vec2(0, 40));
  EXPECT_FALSE(GameScene::moved);
  EXPECT_EQ(GameScene::touchedRow, nullptr);

  // A fresh touch may swap again.
  dragFrom(0, 0, 0, 40);
  EXPECT_EQ(GameScene::swapFromRow, 1);
}

TEST_F(SwapTest, AnOldSelectionNeverOutlivesItsTouchOrItsSprite) {
  using namespace eng::headless::input;
  // A release lost while input was off: the next touch selects its own candy.
  touchDown(cell(0, 0));
  eng::director().eventDispatcher().setEnabled(false);
  touchUp(cell(0, 0));
  eng::director().eventDispatcher().setEnabled(true);
  dragFrom(3, 3, 40, 0);
  EXPECT_EQ(GameScene::swapToRow * 8 + GameScene::swapToCol, 3 * 8 + 3);
  advance(0.4);

  // A second touch in the frame of a swap finds input already off.
  dragFrom(1, 1, 40, 0);
  dragFrom(5, 5, 40, 0);
  EXPECT_EQ(GameScene::swapToRow * 8 + GameScene::swapToCol, 1 * 8 + 1);
  advance(0.4);

  // The selected candy is taken off the board while the finger is down.
  touchDown(cell(2, 2));
  ASSERT_NE(GameScene::touchedRow, nullptr);
  at(2, 2)->removeSprite();
  stepFrames(1);
  EXPECT_EQ(GameScene::touchedRow, nullptr);
  touchMove(cell(2, 2) + eng::Vec2(40, 0));
  EXPECT_EQ(GameScene::swapToRow * 8 + GameScene::swapToCol, 1 * 8 + 1);
  touchUp(cell(2, 2) + eng::Vec2(40, 0));
}

TEST_F(SwapTest, RefusedSwapsDoNothingAtAll) {
  struct Case {
    const char* name;
    eng::Vec2 from;
    eng::Vec2 by;
    std::function<void()> prepare;
  };
  std::vector<Case> cases{
      {"off the left edge", cell(0, 0), {-40, 0}, [] {}},
      {"off the top edge", cell(7, 3), {0, 40}, [] {}},
      {"onto a hole", cell(6, 6), {40, 0}, [] {}},
      {"onto a stone", cell(4, 5), {40, 0}, [] {}},
      {"from a stone", cell(4, 6), {-40, 0}, [] {}},
      {"onto ice", cell(2, 5), {40, 0}, [] {}},
      {"from a chain", cell(2, 7), {0, 40}, [] {}},
      {"from a hidden row", cell(8, 3), {0, -40}, [] {}},
      {"from below the board", eng::Vec2(240, 60), {0, 40}, [] {}},
      {"a colour bomb onto an object",
       cell(5, 1),
       {-40, 0},
       [] {
         at(5, 1)->type = 12;
         at(5, 1)->specialType = SpecialKind::ColourBomb;
       }},
      {"no moves left", cell(0, 0), {40, 0}, [] { LevelReadFromJson::moves = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    std::vector<Candy*> before(GameScene::candy_List, GameScene::candy_List + 64);
    drag(c.from, c.from + c.by);
    EXPECT_EQ(GameScene::swapFromRow, -1);
    EXPECT_EQ(std::vector<Candy*>(GameScene::candy_List, GameScene::candy_List + 64), before);
    EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
    EXPECT_EQ(noMatchSounds(), 0);
    EXPECT_EQ(GameScene::touchedRow, nullptr);
    EXPECT_FALSE(board->isSwapped);
  }
}

TEST_F(SwapTest, ATouchStopsTheHintAndNothingElse) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    MySprite* hinted = at(2, 2)->sprite.get();
    auto* wobble = eng::RepeatForever::create(eng::RotateBy::create(0.5, 30));
    wobble->setTag(200);
    hinted->runAction(wobble);
    hinted->setScale(1.3f);
    // The hint's pending search, and a flying icon: neither holds the board, so input is on.
    eng::Action* pending = eng::DelayTime::create(10);
    pending->setTag(kFirstHintTag);
    GameScene::gamePlayLayer->runAction(pending);
    MySprite* flying = at(5, 5)->sprite.get();
    eng::Action* flight = eng::DelayTime::create(10);
    flight->setTag(kNonBlockingActionTag);
    flying->runAction(flight);
    GameScene::hintcounter = 17;
    GameScene::hintCheck = false;
    advance(0.1);
    ASSERT_TRUE(eng::director().eventDispatcher().isEnabled());

    tap(eng::Vec2(240, 60));
    EXPECT_EQ(hinted->runningActionCount(), 0u);
    EXPECT_EQ(hinted->rotation(), 0);
    EXPECT_EQ(hinted->scaleX(), 1);
    EXPECT_EQ(GameScene::hintcounter, 0);
    EXPECT_TRUE(GameScene::hintCheck);
    EXPECT_EQ(GameScene::gamePlayLayer->actionByTag(kFirstHintTag), nullptr);
    EXPECT_EQ(flying->runningActionCount(), 1u);
    flying->stopAllActions();
  }
}

class SwapSpecialsTest : public SwapTest {
 protected:
  // `code` as in the simulator's "special" field.
  void makeSpecial(int row, int col, int code) {
    at(row, col)->specialType = static_cast<SpecialKind>(code);
    if (code == codeOf(SpecialKind::ColourBomb)) at(row, col)->type = kColourBombType;
  }
  SpecialTargetSprite* counter() const { return board->targetSprites[0]; }
  // The combinations clear what they reach; fresh pieces stand in for the cleared ones, and
  // input comes back as after the falls (which need the tick).
  void restoreSwapArea() {
    for (int r = 2; r <= 4; ++r)
      for (int c = 2; c <= 5; ++c)
        if (!at(r, c)->sprite) game_testing::paintCell(r, c, char('1' + (r + 2 * c) % 5));
    eng::director().eventDispatcher().setEnabled(true);
  }
};

TEST_F(SwapSpecialsTest, TwoSpecialsCountTheirCombinationAfterTheSwap) {
  struct Case {
    int touchedKind, neighbourKind, code;  // code 0: no combination counted
  };
  for (const Case& c : {Case{1, 2, 17}, Case{2, 2, 17}, Case{3, 1, 18}, Case{2, 3, 18}, Case{4, 1, 19},
                        Case{3, 3, 20}, Case{3, 4, 21}, Case{4, 4, 22}, Case{4, 0, 0}, Case{0, 4, 0}}) {
    SCOPED_TRACE(testing::Message() << c.touchedKind << " with " << c.neighbourKind);
    calm();  // the earlier combination has played out and the board has refilled
    ASSERT_NE(counter(), nullptr);
    counter()->targetKind = targetKindAt((c.code == 0 ? 17 : c.code) - 1);
    counter()->remaining = 5;
    makeSpecial(3, 3, c.touchedKind);
    makeSpecial(3, 4, c.neighbourKind);
    Candy* touched = at(3, 3);
    Utility::fill_Matrix = false;

    dragFrom(3, 3, 40, 0);
    EXPECT_FALSE(board->isSwapped);
    EXPECT_EQ(noMatchSounds(), 0);
    stepFrames(10);  // 0.167 s: the combination has fired on the swapped pieces
    EXPECT_EQ(at(3, 4), touched);
    EXPECT_EQ(touched->column, 4);
    EXPECT_EQ(counter()->remaining, c.code == 0 ? 5 : 4);
  }
}

TEST_F(SwapSpecialsTest, AColourBombTakesThePartnersColour) {
  for (bool bombTouched : {true, false}) {
    SCOPED_TRACE(bombTouched ? "bomb touched" : "bomb as neighbour");
    calm();
    at(3, 3)->type = 2;
    at(3, 4)->type = 5;
    at(3, 3)->specialType = at(3, 4)->specialType = SpecialKind::None;
    makeSpecial(3, bombTouched ? 3 : 4, 4);
    board->colorBombColor = 0;
    dragFrom(3, 3, 40, 0);
    EXPECT_EQ(board->colorBombColor, 0);  // not before the swap has started
    stepFrames(10);
    EXPECT_EQ(board->colorBombColor, bombTouched ? 5 : 2);
  }
}

TEST_F(SwapSpecialsTest, StripedPairsAndDoubleBlastsRaiseTheRefillFlag) {
  // Without the tick nothing starts gravity and takes the flag down again.
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  for (auto [touchedKind, neighbourKind] : {std::pair{1, 1}, {3, 3}}) {
    advance(1.0);  // the earlier effects let the board fall by then
    restoreSwapArea();
    makeSpecial(3, 3, touchedKind);
    makeSpecial(3, 4, neighbourKind);
    Utility::fill_Matrix = false;
    dragFrom(3, 3, 40, 0);
    stepFrames(8);
    EXPECT_FALSE(Utility::fill_Matrix);
    stepFrames(2);
    EXPECT_TRUE(Utility::fill_Matrix);
  }
}

TEST_F(SwapSpecialsTest, ABlastWithAStripeGathersTheSquareAtTheTouchedCell) {
  // Without the tick nothing starts gravity and takes the flag down again.
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  makeSpecial(6, 1, 3);
  makeSpecial(5, 1, 2);
  Utility::fill_Matrix = false;
  Candy* blast = at(6, 1);
  Candy* centre = at(5, 1);  // the striped candy comes up to the touched cell
  Candy* object = at(5, 0);
  Candy* corner = at(7, 2);
  dragFrom(6, 1, 0, -40);
  stepFrames(10);
  EXPECT_EQ(at(6, 1), centre);
  EXPECT_EQ(centre->sprite->localZOrder(), 200);

  advance(1.0);
  // Gathered at the centre, they went with its three rows and three columns.
  EXPECT_FALSE(corner->sprite);
  EXPECT_FALSE(blast->sprite);
  EXPECT_FALSE(centre->sprite);
  // Objects stay where they are.
  EXPECT_EQ(object->sprite->position(), cell(5, 0));
  EXPECT_TRUE(Utility::fill_Matrix);
}

TEST_F(SwapTest, BackKeyAsksTheHostToHideItsAdThenOpensTheLevelGrid) {
  int hideCalls = 0;
  eng::Scene* level = eng::director().runningScene();
  eng::headless::input::keyRelease(eng::KeyCode::Back);  // no host method: nothing more happens
  stepFrames(40);
  EXPECT_EQ(eng::director().runningScene(), level);
  host::installTable({{host::kActivityClass, {{"hideAd", {"()V", [&] {
                                                            ++hideCalls;
                                                            return false;
                                                          }}}}}});
  eng::headless::input::keyRelease(eng::KeyCode::Enter);
  stepFrames(40);
  EXPECT_EQ(hideCalls, 0);
  EXPECT_EQ(eng::director().runningScene(), level);
  LevelReadFromJson::drawing_Gap = 2;
  eng::headless::input::keyRelease(eng::KeyCode::Back);
  EXPECT_EQ(hideCalls, 1);
  EXPECT_EQ(host::heldClassReferences(), 0);
  // The grid is laid out on the unshifted board.
  EXPECT_EQ(LevelReadFromJson::drawing_Gap, 0);
  stepFrames(40);
  eng::Node* grid = eng::director().runningScene()->children().front();
  ASSERT_NE(dynamic_cast<LevelPageView*>(grid), nullptr);
  // Before, the grid was built while the shift still held: every button stood 55 units right.
  auto* pages = dynamic_cast<eng::PageView*>(grid->children().front());
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->page(0)->children().front()->position(),
            Utility::get_X_and_Y(8, 0) + eng::Vec2(0.06f * 480, 0));
}

}  // namespace
