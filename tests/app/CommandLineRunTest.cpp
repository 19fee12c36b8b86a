// The binary itself, given bad arguments and bad folders: one line on stderr, a non-zero status,
// never a crash, and the checks come before anything is run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // exit status; -1 when killed by a signal
  std::vector<std::string> errorLines;
};

Outcome run(const std::string& arguments) {
  std::string command =
      std::string("SDL_VIDEODRIVER=offscreen '") + SUGAR_BINARY + "' " + arguments + " 2>&1 >/dev/null";
  Outcome out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> line{};
  while (std::fgets(line.data(), int(line.size()), pipe)) out.errorLines.emplace_back(line.data());
  int raw = ::pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

class CommandLineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sugar-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "plain-file") << "not a folder";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }
  std::string data() const { return " --data-dir '" + (dir / "data").string() + "'"; }
  fs::path dir;
};

TEST_F(CommandLineRunTest, BadArgumentsAndFoldersStopAtOnceWithOneLine) {
  const std::string d = dir.string();
  const struct {
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      {"--level", 2, "--level needs a level number"},
      {"--level abc", 2, "is not a level number"},
      {"--level -3", 2, "is not a level number"},
      {"--level 0x10", 2, "is not a level number"},
      {"--level 4294967297", 2, "is not a level number"},
      {"--level 2 --level 3", 2, "--level is given twice"},
      {"--seed ' 7'", 2, "is not a whole number"},
      {"--after 3", 2, "--after goes with --screenshot"},
      {"--screenshot", 2, "--screenshot needs a file name"},
      {"--screenshot x.png --after 1e9", 2, "is not a number of seconds"},
      {"--data-dir", 2, "--data-dir needs a folder"},
      {"--bogus", 2, "unknown argument '--bogus'"},
      {"--data-dir '" + d + "/plain-file'", 1, "cannot use"},
      {"--data-dir '" + d + "/plain-file/below'", 1, "cannot use"},
      {"--screenshot '" + d + "/missing/shot.png' --after 600" + data(), 1, "cannot write the screenshot"},
      {"check-level", 2, "no level file given"},
      {"check-level a.json b.json", 2, "one level file at a time"},
      {"check-level --level x a.json", 2, "--level needs a number"},
      {"check-level --bogus a.json", 2, "unknown option '--bogus'"},
      {"check-level '" + d + "/missing.json'", 2, "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    Outcome out = run(c.arguments);
    EXPECT_EQ(out.status, c.status);
    ASSERT_FALSE(out.errorLines.empty());
    EXPECT_EQ(out.errorLines[0].rfind("sugar-isles: ", 0), 0u) << out.errorLines[0];
    EXPECT_NE(out.errorLines[0].find(c.says), std::string::npos) << out.errorLines[0];
    EXPECT_LE(out.errorLines.size(), 2u);  // the error, and the usage line for argument errors
  }
}

TEST_F(CommandLineRunTest, CheckLevelExitsByWhatItFound) {
  for (auto [file, status] :
       {std::pair{"clean.json", 0}, {"bombs-with-few-moves.json", 1}, {"no-moves.json", 2}}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(run(std::string("check-level tests/levels/bad/") + file).status, status);
  }
}

TEST_F(CommandLineRunTest, DataFolderIsMadeWhenMissingAndRefusedWhenLocked) {
  fs::path fresh = dir / "new" / "deeper";
  Outcome made =
      run("--screenshot '" + dir.string() + "/missing/shot.png' --data-dir '" + fresh.string() + "'");
  EXPECT_EQ(made.status, 1);  // the screenshot folder is missing, but the data folder was made
  EXPECT_TRUE(fs::is_directory(fresh));

  if (::geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
  fs::create_directories(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  Outcome locked = run("--data-dir '" + (dir / "locked").string() + "'");
  EXPECT_EQ(locked.status, 1);
  ASSERT_FALSE(locked.errorLines.empty());
  EXPECT_NE(locked.errorLines[0].find("cannot use"), std::string::npos);
}

}  // namespace
