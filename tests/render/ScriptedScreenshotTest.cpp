// Scripted screenshots: the pictures a script asks for, and bad lines reported by their number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppDelegate.h"
#include "app/ScriptedScreenshot.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 90;  // an open board

class ScriptedScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sugar-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    eng::director().fileUtils().setResourceRoot(SUGAR_SOURCE_DIR);
    eng::director().fileUtils().setSearchPaths({"res", "res/panelccs"});
  }
  void TearDown() override {
    eng::director().reset();
    fs::remove_all(dir);
  }
  /// Runs `script` on level 90 with seed 1; the exit status.
  int run(const std::string& script, const std::string& out = "end.png") {
    std::ofstream(dir / "run.script") << script;
    eng::Random::seed(1);
    AppDelegate app(kLevel);
    return shots::runScriptedScreenshot(
        app, {(dir / "run.script").string(), (dir / out).string(), "", "", kLevel, 1});
  }
  std::string bytes(const std::string& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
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

TEST_F(ScriptedScreenshotTest, BadScriptsAndShotsFailInOneLine) {
  struct Case {
    const char* script;
    bool endWritten;
  };
  for (Case c : {Case{"swap 3 3 sideways\n", false}, Case{"shot\n", false},
                 Case{"shot /nonexistent-folder/x.png\n", false}}) {
    SCOPED_TRACE(c.script);
    fs::remove(dir / "end.png");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.script), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("line 1: "), std::string::npos)
        << said.substr(said.size() > 300 ? said.size() - 300 : 0);
    EXPECT_EQ(fs::exists(dir / "end.png"), c.endWritten);
    eng::director().reset();
  }
}

}  // namespace
