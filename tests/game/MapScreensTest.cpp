/*
 * Checks the island map and the level grid, from what they draw for a given progress to where
 * taps, swipes and the Back key lead. Progress enters in two ways: openMap writes the stored value
 * before the map is built, while openGrid sets the IslandPageView statics directly. Both go
 * through show, after which screen tells by its cast which screen is up. The statics outlast a
 * scene, so SetUp resets the chosen island and level before each test.
 */
#include <string>
#include <vector>

#include "CandyChain.h"
#include "Controller.h"
#include "IslandPageView.h"
#include "LevelPageView.h"
#include "MainPage.h"
#include "Utility.h"
#include "engine/Button.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PageView.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/GameTest.h"

namespace {

constexpr eng::Vec2 kCentre{240, 400};

class MapScreensTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::director().store().clear();
    IslandPageView::levelNumberOpenValue = 0;
    Controller::levelNo = 0;
  }
  // Later screens of a test replace the one shown, as the game does.
  void show(eng::Scene* scene) {
    // The first scene of a test has nothing to replace. After a replacement one frame is stepped,
    // so that screen looks at the new scene and not the old one.
    if (!eng::director().runningScene()) return eng::director().runWithScene(scene);
    eng::director().replaceScene(scene);
    stepFrames(1);
  }
  // Null means that another screen is showing; the tests use this to tell where a tap or key has
  // led.
  template <class Screen>
  Screen* screen() {
    return dynamic_cast<Screen*>(eng::director().runningScene()->children().front());
  }
  // Relies on the page view being the layer's first child.
  static eng::PageView* pagesOf(eng::Node* layer) {
    return dynamic_cast<eng::PageView*>(layer->children().front());
  }
  static bool shows(eng::Sprite* sprite, const char* frame) {
    return sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
  }
  // The map with `unlocked` as the stored highest level.
  IslandPageView* openMap(int unlocked) {
    eng::director().store().setInt("unlockValue", unlocked);
    show(IslandPageView::createScene());
    return screen<IslandPageView>();
  }
  // An island holds 48 levels, so island 3 starts after level 144.
  LevelPageView* openGrid(int island, int unlocked) {
    IslandPageView::levelNumberOpenValue = island * 48;
    IslandPageView::unlockLevelNumber = unlocked;
    show(LevelPageView::createScene());
    return screen<LevelPageView>();
  }
  // Four buttons to a row, each row two grid rows lower: k = 5 gives grid row 6, column 2, then
  // 28.8 units to the right.
  static eng::Vec2 buttonSpot(int k) {  // k counts from 0 within a page
    return Utility::get_X_and_Y(8 - 2 * (k / 4), 2 * (k % 4)) + eng::Vec2{0.06f * 480, 0};
  }
};

TEST_F(MapScreensTest, CloudsCoverTheIslandsPastTheUnlockedLevel) {
  // The open island is (unlocked - 1) / 48 in whole numbers: 48 gives 0 and 49 gives 1. For 500
  // the value is 10, past the last island, and the page stays at 3.
  struct Case {
    int unlocked, open;
  } cases[] = {{1, 0}, {48, 0}, {49, 1}, {96, 1}, {150, 3}, {500, 3}};
  for (const Case& c : cases) {
    eng::PageView* pages = pagesOf(openMap(c.unlocked));
    ASSERT_EQ(pages->pageCount(), 4u);
    EXPECT_EQ(IslandPageView::isLandOpenValue, c.unlocked == 500 ? 10 : c.open);
    EXPECT_EQ(pages->currentPageIndex(), c.open) << c.unlocked;
    for (int i = 0; i < 4; ++i) {
      const auto& parts = pages->page(i)->children();
      auto* island = dynamic_cast<eng::Button*>(parts.front());
      ASSERT_NE(island, nullptr);
      EXPECT_TRUE(shows(island, ("world" + std::to_string(i + 1) + ".png").c_str()));
      EXPECT_EQ(island->position(), kCentre);
      EXPECT_FLOAT_EQ(island->scale(), 1.2f);
      // A clouded page has the cloud as its second and last child. The size is tested first, so an
      // open page's lone button is never compared with the cloud.
      bool clouded = parts.size() == 2 && shows(static_cast<eng::Sprite*>(parts.back()), "island_cloud1.png");
      EXPECT_EQ(clouded, i > c.open) << c.unlocked << " island " << i;
    }
  }
}

TEST_F(MapScreensTest, SwipesTurnIslandsWithoutTappingThemAndOnlyOpenIslandsOpen) {
  eng::PageView* pages = pagesOf(openMap(1));
  // The first two islands would write 0 or 48, so a value still at 96 shows that no island was
  // opened.
  IslandPageView::levelNumberOpenValue = 96;  // from an earlier visit
  // The drag crosses the island button, yet it must turn the page without counting as a tap.
  drag({400, 400}, {100, 400});
  advance(0.2);
  EXPECT_EQ(pages->currentPageIndex(), 1);
  EXPECT_FALSE(eng::director().isInTransition());
  tap(kCentre);  // clouded
  stepFrames(2);
  EXPECT_EQ(IslandPageView::levelNumberOpenValue, 96);
  EXPECT_FALSE(eng::director().isInTransition());
  drag({100, 400}, {400, 400});
  advance(0.2);
  EXPECT_EQ(pages->currentPageIndex(), 0);
  EXPECT_EQ(IslandPageView::levelNumberOpenValue, 96);
  tap(kCentre);
  EXPECT_EQ(IslandPageView::levelNumberOpenValue, 0);
  advance(0.3);
  ASSERT_NE(screen<LevelPageView>(), nullptr);

  // Enter must leave the grid up. The wait is as long as for Back, so a wrongly started change of
  // screen would have time to show.
  eng::headless::input::keyRelease(eng::KeyCode::Enter);
  advance(1.1);
  ASSERT_NE(screen<LevelPageView>(), nullptr);
  eng::headless::input::keyRelease(eng::KeyCode::Back);
  advance(1.1);
  ASSERT_NE(screen<IslandPageView>(), nullptr);
  eng::headless::input::keyRelease(eng::KeyCode::Back);
  advance(1.1);
  EXPECT_NE(screen<MainPage>(), nullptr);
}

TEST_F(MapScreensTest, TheGridShowsNumbersAndStarsUpToTheUnlockedLevelAndLocksAfter) {
  // Stars are indexed by level minus one: entry 0 is level 1 and entry 16 is level 17.
  CandyChain::no_of_stars[0] = 2;
  CandyChain::no_of_stars[16] = 3;
  eng::PageView* pages = pagesOf(openGrid(0, 17));
  ASSERT_EQ(pages->pageCount(), 3u);
  EXPECT_EQ(pages->currentPageIndex(), 1);
  std::vector<std::string> numbers;
  for (int p = 0; p < 3; ++p) {
    int buttons = 0;
    for (eng::Node* part : pages->page(p)->children()) {
      // Labels and buttons are mixed among a page's children. Skipping labels keeps the button
      // count usable for the level: the first button of page 1 is 16 + 0 + 1 = 17.
      if (auto* label = dynamic_cast<eng::Label*>(part)) {
        numbers.push_back(label->string());
        EXPECT_EQ(label->color(), (eng::Color3{255, 255, 0}));
        EXPECT_EQ(label->localZOrder(), 2);
        continue;
      }
      auto* button = dynamic_cast<eng::Button*>(part);
      ASSERT_NE(button, nullptr);
      int level = 16 * p + buttons + 1;
      EXPECT_EQ(button->position(), buttonSpot(buttons)) << level;
      const char* frame = level == 1    ? "levelpage_2.png"
                          : level == 17 ? "levelpage_3.png"
                          : level < 17  ? "levelpage_0.png"
                                        : "lockbtn.png";
      EXPECT_TRUE(shows(button, frame)) << level;
      ++buttons;
    }
    EXPECT_EQ(buttons, 16);
  }
  // One label for each unlocked level; locked buttons carry none.
  ASSERT_EQ(numbers.size(), 17u);
  EXPECT_EQ(numbers.front(), "1");
  EXPECT_EQ(numbers.back(), "17");
  eng::Label* first = nullptr;
  for (eng::Node* part : pages->page(0)->children())
    if (!first) first = dynamic_cast<eng::Label*>(part);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position(), (buttonSpot(0) + eng::Vec2{0, -0.005f * 800}));

  // The grid opens on the page of the highest unlocked level within its island: 32 gives 31 / 16 =
  // 1 and 40 gives 2. Level 60 is the twelfth of island 1, so page 0. The last case has progress
  // that ends before the island begins and also stays on page 0.
  struct Case {
    int island, unlocked, page;
  } cases[] = {{0, 1, 0}, {0, 16, 0}, {0, 32, 1}, {0, 40, 2}, {1, 60, 0}, {1, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(pagesOf(openGrid(c.island, c.unlocked))->currentPageIndex(), c.page);
}

TEST_F(MapScreensTest, OnlyPlayableLevelsStart) {
  openGrid(0, 1);
  // Created before the tap so that it catches the line the tap logs. A locked level is logged but
  // neither chosen nor started.
  eng::LogCapture log;
  tap(buttonSpot(1));
  advance(0.3);
  EXPECT_TRUE(log.contains("Level Number 2 "));
  EXPECT_EQ(Controller::levelNo, 0);
  EXPECT_NE(screen<LevelPageView>(), nullptr);

  // Every level of the four islands has its file, the last island's too.
  openGrid(3, 151);
  // Button 6 of island 3 is level 144 + 6 + 1 = 151.
  tap(buttonSpot(6));
  EXPECT_EQ(Controller::levelNo, 151);
  advance(0.3);
  EXPECT_NE(screen<Controller>(), nullptr);
}

}  // namespace
