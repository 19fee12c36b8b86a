// The keyboard on the menus: Enter presses each screen's main button, the arrows move a gold
// ring between the buttons, Enter then presses the one under it.
#include <string>

#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "IslandPageView.h"
#include "KeyboardFocus.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "engine/Button.h"
#include "engine/KeyValueStore.h"
#include "engine/Menu.h"
#include "engine/PageView.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"
#include "tests/game/GameTest.h"

namespace {

using K = eng::KeyCode;

void press(K key) {
  eng::headless::input::keyPress(key);
  eng::headless::input::keyRelease(key);
}

bool showsFrame(const eng::Node* node, const char* frame) {
  auto* sprite = dynamic_cast<const eng::Sprite*>(node);
  return sprite && sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
}

// The button wearing the focus ring, as the player sees it; null while no ring shows.
eng::Node* ringed(eng::Node* root) {
  eng::Node* found = nullptr;
  root->walkInDrawOrder([&](eng::Node* n) {
    if (showsFrame(n, "focus_ring.png") && n->isVisible()) found = n->parent();
  });
  return found;
}

class MenuKeysTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::director().store().clear();
    IslandPageView::levelNumberOpenValue = 0;
  }
  void show(eng::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    if (!eng::director().runningScene()) return eng::director().runWithScene(scene);
    eng::director().replaceScene(scene);
    stepFrames(1);
    // As the fade of a real change of screen leaves it: the game screen had switched it off.
    eng::director().eventDispatcher().setEnabled(true);
  }
  template <class Screen>
  Screen* screen() const {
    eng::Scene* scene = eng::director().runningScene();
    return scene ? dynamic_cast<Screen*>(scene->children().front()) : nullptr;
  }
  eng::Node* root() const { return eng::director().runningScene(); }
};

TEST_F(MenuKeysTest, MainMenuEnterPlaysAndTheArrowsReachEveryButton) {
  host::HostTable pages;  // rate and more show only with a page behind them
  for (const char* name : {"rateMe", "privacyPolicy", "str"})
    pages[host::kActivityClass][name] = {"()V", [] { return false; }};
  host::installTable(pages);
  show(MainPage::createScene());
  EXPECT_EQ(ringed(root()), nullptr);
  press(K::DownArrow);  // the first arrow only shows the ring, on play
  eng::Node* play = ringed(root());
  ASSERT_NE(play, nullptr);
  EXPECT_NE(dynamic_cast<eng::MenuItemImage*>(play), nullptr);
  press(K::DownArrow);  // privacy and sound are as near: the one further left
  eng::Node* privacy = ringed(root());
  EXPECT_NE(privacy, play);
  press(K::LeftArrow);
  EXPECT_TRUE(showsFrame(ringed(root()), "morebtn.png"));
  press(K::LeftArrow);  // the edge: it stays
  EXPECT_TRUE(showsFrame(ringed(root()), "morebtn.png"));
  press(K::RightArrow);
  EXPECT_EQ(ringed(root()), privacy);
  press(K::RightArrow);
  ASSERT_TRUE(showsFrame(ringed(root()), "volume.png"));
  press(K::Enter);  // the sound switch, as a tap on it
  EXPECT_FALSE(MainPage::soundVolume);
  EXPECT_TRUE(showsFrame(ringed(root()), "mute.png"));
  press(K::Space);
  EXPECT_TRUE(MainPage::soundVolume);
  press(K::RightArrow);
  EXPECT_TRUE(showsFrame(ringed(root()), "rate.png"));
  press(K::UpArrow);
  EXPECT_EQ(ringed(root()), play);

  // A fresh menu: Enter alone plays.
  show(MainPage::createScene());
  press(K::Enter);
  advance(0.3);
  EXPECT_NE(screen<IslandPageView>(), nullptr);
}

TEST_F(MenuKeysTest, IslandMapEnterOpensTheIslandItOpensOnAndTheArrowsTurnThePages) {
  eng::director().store().setInt("unlockValue", 60);  // islands 0 and 1 open
  show(IslandPageView::createScene());
  auto* pages = dynamic_cast<eng::PageView*>(screen<IslandPageView>()->children().front());
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->currentPageIndex(), 1);
  press(K::LeftArrow);
  EXPECT_TRUE(showsFrame(ringed(root()), "world2.png"));
  press(K::RightArrow);
  press(K::RightArrow);  // a clouded island: the page turns, Enter does nothing there
  EXPECT_EQ(pages->currentPageIndex(), 3);
  press(K::Enter);
  advance(0.3);
  ASSERT_NE(screen<IslandPageView>(), nullptr);
  press(K::LeftArrow);
  press(K::LeftArrow);
  press(K::LeftArrow);
  EXPECT_EQ(pages->currentPageIndex(), 0);
  press(K::Enter);
  advance(0.3);
  EXPECT_NE(screen<LevelPageView>(), nullptr);
  EXPECT_EQ(IslandPageView::levelNumberOpenValue, 0);

  for (auto [unlocked, island] : {std::pair{60, 1}, {200, 3}}) {  // past the last level: the last island
    eng::director().store().setInt("unlockValue", unlocked);
    show(IslandPageView::createScene());
    press(K::Enter);
    advance(0.3);
    EXPECT_NE(screen<LevelPageView>(), nullptr);
    EXPECT_EQ(IslandPageView::levelNumberOpenValue, 48 * island) << unlocked;
  }
}

TEST_F(MenuKeysTest, LevelGridEnterStartsTheHighestOpenLevel) {
  IslandPageView::unlockLevelNumber = 5;
  show(LevelPageView::createScene());
  press(K::Enter);
  advance(0.3);
  EXPECT_NE(screen<Controller>(), nullptr);
  EXPECT_EQ(Controller::levelNo, 5);

  // The arrows walk the grid; past its right edge they go on to the next page.
  show(LevelPageView::createScene());
  press(K::UpArrow);     // level 5, first of the second row
  press(K::UpArrow);     // level 1
  press(K::RightArrow);  // level 2
  press(K::Enter);
  advance(0.3);
  EXPECT_EQ(Controller::levelNo, 2);
  show(LevelPageView::createScene());
  auto* pages = dynamic_cast<eng::PageView*>(screen<LevelPageView>()->children().front());
  press(K::RightArrow);
  for (int i = 0; i < 3; ++i) press(K::RightArrow);  // 5, 6, 7, 8: the row's end
  EXPECT_EQ(pages->currentPageIndex(), 0);
  press(K::RightArrow);  // level 21, first of the second row on the next page
  EXPECT_EQ(pages->currentPageIndex(), 1);
  press(K::Enter);  // locked: nothing, as a tap
  advance(0.3);
  EXPECT_NE(screen<LevelPageView>(), nullptr);
}

class MenuKeysResultTest : public MenuKeysTest {
 protected:
  GameScene* open() {
    Controller* game = openLevel(90);
    if (!game || !game->gameScene) return nullptr;
    advance(5.0);
    eng::director().eventDispatcher().setEnabled(false);  // as the end of the level leaves it
    return game->gameScene;
  }
};

TEST_F(MenuKeysResultTest, EnterOnTheResultPanelsGoesOnOrRetriesAndTheArrowsReachHome) {
  struct Case {
    const char* name;
    bool win;
    bool left;  // to the home button first
    bool toGrid;
  };
  for (const Case& c : {Case{"win: next", true, false, true}, Case{"fail: retry", false, false, true},
                        Case{"win: home", true, true, false}, Case{"fail: home", false, true, false}}) {
    SCOPED_TRACE(c.name);
    GameScene* board = open();
    ASSERT_NE(board, nullptr);
    c.win ? board->ResultPanel() : board->ResultFailPanel();
    press(K::Enter);  // input is off until the panel has arrived
    advance(0.5);
    EXPECT_NE(screen<Controller>(), nullptr);
    advance(3.0);
    ASSERT_TRUE(eng::director().eventDispatcher().isEnabled());
    if (c.left) {
      press(K::LeftArrow);
      press(K::LeftArrow);
      EXPECT_TRUE(showsFrame(ringed(root()), "target_home.png"));
    }
    press(K::Enter);
    advance(2.0);
    if (c.toGrid)
      EXPECT_NE(screen<LevelPageView>(), nullptr);
    else
      EXPECT_NE(screen<MainPage>(), nullptr);
  }
}

}  // namespace
