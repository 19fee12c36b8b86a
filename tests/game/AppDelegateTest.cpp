/*
 * Launches the app under a headless engine and steps it frame by frame from the loading screen to
 * the main menu or a level's game screen. The tests share one timeline: each frame adds one to the
 * loading progress, and the screen changes once the progress is 100 and the resources are loaded.
 * The checks therefore depend on exact frame counts, and the order of steps and expectations
 * matters. Variants hold back the load, stop the frame loop, pass unplayable levels or take the
 * resources away.
 */
#include <filesystem>

#include "AppDelegate.h"
#include "Controller.h"
#include "GameScene.h"
#include "Loading.h"
#include "MainPage.h"
#include "engine/AnimationCache.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "tests/support/Harness.h"

namespace {

class AppDelegateTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Starting from no search paths shows that the paths checked after a launch were set by the
    // launch itself.
    eng::director().fileUtils().setSearchPaths({});
    // This is static, so a value left by an earlier test would carry over into this one.
    MainPage::soundVolume = true;
  }
  // Returns the running scene's first child if it is a T, and null if no scene runs or the child
  // is of another type. The scene must have a child, because front() on an empty list is
  // undefined.
  template <class T>
  T* screen() {
    eng::Scene* scene = eng::director().runningScene();
    return scene ? dynamic_cast<T*>(scene->children().front()) : nullptr;
  }
};

TEST_F(AppDelegateTest, LaunchLoadsWhileTheBarFillsThenFadesToTheMainMenu) {
  AppDelegate app;
  EXPECT_EQ(app.surfaceAttributes().stencil, 8);
  ASSERT_TRUE(app.onLaunched());
  EXPECT_EQ(eng::director().fileUtils().searchPaths(), (std::vector<std::string>{"res", "res/panelccs"}));
  EXPECT_EQ(eng::director().designSize(), (eng::Size{480, 800}));
  EXPECT_DOUBLE_EQ(eng::director().frameInterval(), 1.0 / 60);
  Loading* loading = screen<Loading>();
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->loadingBar, nullptr);
  EXPECT_EQ(loading->progress, 0);

  // The resources load on the frame 0.02 s after the screen was built: the second one.
  stepFrames(1);
  EXPECT_FALSE(loading->assetsLoaded);
  EXPECT_EQ(eng::director().spriteFrameCache().frame("simple1.png"), nullptr);
  // One frame lasts 1/60 s, about 0.017 s, which is short of 0.02 s; two frames make about 0.033
  // s.
  stepFrames(1);
  EXPECT_TRUE(loading->assetsLoaded);
  EXPECT_NE(eng::director().spriteFrameCache().frame("simple1.png"), nullptr);
  EXPECT_NE(eng::director().spriteFrameCache().frame("world1.png"), nullptr);
  EXPECT_NE(eng::director().animationCache().animation("icebreak"), nullptr);
  EXPECT_NE(eng::director().animationCache().animation("levelpagesparkle"), nullptr);

  // 1 + 1 + 97 frames give 99, one short of a full bar.
  stepFrames(97);
  EXPECT_EQ(loading->progress, 99);
  EXPECT_FLOAT_EQ(loading->loadingBar->percent(), 99);
  EXPECT_EQ(screen<Loading>(), loading);
  stepFrames(1);  // the bar is full: the fade starts on this frame
  EXPECT_FLOAT_EQ(loading->loadingBar->percent(), 100);
  EXPECT_TRUE(eng::director().isInTransition());
  // The new scene is already the running one while the fade is still going on.
  ASSERT_NE(screen<MainPage>(), nullptr);
  EXPECT_EQ(backend.audio->count("music", "res/sound/gameplay.wav"), 1);
  advance(0.2);
  EXPECT_FALSE(eng::director().isInTransition());
  stepFrames(30);  // the full bar asks only once
  EXPECT_EQ(backend.audio->count("music"), 1);
}

TEST_F(AppDelegateTest, AStartLevelGoesFromLoadingStraightToItsGameScreen) {
  AppDelegate app(5);
  ASSERT_TRUE(app.onLaunched());
  ASSERT_NE(screen<Loading>(), nullptr);
  stepFrames(100);
  auto* game = screen<Controller>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(GameScene::currentLevelNumber, 5);
  EXPECT_EQ(game->gameScene, nullptr);  // the board is built once the fade has ended
  advance(0.2);
  EXPECT_NE(game->gameScene, nullptr);
  EXPECT_EQ(backend.audio->count("music"), 0);
}

TEST_F(AppDelegateTest, LaunchFailsOnALevelThatCannotBePlayed) {
  // Every shipped level can be played; fixture level 23 is a malformed file.
  for (int level : {0, -3, 193, 23}) {
    SCOPED_TRACE(level);
    eng::director().fileUtils().setSearchPaths({"tests/game/fixtures"});
    // Created before the app, so that messages from its constructor are captured as well as those
    // from the launch.
    eng::LogCapture log;
    AppDelegate app(level);
    EXPECT_FALSE(app.onLaunched());
    EXPECT_EQ(eng::director().runningScene(), nullptr);
    EXPECT_TRUE(log.contains(level == 23 ? "Level 23 cannot be played" : "There is no level"));
  }
}

TEST_F(AppDelegateTest, TheFullBarWaitsForASlowLoad) {
  AppDelegate app;
  ASSERT_TRUE(app.onLaunched());
  Loading* loading = screen<Loading>();
  loading->unschedule("Loading");  // the load has not ended yet
  // 50 frames more than the bar needs: the progress stops at 100.
  stepFrames(150);
  EXPECT_EQ(loading->progress, 100);
  EXPECT_EQ(screen<Loading>(), loading);
  EXPECT_FALSE(eng::director().isInTransition());
  loading->loadAssets();
  stepFrames(1);
  EXPECT_TRUE(eng::director().isInTransition());
  EXPECT_NE(screen<MainPage>(), nullptr);
}

TEST_F(AppDelegateTest, TheBackgroundHoldsTheBarWhereItWas) {
  AppDelegate app;
  ASSERT_TRUE(app.onLaunched());
  Loading* loading = screen<Loading>();
  stepFrames(50);
  app.onBackground();
  EXPECT_FALSE(eng::director().isFrameLoopRunning());
  // With the loop stopped these steps count for nothing, and they are not caught up later: 50 + 10
  // gives 60.
  stepFrames(200);
  EXPECT_EQ(loading->progress, 50);
  app.onForeground();
  stepFrames(10);
  EXPECT_EQ(loading->progress, 60);
}

TEST_F(AppDelegateTest, MissingResourcesAreLoggedAndTheAppStillReachesTheMenu) {
  std::filesystem::path empty = std::filesystem::temp_directory_path() / "sugar-isles-no-res";
  std::filesystem::create_directories(empty);
  eng::director().fileUtils().setResourceRoot(empty.string());
  eng::LogCapture log;
  AppDelegate app;
  ASSERT_TRUE(app.onLaunched());
  EXPECT_EQ(screen<Loading>()->loadingBar, nullptr);
  // 2.5 s is 150 frames, enough for the 100 of the loading and the fade; the progress counts on
  // without a bar to show it.
  advance(2.5);
  EXPECT_NE(screen<MainPage>(), nullptr);
  EXPECT_TRUE(log.contains("res/loading_page.png"));
  EXPECT_TRUE(log.contains("loading_page_barfill.png"));
  EXPECT_TRUE(log.contains("res/assests/worlds.plist"));
  EXPECT_TRUE(log.contains("volume.png"));
}

}  // namespace
