/*
 * Runs the screenshot entry point on a tiny application and checks its exit status and the PNG it
 * leaves. The application's picture depends on elapsed time, so the colour at two points tells
 * which moment was written. load() decodes the file into a Picture, which is probed with y up. The
 * fixture makes a temporary folder for the output, then resets the director and deletes the folder
 * after each test.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/actions/MoveActions.h"
#include "engine/sdl/Platform.h"

namespace {

namespace fs = std::filesystem;

// A red square that takes one second to move from the lower-left corner to the centre.
class MovingSquare : public eng::Application {
 public:
  // Set to false before the run to make onLaunched() refuse; `launched` counts refused launches as
  // well.
  bool launches = true;
  int launched = 0;
  bool onLaunched() override {
    ++launched;
    if (!launches) return false;
    eng::director().setDesignSize({480, 800});
    const uint8_t red[4] = {255, 0, 0, 255};
    eng::Texture* t = eng::director().textureCache().fromPixels(1, 1, red);
    eng::Sprite* square = eng::Sprite::createWithFrame(eng::SpriteFrame::create(t, {{0, 0}, {1, 1}}));
    // One texel scaled to 40 covers 0 to 40 on both axes at the start, and 220 to 260 by 380 to
    // 420 at the end. The two places do not overlap, so each probed point is red at one of the two
    // moments only.
    square->setScale(40);
    square->setPosition(20, 20);
    square->runAction(eng::MoveTo::create(1.0, {240, 400}));
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(square);
    eng::director().runWithScene(scene);
    return true;
  }
  void onBackground() override {}
  void onForeground() override {}
};

struct Picture {
  int width = 0, height = 0;
  // stb_image allocates this memory, so it has to go back through stbi_image_free. The deleter is
  // not called while the pointer is null.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
  bool redAt(int x, int yUp) const {
    // Rows are stored top first, so y is flipped: in an 800-high picture yUp = 20 is row 779. The
    // factor 4 matches the four channels load() asks for.
    const stbi_uc* p = pixels.get() + (size_t(height - 1 - yUp) * size_t(width) + size_t(x)) * 4;
    return p[0] > 200 && p[1] < 50 && p[2] < 50;
  }
};

Picture load(const fs::path& file) {
  Picture picture;
  int channels = 0;
  // A file that cannot be decoded leaves `pixels` null, so callers must check it before redAt().
  picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4));
  return picture;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("sugar-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    eng::director().reset();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(ScreenshotTest, WritesTheFrameAfterTheGivenGameTime) {
  for (double after : {0.0, 1.0}) {
    SCOPED_TRACE(after);
    MovingSquare app;
    fs::path file = dir / "shot.png";
    ASSERT_EQ(eng::sdl::runScreenshot(app, {file.string(), after, false}), 0);
    Picture shot = load(file);
    ASSERT_NE(shot.pixels, nullptr);
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 800);
    EXPECT_EQ(shot.redAt(20, 20), after == 0.0);
    EXPECT_EQ(shot.redAt(240, 400), after == 1.0);
  }
}

TEST_F(ScreenshotTest, FailuresExitWithOne) {
  MovingSquare app;
  EXPECT_EQ(eng::sdl::runScreenshot(app, {(dir / "missing" / "shot.png").string(), 60, false}), 1);
  EXPECT_EQ(app.launched, 0);  // the path is checked before the game time is spent
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // Opens fine, but no write ever fits.
  if (fs::exists("/dev/full")) {
    MovingSquare full;
    EXPECT_EQ(eng::sdl::runScreenshot(full, {"/dev/full", 0, false}), 1);
    // Here the output opens, so the application does launch, and the failure comes only with the
    // write.
    EXPECT_EQ(full.launched, 1);
  }
  MovingSquare refusing;
  refusing.launches = false;
  EXPECT_EQ(eng::sdl::runScreenshot(refusing, {(dir / "shot.png").string(), 0, false}), 1);
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

}  // namespace
