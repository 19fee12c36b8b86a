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
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BrokenResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sugar-broken-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh copy of res/ beside a copy of the binary, which finds its resources beside itself.
  static void freshCopy(const fs::path& folder) {
    fs::create_directories(folder / "data");
    fs::copy(fs::path(SUGAR_SOURCE_DIR) / "res", folder / "res", fs::copy_options::recursive);
    fs::copy_file(SUGAR_BINARY, folder / "sugar-isles", fs::copy_options::overwrite_existing);
  }
  // The exit status of a screenshot run in `folder`; stderr in `log`.
  static int run(const fs::path& folder, const std::string& arguments, std::string& log) {
    std::string command =
        "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " +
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
  enum class Damage { Removed, Garbage, Truncated };
  const std::vector<std::string> menuAndLevel = {"--after 2", "--level 5 --after 5"};
  // The level grid, the one screen with TrueType text: back from a level's board.
  const std::vector<std::string> levelGrid = {"--level 5 --script grid.script"};
  struct Case {
    const char* file;
    Damage damage;
    const std::vector<std::string>& screens;
  };
  const Case cases[] = {
      {"assests/gameplayimages.plist", Damage::Removed, menuAndLevel},  // a sprite sheet
      {"assests/panels.plist", Damage::Garbage, menuAndLevel},
      {"assests/match.png", Damage::Removed, menuAndLevel},     // a sheet's picture
      {"loading_page.png", Damage::Garbage, menuAndLevel},      // a picture of its own
      {"particleMain.plist", Damage::Garbage, menuAndLevel},    // the menu's particles
      {"assests/map_num2.fnt", Damage::Garbage, menuAndLevel},  // the bitmap font of the board's numbers
      {"fonts/Marker Felt.ttf", Damage::Truncated, levelGrid},  // the level grid's TrueType font
      {"sound/gameplay.ogg", Damage::Garbage, menuAndLevel},    // the music
      {"sound/gameplay.ogg", Damage::Removed, menuAndLevel},
  };
  // Each case in a folder of its own, all at once: each run renders seconds of game time.
  struct Outcome {
    std::vector<int> statuses;
    std::vector<bool> shots;
    std::string logs;
  };
  std::vector<Outcome> outcomes(std::size(cases));
  std::vector<std::thread> runs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    fs::path folder = dir / std::to_string(i);
    freshCopy(folder);
    std::ofstream(folder / "grid.script") << "key back\nwait 1.5\n";
    fs::path target = folder / "res" / c.file;
    ASSERT_TRUE(fs::exists(target)) << c.file;
    if (c.damage == Damage::Garbage)
      std::ofstream(target, std::ios::binary | std::ios::trunc) << "<not\x01 what it should be";
    else if (c.damage == Damage::Truncated)
      fs::resize_file(target, fs::file_size(target) / 2);
    else
      fs::remove(target);
  }
  // Started once every copy is made: a process forked while a copy of the binary is still open
  // for writing holds it open, and that binary cannot then be run ("Text file busy").
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    fs::path folder = dir / std::to_string(i);
    runs.emplace_back([&c, &outcome = outcomes[i], folder] {
      for (const std::string& screen : c.screens) {
        fs::remove(folder / "shot.png");
        std::string log;
        outcome.statuses.push_back(run(folder, screen, log));
        outcome.shots.push_back(fs::exists(folder / "shot.png"));
        outcome.logs += log;
      }
    });
  }
  for (std::thread& t : runs) t.join();

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(c.file);
    for (size_t s = 0; s < c.screens.size(); ++s) {
      SCOPED_TRACE(c.screens[s]);
      EXPECT_EQ(o.statuses[s], 0) << o.logs.substr(0, 2000);
      EXPECT_TRUE(o.shots[s]);
    }
    EXPECT_NE(o.logs.find(fs::path(c.file).filename().string()), std::string::npos) << o.logs.substr(0, 2000);
  }
}

}  // namespace
