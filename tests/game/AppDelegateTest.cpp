#include <algorithm>

#include "AppDelegate.h"
#include "Controller.h"
#include "GameScene.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "tests/support/Harness.h"

namespace {

class AppDelegateTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    eng::director().fileUtils().setSearchPaths({});
  }
};

TEST_F(AppDelegateTest, LaunchOpensTheChosenLevel) {
  AppDelegate app(5);
  ASSERT_TRUE(app.onLaunched());
  const auto& paths = eng::director().fileUtils().searchPaths();
  EXPECT_EQ(paths, (std::vector<std::string>{"res", "res/panelccs"}));
  EXPECT_EQ(eng::director().designSize(), (eng::Size{480, 800}));
  EXPECT_DOUBLE_EQ(eng::director().frameInterval(), 1.0 / 60);
  EXPECT_NE(eng::director().spriteFrameCache().frame("simple1.png"), nullptr);
  auto* screen = dynamic_cast<Controller*>(eng::director().runningScene()->children().front());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GameScene::currentLevelNumber, 5);
  EXPECT_NE(screen->gameScene, nullptr);

  app.onBackground();
  EXPECT_FALSE(eng::director().isFrameLoopRunning());
  uint64_t frames = eng::director().frameCount();
  stepFrames(3);
  EXPECT_EQ(eng::director().frameCount(), frames);
  app.onForeground();
  stepFrames(3);
  EXPECT_EQ(eng::director().frameCount(), frames + 3);
}

TEST_F(AppDelegateTest, LaunchFailsOnALevelThatCannotBePlayed) {
  for (int level : {0, -3, 193, 150}) {
    SCOPED_TRACE(level);
    eng::LogCapture log;
    AppDelegate app(level);
    EXPECT_FALSE(app.onLaunched());
    EXPECT_EQ(eng::director().runningScene(), nullptr);
    EXPECT_TRUE(log.contains(level == 150 ? "Level 150 cannot be played" : "There is no level"));
  }
}

}  // namespace
