// Every screen whole on the phone shapes of today and on tablets and landscape windows, laid out
// again when the screen changes size, and the on-screen ways back: the map's and the grid's
// back buttons and the game's pause panel.
#include <string>
#include <vector>

#include "BoardSelection.h"
#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "CornerButton.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "IslandPageView.h"
#include "LevelPageView.h"
#include "Loading.h"
#include "MainPage.h"
#include "PausePanel.h"
#include "Utility.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/PageView.h"
#include "host/HostBridge.h"
#include "tests/game/GameTest.h"

namespace {

constexpr int kOpenLevel = 90;  // an open board, 10 moves, 500 points to reach

// Frames in pixels: the common phones at density 3, a 16:9 phone, a tablet, a landscape window.
const eng::Size kShapes[] = {{1080, 2400}, {1170, 2532}, {1236, 2745}, {1080, 1920},
                             {768, 1024},  {1280, 720},  {480, 800}};

// The edges of a node in world coordinates, with y growing upward.
struct Box {
  float left, bottom, right, top;
};

// Takes two opposite corners of the node through its parents' transforms. The minimum and maximum
// keep left below right even when a negative scale mirrors the node. Two corners are enough only
// for nodes that are unturned or turned by quarter turns.
Box worldBox(eng::Node* node) {
  eng::Size s = node->contentSize();
  eng::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The middle of the box, wherever the node's anchor point lies, so a tap there lands on the
// button.
eng::Vec2 centreOf(eng::Node* node) {
  Box b = worldBox(node);
  return {(b.left + b.right) / 2, (b.bottom + b.top) / 2};
}

::testing::AssertionResult onScreen(eng::Node* node, const std::string& what) {
  // A missing node becomes a named test failure here, before worldBox() would use the pointer.
  if (!node) return ::testing::AssertionFailure() << what << " is missing";
  Box b = worldBox(node);
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  // Allows for rounding in the layout: with the visible area starting at 0, a left edge at -0.4
  // passes and one at -0.6 fails.
  const float slack = 0.5f;
  if (b.left >= o.x - slack && b.bottom >= o.y - slack && b.right <= o.x + s.width + slack &&
      b.top <= o.y + s.height + slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << " at [" << b.left << ", " << b.bottom << " - " << b.right << ", " << b.top
         << "] leaves the visible area [" << o.y << " - " << o.y + s.height << "]";
}

// The buttons of a page view's page shown now, and the screen's own buttons.
std::vector<eng::Button*> buttonsShown(eng::Node* screen) {
  // Walks the tree with a stack, so the child added last is visited first and the result does not
  // follow the places on screen. Tests take front() as the pause button, which holds only while no
  // later child of the game screen brings a button of its own. The screen must not be null.
  std::vector<eng::Button*> out;
  std::vector<eng::Node*> pending{screen};
  while (!pending.empty()) {
    eng::Node* node = pending.back();
    pending.pop_back();
    // Only the current page is followed. The other pages lie beside the screen, and their buttons
    // would fail the onScreen() checks.
    if (auto* pages = dynamic_cast<eng::PageView*>(node)) {
      pending.push_back(pages->page(size_t(pages->currentPageIndex())));
      continue;
    }
    if (auto* button = dynamic_cast<eng::Button*>(node)) out.push_back(button);
    pending.insert(pending.end(), node->children().begin(), node->children().end());
  }
  return out;
}

class ScreenShapesTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::director().store().clear();
    IslandPageView::levelNumberOpenValue = 0;
    // 48 is the last level of the three grid pages, at 16 levels to a page.
    IslandPageView::unlockLevelNumber = 48;
    host::installTable({{host::kActivityClass, {{"hideAd", {"()V", [] { return false; }}}}}});
  }
  // Gives null while no scene runs, during a transition, or when the scene's first child is
  // another kind of screen. A non-null result after a tap therefore also shows that the change of
  // screen has finished.
  template <class Screen>
  Screen* shown() const {
    eng::Scene* scene = eng::director().runningScene();
    return scene && !eng::director().isInTransition() ? dynamic_cast<Screen*>(scene->children().front())
                                                      : nullptr;
  }
  // The first scene has to be started with runWithScene(); later ones replace the running scene,
  // and the one frame stepped lets that change take place.
  void show(eng::Scene* scene) {
    if (!eng::director().runningScene()) return eng::director().runWithScene(scene);
    eng::director().replaceScene(scene);
    stepFrames(1);
  }
  /// The game screen of the open fixture level past its level-start panel.
  Controller* openGame(int level = kOpenLevel) {
    Controller* screen = openLevel(level);
    if (!screen || !screen->gameScene) return nullptr;
    advance(5.5);
    return screen;
  }
  // ASSERT macros return from the function they stand in, so it must return void. A failed one
  // ends only this helper, and the calling test goes on.
  static void expectGameWhole(Controller* screen) {
    GameScene* board = screen->gameScene;
    // The corners of the 8 by 8 board: 0 and 7 end row 0, 56 and 63 end row 7. With these on
    // screen, the cells between them are too.
    for (int k : {0, 7, 56, 63}) {
      Candy* candy = GameScene::candy_List[k];
      ASSERT_TRUE(candy && candy->sprite);
      EXPECT_TRUE(onScreen(candy->sprite.get(), "corner candy " + std::to_string(k)));
      // Index 56 is row 7, column 0. The sprite must stand exactly where the current layout puts
      // its cell, which would fail if a resize moved the grid but not the candies.
      EXPECT_EQ(candy->sprite->position(), Utility::get_X_and_Y(k / 8, k % 8));
    }
    EXPECT_TRUE(onScreen(board->movesLabel, "moves"));
    EXPECT_TRUE(onScreen(board->scoreLabel, "score"));
    // The head-up display's numbers stay above the board, the pause button below it.
    const float boardTop = Utility::get_X_and_Y(7, 0).y + 27.5f;
    // Row 0 is the bottom row and row 7 the top one, so the lower limit comes from row 0.
    const float boardBottom = Utility::get_X_and_Y(0, 0).y - 27.5f;
    EXPECT_GT(worldBox(board->movesLabel).bottom, boardTop);
    auto buttons = buttonsShown(screen);
    ASSERT_FALSE(buttons.empty());
    EXPECT_TRUE(onScreen(buttons.front(), "pause"));
    EXPECT_LE(worldBox(buttons.front()).top, boardBottom);
  }
};

TEST_F(ScreenShapesTest, TheGameShowsItsCornersItsCountersAndItsPauseButtonOnEveryShape) {
  for (eng::Size frame : kShapes) {
    SCOPED_TRACE(testing::Message() << frame.width << " x " << frame.height);
    eng::director().setFrameSize(frame);
    // Opened after the frame size is set, so the screen is laid out for this shape from the start
    // and not by a resize.
    Controller* screen = openGame();
    ASSERT_NE(screen, nullptr);
    expectGameWhole(screen);
    // A tall screen keeps the display at its distance from the top edge.
    eng::Vec2 o = eng::director().visibleOrigin();
    eng::Size s = eng::director().visibleSize();
    if (s.height >= 800) {
      // 800 * (1 - 0.89) is 88, so the moves label sits 88 units below the top edge however tall
      // the screen is.
      EXPECT_NEAR(o.y + s.height - screen->gameScene->movesLabel->position().y, 800 * (1 - 0.89f), 0.01);
    }
    // Backgrounds cover the whole screen.
    Box back = worldBox(screen->childByName("background"));
    EXPECT_LE(back.bottom, o.y + 0.01f);
    EXPECT_GE(back.top, o.y + s.height - 0.01f);
    // Ends the scene so that the next shape begins with a new screen.
    eng::director().endScenes();
  }
}

TEST_F(ScreenShapesTest, EveryGridMapMenuAndLoadingButtonIsWholeOnEveryShape) {
  for (eng::Size frame : kShapes) {
    SCOPED_TRACE(testing::Message() << frame.width << " x " << frame.height);
    eng::director().setFrameSize(frame);
    for (int page = 0; page < 3; ++page) {
      show(LevelPageView::createScene());
      auto* grid = shown<LevelPageView>();
      ASSERT_NE(grid, nullptr);
      // The page view has to be the grid's first child. The page is switched before the buttons
      // are collected, because buttonsShown() follows the current page only.
      dynamic_cast<eng::PageView*>(grid->children().front())->setCurrentPageIndex(page);
      auto buttons = buttonsShown(grid);
      EXPECT_EQ(buttons.size(), 17u);  // 16 levels and the back button
      for (eng::Button* b : buttons) EXPECT_TRUE(onScreen(b, "grid button"));
    }
    show(IslandPageView::createScene());
    for (eng::Button* b : buttonsShown(shown<IslandPageView>())) EXPECT_TRUE(onScreen(b, "map button"));
    // The loading screen's picture covers the screen and its bar shows whole.
    show(Loading::createScene());
    auto* loading = shown<Loading>();
    ASSERT_NE(loading, nullptr);
    Box picture = worldBox(loading->childByName("background"));
    eng::Vec2 o = eng::director().visibleOrigin();
    EXPECT_LE(picture.bottom, o.y + 0.01f);
    EXPECT_GE(picture.top, o.y + eng::director().visibleSize().height - 0.01f);
    EXPECT_TRUE(onScreen(loading->loadingBar, "loading bar"));
    host::HostTable pages;  // rate and more show only with a page behind them
    for (const char* name : {"rateMe", "privacyPolicy", "str"})
      pages[host::kActivityClass][name] = {"()V", [] { return false; }};
    // Installed before the menu is created, since the four buttons expected below include those
    // that depend on the table.
    host::installTable(pages);
    show(MainPage::createScene());
    auto menu = buttonsShown(shown<MainPage>());
    EXPECT_EQ(menu.size(), 4u);
    for (eng::Button* b : menu) EXPECT_TRUE(onScreen(b, "menu button"));
    eng::director().endScenes();
  }
}

TEST_F(ScreenShapesTest, AResizedScreenLaysItselfOutAgainAndPlaysOn) {
  eng::director().setFrameSize({1170, 2532});
  Controller* screen = openGame(1);  // the guided level: its swap is known
  ASSERT_NE(screen, nullptr);
  GameScene* board = screen->gameScene;
  // The last size in the loop equals the first, so the label must return to exactly this position.
  // An offset added at each resize would show up here.
  eng::Vec2 movesAtFirst = board->movesLabel->position();
  for (eng::Size frame : {eng::Size{560, 600}, eng::Size{1280, 720}, eng::Size{1170, 2532}}) {
    SCOPED_TRACE(testing::Message() << frame.width << " x " << frame.height);
    eng::director().setFrameSize(frame);
    // No frame is stepped after the resize, so setFrameSize() itself must have laid the screen out
    // again.
    expectGameWhole(screen);
  }
  EXPECT_EQ(board->movesLabel->position(), movesAtFirst);
  std::string moves = board->movesLabel->string();
  // Swaps the candies of rows 2 and 3 in column 1. The move is counted only if touches are matched
  // to cells by the new layout.
  drag(Utility::get_X_and_Y(2, 1), Utility::get_X_and_Y(3, 1));
  advance(3);
  EXPECT_EQ(std::stoi(board->movesLabel->string()), std::stoi(moves) - 1);

  // The grid and the menu, resized while they show.
  show(LevelPageView::createScene());
  // Lets the scene change finish, because shown() gives null during a transition.
  advance(1);
  eng::director().setFrameSize({560, 600});
  for (eng::Button* b : buttonsShown(shown<LevelPageView>())) EXPECT_TRUE(onScreen(b, "grid button"));
  show(MainPage::createScene());
  advance(1);
  // Two changes in a row with no frame between them: the second must not build on a layout left
  // half done by the first.
  eng::director().setFrameSize({1080, 2400});
  eng::director().setFrameSize({560, 600});
  for (eng::Button* b : buttonsShown(shown<MainPage>())) EXPECT_TRUE(onScreen(b, "menu button"));
}

// Level 1's guide arrows move for ever: they show the screen standing still.
TEST_F(ScreenShapesTest, PauseStopsTheScreenAndTakesNoMoveUntilResumed) {
  Controller* screen = openGame(1);
  ASSERT_NE(screen, nullptr);
  GameScene* board = screen->gameScene;
  ASSERT_NE(board->tutorialArrowA, nullptr);
  // A tap at the button's place, not a direct call, so the button must also be reachable by touch.
  tap(centreOf(buttonsShown(screen).front()));
  ASSERT_TRUE(screen->isPaused());
  // Read after the pause has begun. Were the arrow still moving, its position would differ after
  // the 1.5 advanced below.
  eng::Vec2 frozen = board->tutorialArrowA->position();
  // The guided swap under the panel does nothing.
  drag(Utility::get_X_and_Y(2, 1), Utility::get_X_and_Y(3, 1));
  advance(1.5);
  EXPECT_EQ(board->tutorialArrowA->position(), frozen);
  EXPECT_EQ(board->movesLabel->string(), "20");

  // Nor do the board's keys: no cursor, no candy picked up.
  for (eng::KeyCode key : {eng::KeyCode::RightArrow, eng::KeyCode::Enter}) {
    eng::director().eventDispatcher().keyPressed(key);
    // Enter is pressed but not released here, because a full press and release resumes the game,
    // as further down. The press alone must leave the screen paused.
    if (key != eng::KeyCode::Enter) eng::director().eventDispatcher().keyReleased(key);
  }
  EXPECT_FALSE(screen->selection->isCursorShown());
  EXPECT_FALSE(screen->selection->hasSelection());
  EXPECT_TRUE(screen->isPaused());

  PausePanel* panel = nullptr;
  for (eng::Node* child : screen->children())
    if (auto* p = dynamic_cast<PausePanel*>(child)) panel = p;
  ASSERT_NE(panel, nullptr);
  auto panelButtons = buttonsShown(panel);
  ASSERT_EQ(panelButtons.size(), 2u);
  for (eng::Button* b : panelButtons) EXPECT_TRUE(onScreen(b, "panel button"));
  // Resume is the button on the left. It is chosen by its x position because the order of
  // buttonsShown() says nothing about places.
  eng::Button* resume =
      centreOf(panelButtons[0]).x < centreOf(panelButtons[1]).x ? panelButtons[0] : panelButtons[1];
  tap(centreOf(resume));
  EXPECT_FALSE(screen->isPaused());
  advance(0.5);
  // Enter resumes too.
  tap(centreOf(buttonsShown(screen).front()));
  ASSERT_TRUE(screen->isPaused());
  eng::director().eventDispatcher().keyPressed(eng::KeyCode::Enter);
  eng::director().eventDispatcher().keyReleased(eng::KeyCode::Enter);
  EXPECT_FALSE(screen->isPaused());
  // Time has run since the first resume, so an arrow still at the frozen position would mean that
  // the screen's actions had stayed stopped.
  EXPECT_NE(board->tutorialArrowA->position(), frozen);
  // The same drag that was ignored under the panel now costs a move, 20 to 19, so the swap was
  // still there to be made.
  drag(Utility::get_X_and_Y(2, 1), Utility::get_X_and_Y(3, 1));
  advance(3);
  EXPECT_EQ(board->movesLabel->string(), "19");

  // The back key leaves the level, paused or not.
  tap(centreOf(buttonsShown(screen).front()));
  ASSERT_TRUE(screen->isPaused());
  eng::director().eventDispatcher().keyPressed(eng::KeyCode::Back);
  eng::director().eventDispatcher().keyReleased(eng::KeyCode::Back);
  // Gives the change to the grid time to end; before that shown() would be null.
  advance(1);
  EXPECT_NE(shown<LevelPageView>(), nullptr);
}

TEST_F(ScreenShapesTest, TheOnScreenButtonsWalkFromTheGameToTheMenu) {
  eng::director().setFrameSize({1170, 2532});
  Controller* screen = openGame();
  ASSERT_NE(screen, nullptr);
  tap(centreOf(buttonsShown(screen).front()));
  ASSERT_TRUE(screen->isPaused());
  std::vector<eng::Button*> panel;
  // The panel is a child of the game screen, so its buttons are collected from the panel itself to
  // keep the pause button out of the list.
  for (eng::Node* child : screen->children())
    if (dynamic_cast<PausePanel*>(child)) panel = buttonsShown(child);
  ASSERT_EQ(panel.size(), 2u);
  tap(centreOf(centreOf(panel[0]).x > centreOf(panel[1]).x ? panel[0] : panel[1]));  // leave
  advance(1);
  ASSERT_NE(shown<LevelPageView>(), nullptr);
  // Finds a screen's own back button by its parent: it hangs directly on the screen layer, while
  // level buttons sit deeper, inside a page view.
  auto backOf = [](eng::Node* screenLayer) {
    for (eng::Button* b : buttonsShown(screenLayer))
      if (b->parent() == screenLayer) return b;
    // The cast gives this return the same type as the one in the loop, which a lambda without a
    // declared return type needs.
    return static_cast<eng::Button*>(nullptr);
  };
  eng::Button* back = backOf(shown<LevelPageView>());
  ASSERT_NE(back, nullptr);
  tap(centreOf(back));
  advance(1.2);
  ASSERT_NE(shown<IslandPageView>(), nullptr);
  // Looked up again, because the earlier pointer belongs to the grid that has just been left.
  back = backOf(shown<IslandPageView>());
  ASSERT_NE(back, nullptr);
  tap(centreOf(back));
  advance(1.2);
  EXPECT_NE(shown<MainPage>(), nullptr);
}

}  // namespace
