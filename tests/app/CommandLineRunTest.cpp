// The binary itself, given bad arguments and bad folders: one line on stderr, a non-zero status,
// never a crash, and the checks come before anything is run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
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

// Runs the binary with `arguments`, its standard output sent to `out`.
Outcome run(const std::string& arguments, const std::string& out = "/dev/null") {
  // The offscreen GL driver's own small leaks are not ours to check (it unloads before the check).
  std::string command = std::string("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '") +
                        SUGAR_BINARY + "' " + arguments + " 2>&1 >" + out;
  Outcome result;
  // The redirections work from left to right: stderr is pointed at the pipe first, and only then
  // does stdout go to `out`. The pipe therefore carries the error lines alone.
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  // fgets takes at most 511 characters at a time, so a longer line would arrive in pieces and
  // count as several.
  std::array<char, 512> line{};
  while (std::fgets(line.data(), int(line.size()), pipe)) result.errorLines.emplace_back(line.data());
  int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

// Gives each test a newly made folder. The process id in its name keeps test processes that run
// side by side apart.
class CommandLineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sugar-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "plain-file") << "not a folder";
    // A level without its score target, and a replay whose level file never ends.
    std::ifstream level(std::string(SUGAR_SOURCE_DIR) + "/tests/app/fixtures/open_board.json");
    std::string text{std::istreambuf_iterator<char>(level), {}};
    // Misspelling the key in place leaves the JSON well formed, so the missing target is what gets
    // reported. The 8 is the length of the key with both its quotes.
    std::ofstream(dir / "no-target.json") << text.replace(text.find("\"target\""), 8, "\"targte\"");
    std::ofstream(dir / "endless.replay")
        << "sugar-isles replay 1\nlevel 5\nlevel-file /dev/zero\nlevel-hash 0\nseed 1\nend 0\n";
  }
  void TearDown() override {
    // With an error code these calls do not throw, which matters because most tests never make the
    // "locked" folder.
    std::error_code ignored;
    fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }
  std::string data() const { return " --data-dir '" + (dir / "data").string() + "'"; }
  fs::path dir;
};

// Some inputs would betray a late or missing check. 4294967297 is 2^32 + 1 and would wrap to level
// 1 in 32 bits; /dev/zero never ends, so a reader without a limit would not return; the unwritable
// screenshot is asked for after 600 seconds of play.
TEST_F(CommandLineRunTest, BadArgumentsAndFoldersStopAtOnceWithOneLine) {
  const std::string d = dir.string();
  // Argument errors exit with 2. A folder or file that cannot be used gives 1 when the game itself
  // was to run, but 2 under sim and check-level. /dev/full fails its writes as a full disk would.
  const struct {
    std::string arguments;
    int status;
    const char* says;
    std::string out = "/dev/null";  // where standard output goes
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
      {"--level-file l.json", 2, "--level-file needs --level"},
      {"--level 5 --level-file /dev/zero" + data(), 1,
       "level file /dev/zero: more than a level can be (1 MB)"},
      {"--level 5 --level-file '" + d + "/missing.json'" + data(), 1, "missing.json: cannot be read"},
      {"sim --level 5 --games 1 --level-file /dev/zero", 2, "level file /dev/zero: more than a level can be"},
      {"sim --replay '" + d + "/endless.replay'", 2, "level file /dev/zero: more than a level can be"},
      {"sim --replay /dev/zero", 2, "replay /dev/zero: more than 16 MB"},
      {"sim --level 5 --games 1 --level-file '" + d + "/no-target.json'", 2, "\"target\" is missing"},
      {"sim --level 5 --games 2 --trace /dev/full", 2, "trace /dev/full: cannot be written"},
      {"sim --level 5 --games 2", 2, "standard output cannot be written", "/dev/full"},
      {"check-level", 2, "no level file given"},
      {"check-level a.json b.json", 2, "one level file at a time"},
      {"check-level --level x a.json", 2, "--level needs a number"},
      {"check-level --bogus a.json", 2, "unknown option '--bogus'"},
      {"check-level '" + d + "/missing.json'", 2, "cannot read"},
      {"check-level /dev/zero", 2, "'/dev/zero' is more than a level can be (1 MB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    Outcome out = run(c.arguments, c.out);
    EXPECT_EQ(out.status, c.status);
    // An assertion, because the checks below read errorLines[0].
    ASSERT_FALSE(out.errorLines.empty());
    // Only sim puts its own name in the prefix; check-level reports under the plain program name.
    const char* who = c.arguments.rfind("sim ", 0) == 0 ? "sugar-isles sim: " : "sugar-isles: ";
    EXPECT_EQ(out.errorLines[0].rfind(who, 0), 0u) << out.errorLines[0];
    EXPECT_NE(out.errorLines[0].find(c.says), std::string::npos) << out.errorLines[0];
    EXPECT_LE(out.errorLines.size(), 2u);  // the error, and the usage line for argument errors
  }
}

TEST_F(CommandLineRunTest, CheckLevelExitsByWhatItFound) {
  // One fixture for each status, 0 to 2. The path below is relative, so the test has to run from
  // the source folder.
  for (auto [file, status] :
       {std::pair{"clean.json", 0}, {"bombs-with-few-moves.json", 1}, {"no-moves.json", 2}}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(run(std::string("check-level tests/levels/bad/") + file).status, status);
  }
}

TEST_F(CommandLineRunTest, DataFolderIsMadeWhenMissingAndRefusedWhenLocked) {
  fs::path fresh = dir / "new" / "deeper";
  // The missing screenshot folder makes this run stop by itself instead of playing on.
  Outcome made =
      run("--screenshot '" + dir.string() + "/missing/shot.png' --data-dir '" + fresh.string() + "'");
  EXPECT_EQ(made.status, 1);  // the screenshot folder is missing, but the data folder was made
  EXPECT_TRUE(fs::is_directory(fresh));

  // The skip returns from the test here; the checks on the new folder have already been made.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
  fs::create_directories(dir / "locked");
  // Readable and searchable but not writable, so the folder exists and can be listed, yet no file
  // can be made in it.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  Outcome locked = run("--data-dir '" + (dir / "locked").string() + "'");
  EXPECT_EQ(locked.status, 1);
  ASSERT_FALSE(locked.errorLines.empty());
  EXPECT_NE(locked.errorLines[0].find("cannot use"), std::string::npos);
}

TEST_F(CommandLineRunTest, StandardOutputHoldsOnlyWhatAModePrintsOnPurpose) {
  // A swap that scores, so that the score's log lines come, then the board's dump.
  std::ofstream(dir / "play.script") << "swap 0 1 up\nsettle\ndump\n";
  const std::string script = " --script '" + (dir / "play.script").string() + "'";
  for (const std::string& arguments :
       {"--level 5" + script + " --screenshot '" + (dir / "c.png").string() + "'",
        "sim --level 5" + script}) {
    SCOPED_TRACE(arguments);
    Outcome out = run(arguments, "'" + (dir / "stdout.txt").string() + "'");
    EXPECT_EQ(out.status, 0);
    // run has waited for the binary to end, so the file is complete by now.
    std::ifstream printed(dir / "stdout.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    // The dump is the one line allowed; a log line that strayed to standard output would raise the
    // count.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("{\"level\":5,", 0), 0u) << lines[0];
    // Without a score there would have been no score lines to keep off standard output, and the
    // count above would prove little.
    EXPECT_EQ(lines[0].find("\"score\":0,"), std::string::npos) << "the swap scored nothing";
  }
}

// Starts the binary with `arguments` (standard output and errors thrown away); its process id.
pid_t start(const std::vector<std::string>& arguments) {
  // Forked without a shell, unlike run, so that the id returned is the binary's own: the test
  // signals it and looks up its children by it.
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (sink) {
    ::dup2(::fileno(sink), 1);
    ::dup2(::fileno(sink), 2);
  }
  // The pointers lead into the strings of `arguments`, which stay unchanged until execv takes
  // over.
  std::vector<char*> argv{const_cast<char*>(SUGAR_BINARY)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(SUGAR_BINARY, argv.data());
  ::_exit(127);
}

// The children a process has made, from /proc.
std::vector<pid_t> childrenOf(pid_t pid) {
  // Lists what the main thread has forked. If the file cannot be read, the result is simply empty.
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> found;
  for (pid_t child; in >> child;) found.push_back(child);
  return found;
}

// Signal 0 delivers nothing and only tests whether the process exists. One that has ended but has
// not been waited for still exists by this test.
bool gone(pid_t pid) { return ::kill(pid, 0) != 0; }

TEST_F(CommandLineRunTest, TermEndsEveryModeWithoutAWindowAtOnceWithStatus143) {
  {
    std::ofstream script(dir / "long.script");  // days of game time: hidden frames go fast
    for (int i = 0; i < 100; ++i) script << "wait 3600\n";
  }
  const std::string d = (dir / "data").string();
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool hasJobs;
  } cases[] = {
      {"screenshot", {"--screenshot", (dir / "a.png").string(), "--after", "600", "--data-dir", d}, false},
      {"scripted screenshot",
       {"--level", "5", "--script", (dir / "long.script").string(), "--screenshot", (dir / "b.png").string()},
       false},
      {"simulator and its jobs", {"sim", "--level", "5", "--games", "1000000", "--jobs", "2"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pid_t pid = start(c.arguments);
    ASSERT_GT(pid, 0);
    // Well into its run: the jobs have started, the picture is far from due.
    std::vector<pid_t> jobs;
    // With jobs, this polls for up to 10 seconds (100 times 100 ms) and stops as soon as two are
    // seen. Without jobs, it lets the mode run for 20 polls, about 2 seconds.
    for (int i = 0; i < 100 && (c.hasJobs ? jobs.size() < 2 : i < 20); ++i) {
      ::usleep(100 * 1000);
      jobs = childrenOf(pid);
    }
    ::kill(pid, SIGTERM);
    // Up to 300 polls of 100 ms, about 30 seconds, are allowed for the process to end.
    int status = 0;
    // Not a measure of speed: a mode that ignores TERM would run for ten minutes.
    for (int i = 0; i < 300 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) ::usleep(100 * 1000);
    // If the loop above collected the process, its id is gone and there is nothing left to wait
    // for. Otherwise a waitpid of 0 means that it still runs, and it is killed so that it does not
    // outlive the test.
    if (!gone(pid) && ::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "TERM did not end it";
      continue;
    }
    // 143 is 128 + 15, the number of SIGTERM. The process has to exit with it by itself; death by
    // the signal would fail WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << "status " << status;
    EXPECT_EQ(jobs.size(), c.hasJobs ? 2u : 0u);
    // The jobs are children of the simulator, not of this test, so waitpid cannot collect them.
    // Each is polled for up to 5 seconds (100 times 50 ms).
    for (pid_t job : jobs) {
      for (int i = 0; i < 100 && !gone(job); ++i) ::usleep(50 * 1000);
      EXPECT_TRUE(gone(job)) << "job " << job << " runs on";
    }
    // A mode ended by TERM must not leave a picture, since its moment had not come.
    EXPECT_FALSE(fs::exists(dir / "a.png") || fs::exists(dir / "b.png"));
  }
}

}  // namespace
