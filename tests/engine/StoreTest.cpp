/*
 * Exercises the key-value store through real files: values are set, flushed and read back through
 * a second store object, so what is checked is what reached the disk. The fixture gives each test
 * a folder of its own, and its helpers write or read the raw bytes, which lets a test damage a
 * file between a save and the next open. Where the store has to refuse or recover, the test reads
 * the captured log as well as the values. A store holds its file while it has it open, so the
 * helpers keep theirs local and let go of it on return.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs running side by side out of each
    // other's files.
    dir = fs::temp_directory_path() / ("store-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "progress.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  std::string read() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  /// Saves the values of `key` one after another, a flush each, from one store that is then closed.
  void saveEach(const char* key, std::initializer_list<int> values) {
    eng::KeyValueStore store;
    store.open(file);
    for (int value : values) {
      store.setInt(key, value);
      // ASSERT leaves only this helper, not the calling test, which runs on with the failure
      // recorded.
      ASSERT_TRUE(store.flush());
    }
  }
  /// The value of `key` as a store opened afresh reads it.
  int readBack(const char* key) {
    eng::KeyValueStore store;
    store.open(file);
    return store.getInt(key);
  }
  fs::path dir;
  std::string file;
};

TEST_F(StoreTest, RoundTripOfIntsAndStrings) {
  eng::KeyValueStore store;
  store.open(file);
  store.setInt("unlockValue", 12);
  store.setString("StarValues", "3,2,\"odd\"\n\\");
  store.setString("", "empty key");
  ASSERT_TRUE(store.flush());
  eng::KeyValueStore again;
  again.open(file);
  EXPECT_EQ(again.getInt("unlockValue"), 12);
  EXPECT_EQ(again.getString("StarValues"), "3,2,\"odd\"\n\\");
  EXPECT_EQ(again.getString(""), "empty key");
  EXPECT_EQ(again.getInt("missing", -7), -7);
}

TEST_F(StoreTest, FlushReplacesTheFileWholeAndLeavesNoTemporary) {
  // Two saves, so that the second has an existing file to replace.
  saveEach("a", {1, 2});
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  EXPECT_EQ(readBack("a"), 2);
}

TEST_F(StoreTest, LeftoverTemporaryFromACrashDoesNotHideTheOldContent) {
  saveEach("a", {1});
  std::ofstream(file + ".tmp") << "{\"ints\":{\"a\":";  // torn write, never renamed
  EXPECT_EQ(readBack("a"), 1);
}

TEST_F(StoreTest, CorruptFilesAreMovedAsideAndReadAsEmpty) {
  const std::string deep = "{\"ints\":{},\"strings\":{},\"x\":" + std::string(150000, '[');
  // The explicit lengths carry the zero bytes into the strings. In the one of 32, 24 bytes of
  // valid store, one zero and the 7 of "garbage", a plain literal would end at the zero and leave
  // a good file.
  const std::string bads[] = {"{not json",
                              "[]",
                              "{\"ints\":{\"a\":\"x\"},\"strings\":{}}",
                              std::string("\x00\x01", 2),
                              "",
                              std::string("{\"ints\":{},\"strings\":{}}\0garbage", 32),
                              deep};
  for (const std::string& bad : bads) {
    SCOPED_TRACE(bad.substr(0, 40));
    // Each round starts from an empty folder, or the file moved aside in the round before would be
    // counted again below.
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    write(bad);
    eng::LogCapture capture;
    eng::KeyValueStore store;
    store.open(file);
    EXPECT_FALSE(store.has("a"));
    EXPECT_TRUE(capture.contains("unreadable"));
    EXPECT_FALSE(fs::exists(file));
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
      aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1);
  }
}

TEST_F(StoreTest, FolderInPlaceOfTheFileIsLeftAloneAndNothingIsSaved) {
  eng::KeyValueStore store;
  fs::create_directories(dir / "blocked");
  eng::LogCapture capture;
  store.open((dir / "blocked").string());  // a folder where the file should be
  EXPECT_TRUE(capture.contains("is not a file"));
  EXPECT_TRUE(capture.contains("without saving"));
  store.setInt("a", 1);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.failedFlushes(), 1);
  EXPECT_TRUE(fs::is_directory(dir / "blocked"));
}

TEST_F(StoreTest, CorruptStoreIsReadFromTheBackupOfTheSaveBefore) {
  // The second save turns the first into the backup: 8 is in the file damaged below, 7 in the
  // backup, so 7 is what must come back.
  saveEach("unlockValue", {7, 8});
  std::string text = read();
  text[text.size() / 2] = '\xff';  // one bad byte
  write(text);
  eng::LogCapture capture;
  eng::KeyValueStore again;
  again.open(file);
  EXPECT_EQ(again.getInt("unlockValue"), 7);
  EXPECT_TRUE(capture.contains("from the backup"));
  ASSERT_TRUE(again.flush());  // and saving goes on
}

// Run as root, permissions would not stop a read; the child then drops to another user.
TEST_F(StoreTest, StoreThatMayNotBeReadIsNeverOverwritten) {
  saveEach("unlockValue", {40});
  // The folder is open to everyone, so only the file's own mode stands in the child's way.
  fs::permissions(dir, fs::perms::all);
  fs::permissions(file, fs::perms::owner_write);
  pid_t child = ::fork();
  if (child == 0) {
    // Exit codes tell the parent what happened: 3 the user could not be changed, 1 the flush went
    // through, 2 it was refused without both log lines, 0 refused and logged.
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
    eng::LogCapture capture;
    eng::KeyValueStore store;
    store.open(file);
    store.setInt("unlockValue", 1);
    bool told = capture.contains("Permission denied") && capture.contains("without saving");
    ::_exit(store.flush() ? 1 : told ? 0 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Reading has to be allowed again before the parent can check that 40 survived.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readBack("unlockValue"), 40);
}

TEST_F(StoreTest, SecondCopyOnTheSameFolderIsToldAndDoesNotSave) {
  eng::KeyValueStore first;
  first.open(file);
  eng::LogCapture capture;
  eng::KeyValueStore second;
  second.open(file);
  EXPECT_TRUE(capture.contains("in use by another running copy"));
  EXPECT_FALSE(second.saving());
  second.setInt("a", 2);
  EXPECT_FALSE(second.flush());
  first.setInt("a", 1);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(first.flush());
  eng::KeyValueStore later;  // once the first copy is gone
  // Opening another file makes the first store let go of this one, though both lie in the same
  // folder, so the later store may save.
  first.open(file + ".other");
  later.open(file);
  EXPECT_TRUE(later.saving());
  EXPECT_EQ(later.getInt("a"), 1);
}

}  // namespace
