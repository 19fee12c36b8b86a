// Scripted screenshots: the pictures a script asks for, and bad lines reported by their number.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppDelegate.h"
#include "LevelReadFromJson.h"
#include "Utility.h"
#include "app/ScriptedScreenshot.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 90;
// An open board of full width, whatever the shipped level 90 becomes.
constexpr const char* kOpenBoard = SUGAR_SOURCE_DIR "/tests/game/fixtures/all_ones.json";

class ScriptedScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sugar-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    eng::director().fileUtils().setResourceRoot(SUGAR_SOURCE_DIR);
    eng::director().fileUtils().setSearchPaths({"res", "res/panelccs"});
  }
  void TearDown() override {
    LevelReadFromJson::forgetReplacement();
    eng::director().reset();
    fs::remove_all(dir);
  }
  /// Runs `script` on the open board as level 90 with seed 1; the exit status.
  int run(const std::string& script, const std::string& out = "end.png") {
    std::ofstream(dir / "run.script") << script;
    eng::Random::seed(1);
    AppDelegate app(kLevel);
    std::string error;
    EXPECT_TRUE(LevelReadFromJson::replaceLevel(kLevel, kOpenBoard, error)) << error;
    return shots::runScriptedScreenshot(app,
                                        {(dir / "run.script").string(), (dir / out).string(), "", kLevel, 1});
  }
  std::string bytes(const std::string& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  /// The RGBA pixels of a written PNG, row 0 at the top; empty when it cannot be read.
  std::vector<uint8_t> pixels(const std::string& file, int& w, int& h) const {
    std::string png = bytes(file);
    int channels = 0;
    uint8_t* data = stbi_load_from_memory(reinterpret_cast<const uint8_t*>(png.data()), int(png.size()), &w,
                                          &h, &channels, 4);
    if (!data) return {};
    std::vector<uint8_t> out(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return out;
  }
  /// How many pixels of the cell's square differ between two shots of the same size.
  int changedInCell(const std::string& a, const std::string& b, int row, int col) const {
    int w = 0, h = 0, w2 = 0, h2 = 0;
    std::vector<uint8_t> pa = pixels(a, w, h), pb = pixels(b, w2, h2);
    if (pa.empty() || w != w2 || h != h2) return -1;
    // Design units to pixels: the shot is the design size scaled to the window.
    const float sx = w / 480.0f, sy = h / 800.0f;
    eng::Vec2 centre = Utility::get_X_and_Y(row, col);
    int changed = 0;
    for (int y = int((800 - centre.y - 20) * sy); y < int((800 - centre.y + 20) * sy); ++y)
      for (int x = int((centre.x - 20) * sx); x < int((centre.x + 20) * sx); ++x)
        for (int k = 0; k < 4; ++k)
          if (pa[(size_t(y) * w + x) * 4 + k] != pb[(size_t(y) * w + x) * 4 + k]) {
            ++changed;
            break;
          }
    return changed;
  }
  std::string shotLine(const std::string& name) const { return "shot " + (dir / name).string() + "\n"; }
  fs::path dir;
};

TEST_F(ScriptedScreenshotTest, ShotsShowTheirMomentAndTheEndIsWritten) {
  const std::string script = "shot " + (dir / "before.png").string() + "\nswap 3 3 up\nwait 0.1\nshot " +
                             (dir / "during.png").string() + "\nsettle\n";
  ASSERT_EQ(run(script), 0);
  std::string before = bytes("before.png"), during = bytes("during.png"), end = bytes("end.png");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(during.empty());
  ASSERT_FALSE(end.empty());
  EXPECT_NE(before, during);
}

TEST_F(ScriptedScreenshotTest, ASpecialSetByTheScriptShowsOnItsCellAlone) {
  // Only the cell made special changes picture; its neighbours along the row and column stay.
  ASSERT_EQ(run(shotLine("plain.png") + "special 0 3 row\n" + shotLine("special.png")), 0);
  EXPECT_GT(changedInCell("plain.png", "special.png", 0, 3), 100);
  EXPECT_EQ(changedInCell("plain.png", "special.png", 0, 6), 0);
  EXPECT_EQ(changedInCell("plain.png", "special.png", 5, 3), 0);
}

TEST_F(ScriptedScreenshotTest, BadScriptsAndShotsFailInOneLine) {
  struct Case {
    const char* script;
    bool endWritten;
    const char* line = "line 1: ";
  };
  for (Case c : {Case{"swap 3 3 sideways\n", false}, Case{"shot\n", false},
                 Case{"shot /nonexistent-folder/x.png\n", false}, Case{"special 8 1 row\n", false},
                 Case{"special 0 1 sideways\n", false}, Case{"special 0 1\n", false},
                 Case{"special 0 1 bomb\nspecial 0 1 row\n", false, "line 2: "}}) {
    SCOPED_TRACE(c.script);
    fs::remove(dir / "end.png");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.script), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.line), std::string::npos) << said.substr(said.size() > 300 ? said.size() - 300 : 0);
    EXPECT_EQ(fs::exists(dir / "end.png"), c.endWritten);
    eng::director().reset();
  }
}

}  // namespace
