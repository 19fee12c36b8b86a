// A tall window and a resized one, as drawn: the board's corner candies and the moves number
// inside the picture, bars where the window is wider than 480:800, and the screen laid out again
// through the window's own resize events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/Platform.h"
#include "host/HostBridge.h"

namespace {

constexpr int kOpenLevel = 90;  // an open board, 10 moves, 500 points to reach
constexpr double kFrame = 1.0 / 60;

class WindowShapesRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::sdl::DisplayOptions options;
    options.offscreen = true;
    options.audio = false;
    // Offscreen, the drawing surface keeps the size the window opened with; the window is made
    // large enough for every size it is resized to.
    options.width = 900;
    options.height = 900;
    ASSERT_TRUE(display.open(options)) << display.error();
    eng::FileUtils& files = eng::director().fileUtils();
    files.setResourceRoot(SUGAR_SOURCE_DIR);
    files.setSearchPaths({"tests/game/fixtures", "res", "res/panelccs"});
    for (const char* sheet :
         {"gameplayimages", "levelpageElements", "match", "panelplist", "panels", "panelsnew", "worlds"})
      ASSERT_TRUE(
          eng::director().spriteFrameCache().addSheet(std::string("res/assests/") + sheet + ".plist"));
    eng::Random::seed(7);
    std::fill(std::begin(CandyChain::no_of_stars), std::end(CandyChain::no_of_stars), 0);
    LevelReadFromJson::drawing_Gap = 0;
    GameScene::touchedRow = GameScene::touchedColumn = nullptr;
    MainPage::soundVolume = false;
    host::installTable({});
    Controller::levelNo = kOpenLevel;
    eng::Scene* screen = Controller::createScene();
    ASSERT_NE(screen, nullptr);
    eng::director().runWithScene(screen);
    for (int i = 0; i < 330; ++i) eng::director().runFrame(kFrame);  // past the level-start panel
    controller = dynamic_cast<Controller*>(screen->children().front());
    ASSERT_TRUE(controller && controller->gameScene);
  }
  void TearDown() override {
    eng::director().reset();
    LevelReadFromJson::drawing_Gap = 0;
    display.close();
  }

  void resize(int frameWidth, int frameHeight) {
    display.resize(frameWidth, frameHeight);
    ASSERT_TRUE(display.pumpEvents(nullptr));
    eng::Size frame = eng::director().frameSize();
    ASSERT_EQ(frame, (eng::Size{float(frameWidth), float(frameHeight)}));
  }
  std::vector<uint8_t> render() {
    eng::director().drawScene();
    return display.readPixels(width, height);
  }
  /// The frame's pixel at design point `at`, through the viewport.
  const uint8_t* pixel(const std::vector<uint8_t>& rgba, eng::Vec2 at) const {
    eng::Director& d = eng::director();
    eng::Rect v = d.viewport();
    float x = v.origin.x + (at.x - d.visibleOrigin().x) * d.contentScale();
    float y = v.origin.y + (at.y - d.visibleOrigin().y) * d.contentScale();
    int px = std::clamp(int(x), 0, width - 1), py = std::clamp(height - 1 - int(y), 0, height - 1);
    return &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
  }
  static bool inside(eng::Vec2 at, float margin) {
    eng::Vec2 o = eng::director().visibleOrigin();
    eng::Size s = eng::director().visibleSize();
    return at.x - margin >= o.x && at.x + margin <= o.x + s.width && at.y - margin >= o.y &&
           at.y + margin <= o.y + s.height;
  }

  /// Each corner candy is drawn at its cell, whole inside the picture: hiding it changes the pixels
  /// at its centre. The moves number lies inside too, above the board.
  void expectWhole() {
    std::vector<uint8_t> shown = render();
    for (int k : {0, 7, 56, 63}) {
      MySprite* candy = GameScene::candy_List[k]->sprite.get();
      eng::Vec2 at = candy->position();
      EXPECT_TRUE(inside(at, 27.5f)) << "corner " << k;
      candy->setVisible(false);
      std::vector<uint8_t> hidden = render();
      candy->setVisible(true);
      const uint8_t* a = pixel(shown, at);
      const uint8_t* b = pixel(hidden, at);
      EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 30) << "corner " << k;
    }
    eng::Label* moves = controller->gameScene->movesLabel;
    eng::Size s = moves->contentSize();
    eng::Vec2 low = moves->convertToWorldSpace({0, 0}),
              high = moves->convertToWorldSpace({s.width, s.height});
    EXPECT_TRUE(inside(low, 0) && inside(high, 0)) << low.y << " - " << high.y;
  }

  eng::sdl::Display display;
  Controller* controller = nullptr;
  int width = 0, height = 0;
};

TEST_F(WindowShapesRenderTest, ATallWindowAndAResizedOneShowTheWholeBoard) {
  resize(390, 844);
  ASSERT_NEAR(eng::director().visibleSize().height, 480.0f * 844 / 390, 0.01);
  {
    SCOPED_TRACE("390 x 844");
    expectWhole();
  }
  eng::Vec2 movesAtFirst = controller->gameScene->movesLabel->position();

  resize(560, 600);  // wider than 480:800: bars at the sides
  {
    SCOPED_TRACE("560 x 600");
    expectWhole();
    std::vector<uint8_t> rgba = render();
    for (int x : {5, width - 6}) {
      const uint8_t* bar = &rgba[(size_t(height / 2) * size_t(width) + size_t(x)) * 4];
      EXPECT_LT(bar[0] + bar[1] + bar[2], 10) << x;
    }
  }
  resize(390, 844);
  SCOPED_TRACE("390 x 844 again");
  expectWhole();
  EXPECT_EQ(controller->gameScene->movesLabel->position(), movesAtFirst);
}

}  // namespace
