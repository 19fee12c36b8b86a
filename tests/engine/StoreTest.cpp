#include <filesystem>
#include <fstream>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("store-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "progress.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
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
  eng::KeyValueStore store;
  store.open(file);
  store.setInt("a", 1);
  ASSERT_TRUE(store.flush());
  store.setInt("a", 2);
  ASSERT_TRUE(store.flush());
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  eng::KeyValueStore again;
  again.open(file);
  EXPECT_EQ(again.getInt("a"), 2);
}

TEST_F(StoreTest, LeftoverTemporaryFromACrashDoesNotHideTheOldContent) {
  eng::KeyValueStore store;
  store.open(file);
  store.setInt("a", 1);
  ASSERT_TRUE(store.flush());
  std::ofstream(file + ".tmp") << "{\"ints\":{\"a\":";  // torn write, never renamed
  eng::KeyValueStore again;
  again.open(file);
  EXPECT_EQ(again.getInt("a"), 1);
}

TEST_F(StoreTest, CorruptFilesAreMovedAsideAndReadAsEmpty) {
  const std::string deep = "{\"ints\":{},\"strings\":{},\"x\":" + std::string(150000, '[');
  const std::string bads[] = {"{not json",
                              "[]",
                              "{\"ints\":{\"a\":\"x\"},\"strings\":{}}",
                              std::string("\x00\x01", 2),
                              "",
                              std::string("{\"ints\":{},\"strings\":{}}\0garbage", 33),
                              deep};
  for (const std::string& bad : bads) {
    SCOPED_TRACE(bad.substr(0, 40));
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

TEST_F(StoreTest, UnwritableFolderFailsTheFlushAndSaysSo) {
  eng::KeyValueStore store;
  fs::create_directories(dir / "blocked");
  store.open((dir / "blocked").string());  // a folder where the file should be
  store.setInt("a", 1);
  eng::LogCapture capture;
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(capture.contains("cannot"));
}

}  // namespace
