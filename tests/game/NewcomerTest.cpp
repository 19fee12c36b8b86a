// A new player's way through the first levels: from a fresh store, each won level opens the
// next one on the grid, through the win panel and the saved progress.
#include <string>

#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "IslandPageView.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "Utility.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/PageView.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/GameTest.h"

namespace {

class NewcomerTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::director().fileUtils().setSearchPaths({"res", "res/panelccs"});  // the shipped levels
    eng::director().store().clear();
    IslandPageView::levelNumberOpenValue = 0;
  }
  template <class Screen>
  Screen* screen() const {
    eng::Scene* scene = eng::director().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<Screen*>(scene->children().front()) : nullptr;
  }
  template <class Screen>
  bool waitFor(double seconds) {
    for (int frame = 0; frame < int(seconds * 60) && !screen<Screen>(); ++frame) stepFrames(1);
    while (eng::director().isInTransition()) stepFrames(1);
    return screen<Screen>() != nullptr;
  }
  // The button of the grid's k-th level (from 0) on its page; the grid's own layout.
  static eng::Vec2 gridButton(int k) {
    return Utility::get_X_and_Y(8 - 2 * (k % 16 / 4), 2 * (k % 4)) + eng::Vec2{0.06f * 480, 0};
  }
  eng::Button* gridButtonShowing(int k) const {
    auto* pages = dynamic_cast<eng::PageView*>(screen<LevelPageView>()->children().front());
    int seen = 0;
    for (eng::Node* part : pages->page(k / 16)->children())
      if (auto* button = dynamic_cast<eng::Button*>(part); button && seen++ == k % 16) return button;
    return nullptr;
  }
  bool locked(int k) const {
    eng::Button* button = gridButtonShowing(k);
    return button && button->spriteFrame() == eng::director().spriteFrameCache().frame("lockbtn.png");
  }
  // The fixed boards of levels 1 to 4 wait for the move their arrows show.
  void playTheGuidedMove(int level) {
    struct Guide {
      int row, column, up;
    } const guides[] = {{2, 1, 1}, {2, 1, 1}, {2, 2, 1}, {5, 2, -1}};
    if (level > 4) return;
    const Guide& g = guides[level - 1];
    eng::Vec2 from = Utility::get_X_and_Y(g.row, g.column);
    drag(from, from + eng::Vec2{0, 40.0f * g.up});
    advance(3);  // the move's cascade
  }
  // Everything the level asks for, reached at once: the next end check wins it.
  static void reachEveryTarget(GameScene* board) {
    board->score = LevelReadFromJson::target;
    for (SpecialTargetSprite* slot : board->targetSprites)
      if (slot) slot->remaining = 0;
    LevelReadFromJson::moves = 1;  // a short move bonus
  }
  // Plays the level shown on the grid at `k` to its win panel and presses "next".
  void winFromTheGrid(int k) {
    tap(gridButton(k));
    ASSERT_TRUE(waitFor<Controller>(1));
    Controller* game = screen<Controller>();
    for (int frame = 0; frame < 600 && !game->gameScene; ++frame) stepFrames(1);
    ASSERT_NE(game->gameScene, nullptr);
    advance(6);  // past the level-start panel
    playTheGuidedMove(k + 1);
    reachEveryTarget(game->gameScene);
    eng::Button* next = nullptr;
    for (int frame = 0; frame < 60 * 60 && !next; ++frame) {
      stepFrames(1);
      next = winPanelButton(game->gameScene, "target_next.png");
    }
    ASSERT_NE(next, nullptr) << "no win panel";
    for (int frame = 0; frame < 5 * 60 && !eng::director().eventDispatcher().isEnabled(); ++frame)
      stepFrames(1);
    ASSERT_TRUE(eng::director().eventDispatcher().isEnabled()) << "the win panel takes no touch";
    tap(next->convertToWorldSpace({next->contentSize().width / 2, next->contentSize().height / 2}));
  }
  static eng::Button* winPanelButton(GameScene* board, const std::string& frame) {
    for (eng::Node* layer : board->gamePlayPanels->panelLayer->children())
      if (eng::Node* panel = layer->childByName("targetwinpanel"))
        for (eng::Node* part : panel->children())
          if (auto* button = dynamic_cast<eng::Button*>(part);
              button && button->spriteFrame() == eng::director().spriteFrameCache().frame(frame))
            return button;
    return nullptr;
  }
};

TEST_F(NewcomerTest, EachWonLevelUnlocksTheNextOnTheGridAndInTheStore) {
  eng::director().runWithScene(IslandPageView::createScene());
  stepFrames(1);
  tap({240, 400});  // the first island
  ASSERT_TRUE(waitFor<LevelPageView>(1));
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE("level " + std::to_string(k + 1));
    EXPECT_FALSE(locked(k));
    EXPECT_TRUE(locked(k + 1));
    winFromTheGrid(k);
    ASSERT_TRUE(waitFor<LevelPageView>(2));
    EXPECT_FALSE(locked(k + 1));
    EXPECT_EQ(eng::director().store().getInt("unlockValue", 0), k + 2);
  }
  // What was saved is what the map reads back: level 6 is open after a visit to the map.
  eng::director().store().flush();
  IslandPageView::unlockLevelNumber = 1;
  eng::director().replaceScene(IslandPageView::createScene());
  stepFrames(1);
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 6);
  tap({240, 400});
  ASSERT_TRUE(waitFor<LevelPageView>(1));
  EXPECT_FALSE(locked(5));
  EXPECT_TRUE(locked(6));
}

TEST_F(NewcomerTest, TheLastLevelOfAnIslandOpensTheNextIsland) {
  eng::director().store().setInt("unlockValue", 48);
  eng::director().runWithScene(IslandPageView::createScene());
  stepFrames(1);
  tap({240, 400});
  ASSERT_TRUE(waitFor<LevelPageView>(1));
  winFromTheGrid(47);
  ASSERT_TRUE(waitFor<IslandPageView>(2));
  EXPECT_EQ(eng::director().store().getInt("unlockValue", 0), 49);
  EXPECT_EQ(IslandPageView::isLandOpenValue, 1);
  auto* pages = dynamic_cast<eng::PageView*>(screen<IslandPageView>()->children().front());
  EXPECT_EQ(pages->currentPageIndex(), 1);
  tap({240, 400});  // the second island is open now
  ASSERT_TRUE(waitFor<LevelPageView>(1));
  EXPECT_EQ(IslandPageView::levelNumberOpenValue, 48);
  EXPECT_FALSE(locked(0));
  EXPECT_TRUE(locked(1));
}

}  // namespace
