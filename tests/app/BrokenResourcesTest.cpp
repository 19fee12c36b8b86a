// A resource folder a player or a modder damaged: each kind of file in turn is removed or
// corrupted in a copy of res/, and the real binary still shows the menu and opens a level, with
// a log line that names the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class BrokenResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sugar-broken-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh copy of res/ beside a copy of the binary, which finds its resources beside itself.
  void freshCopy() {
    fs::remove_all(dir / "res");
    fs::copy(fs::path(SUGAR_SOURCE_DIR) / "res", dir / "res", fs::copy_options::recursive);
    fs::copy_file(SUGAR_BINARY, dir / "sugar-isles", fs::copy_options::overwrite_existing);
  }
  // The exit status of a screenshot run; stderr in `log`.
  int run(const std::string& arguments, std::string& log) {
    std::string command =
        "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " +
        "./sugar-isles --data-dir data --screenshot shot.png " + arguments + " 2>&1 >/dev/null";
    log.clear();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> chunk{};
    size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) log.append(chunk.data(), n);
    int raw = ::pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  fs::path dir;
};

TEST_F(BrokenResourcesTest, EachKindOfFileMissingOrCorruptIsNamedAndTheGameGoesOn) {
  const struct {
    const char* file;
    bool corrupt;  // else removed
  } cases[] = {
      {"assests/gameplayimages.plist", false},  // a sprite sheet
      {"assests/panels.plist", true},
      {"assests/match.png", false},  // a sheet's picture
      {"loading_page.png", true},    // a picture of its own
      {"particleMain.plist", true},  // the menu's particles
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    freshCopy();
    fs::path target = dir / "res" / c.file;
    ASSERT_TRUE(fs::exists(target));
    if (c.corrupt)
      std::ofstream(target, std::ios::binary | std::ios::trunc) << "<not\x01 what it should be";
    else
      fs::remove(target);
    std::string name = fs::path(c.file).filename().string();
    std::string logs;
    for (const char* screen : {"--after 2", "--level 5 --after 5"}) {
      SCOPED_TRACE(screen);
      fs::remove(dir / "shot.png");
      std::string log;
      EXPECT_EQ(run(screen, log), 0) << log.substr(0, 2000);
      EXPECT_TRUE(fs::exists(dir / "shot.png"));
      logs += log;
    }
    EXPECT_NE(logs.find(name), std::string::npos) << logs.substr(0, 2000);
  }
}

}  // namespace
