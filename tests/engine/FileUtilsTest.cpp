#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

TEST(FileUtilsTest, RootFirstThenSearchPathsInOrder) {
  fs::path root = fs::temp_directory_path() / ("fileutils-" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* d : {"res", "res/panelccs", "res/Level", "other"}) fs::create_directories(root / d);
  std::ofstream(root / "res/a.txt") << "from res";
  std::ofstream(root / "res/panelccs/a.txt") << "from panelccs";
  std::ofstream(root / "res/panelccs/b.txt") << "only panelccs";
  std::ofstream(root / "res/Level/1.json") << "{}";
  std::ofstream(root / "top.txt") << "top";
  std::ofstream(root / "other/abs.txt") << "absolute";

  eng::FileUtils files;
  files.setResourceRoot(root.string());
  files.addSearchPath("res");
  files.addSearchPath("res/panelccs");
  EXPECT_EQ(files.readText("a.txt"), "from res");
  EXPECT_EQ(files.readText("b.txt"), "only panelccs");
  EXPECT_EQ(files.readText("res/a.txt"), "from res");
  EXPECT_EQ(files.readText("Level/1.json"), "{}");
  EXPECT_EQ(files.readText("top.txt"), "top");
  EXPECT_EQ(files.readText((root / "other/abs.txt").string()), "absolute");
  EXPECT_EQ(files.fullPath("missing.txt"), "");
  EXPECT_EQ(files.readText("missing.txt"), "");
  EXPECT_EQ(files.readText("res"), "");  // a folder is not a file
  EXPECT_EQ(files.readText(""), "");
  fs::remove_all(root);
}

}  // namespace
