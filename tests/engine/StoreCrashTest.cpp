// The real store writer in a child process, killed with SIGKILL at random moments of its saves,
// and starved by a full disk: the store read back afterwards holds the state before a save or
// after it, never a torn or empty one, and what was saved earlier is all there.
// SUGAR_KILL_ROUNDS sets the number of kills (the long form runs 1000 or more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Large enough that a save takes several writes; its content tells which save wrote it.
std::string padFor(int n) { return std::string(40000 + n % 977, char('a' + n % 26)); }

class StoreCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("store-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "progress.store").string();
    eng::KeyValueStore store;
    store.open(file);
    store.setString("StarValues", "3,3,2");  // saved long before, must never go
    store.setInt("n", 0);
    store.setString("pad", padFor(0));
    ASSERT_TRUE(store.flush());
  }
  void TearDown() override { fs::remove_all(dir); }

  // The saved counter, checked whole; -1 when the store is torn or lost something.
  int readBack() {
    eng::KeyValueStore store;
    eng::LogCapture quiet;
    store.open(file);
    int n = store.getInt("n", -1);
    if (store.getString("StarValues") != "3,3,2" || store.getString("pad") != padFor(n)) return -1;
    return n;
  }
  fs::path dir;
  std::string file;
};

TEST_F(StoreCrashTest, WriterKilledDuringSavesLeavesTheOldOrTheNewState) {
  const char* rounds = std::getenv("SUGAR_KILL_ROUNDS");
  const int kills = rounds ? std::atoi(rounds) : 100;
  std::mt19937 random(12345);
  int lastSeen = 0, midSave = 0;
  for (int round = 0; round < kills; ++round) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      eng::LogCapture quiet;
      eng::KeyValueStore store;
      store.open(file);
      int ready = 0;
      if (::write(acks[1], &ready, sizeof ready) != sizeof ready) ::_exit(1);
      for (int n = store.getInt("n") + 1;; ++n) {
        store.setInt("n", n);
        store.setString("pad", padFor(n));
        if (!store.flush()) ::_exit(1);
        if (::write(acks[1], &n, sizeof n) != sizeof n) ::_exit(1);
      }
    }
    ::close(acks[1]);
    // The kill lands anywhere in the saves; every tenth round only after a save has finished,
    // so that the saves move on however slow the machine is.
    int n = 0, acked = lastSeen;
    if (::read(acks[0], &n, sizeof n) == sizeof n && round % 10 == 9 &&
        ::read(acks[0], &n, sizeof n) == sizeof n)
      acked = n;
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";
    while (::read(acks[0], &n, sizeof n) == sizeof n) acked = n;
    ::close(acks[0]);
    int stored = readBack();
    // Either the last save it finished, or the one it was in the middle of.
    ASSERT_TRUE(stored == acked || stored == acked + 1)
        << "round " << round << ": stored " << stored << " after save " << acked << " was done";
    midSave += stored == acked + 1;
    lastSeen = stored;
  }
  EXPECT_GT(lastSeen, 0);
  std::printf("%d kills, %d saves, %d killed between the rename and the ack\n", kills, lastSeen, midSave);
  int leftovers = 0;
  for (auto& e : fs::directory_iterator(dir))
    leftovers += e.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(leftovers, 0);  // the last open swept the killed writers' temporaries
}

TEST_F(StoreCrashTest, FullDiskFailsTheSaveWithALogLineAndKeepsThePreviousState) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file-size limit stands in for a full disk: writes past it fail with EFBIG.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16384, 16384};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    eng::LogCapture capture;
    eng::KeyValueStore store;
    store.open(file);
    store.setInt("n", 1);
    store.setString("pad", padFor(1));
    bool failed = !store.flush() && capture.contains("store: cannot save") && store.failedFlushes() == 1;
    ::_exit(failed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readBack(), 0);
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
