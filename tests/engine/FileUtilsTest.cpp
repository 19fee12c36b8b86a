/*
 * Looks files up by name and reads them, checking that the root folder comes before the search
 * paths, that those are tried in the order added, and that a name leading to no file gives an
 * empty string. Each test builds a small tree in the temporary folder and removes it at the end.
 */
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

TEST(FileUtilsTest, RootFirstThenSearchPathsInOrder) {
  fs::path root = fs::temp_directory_path() / ("fileutils-" + std::to_string(::getpid()));
  // A run that broke off under the same process id may have left files here, which would change
  // what is found.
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
  // Both search folders hold an a.txt, so the one added first must win.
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

TEST(FileUtilsTest, FoundPathsAreSpelledAsTheFilesystemJoinsThem) {
  // Textures and fonts are cached by the path found: one file must always get one spelling.
  fs::path root = fs::temp_directory_path() / ("fileutils-join-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "res");
  fs::create_directories(root / "other");
  std::ofstream(root / "res/a.txt") << "a";
  std::ofstream(root / "other/b.txt") << "b";
  std::ofstream(root / "top.txt") << "top";
  const std::string r = root.string(), abs = (root / "other").string();
  struct Case {
    std::string root, search, name;
  } cases[] = {
      {r, "res", "a.txt"},     {r + "/", "res", "a.txt"}, {r, "res/", "a.txt"},     {r, abs, "b.txt"},
      {r, abs + "/", "b.txt"}, {r, "", "top.txt"},        {r + "/", "", "top.txt"}, {r, "res", "./a.txt"},
  };
  for (const Case& c : cases) {
    eng::FileUtils files;
    files.setResourceRoot(c.root);
    // A search folder that does not exist must be passed over without ending the search.
    files.addSearchPath("missing");
    files.addSearchPath(c.search);
    fs::path base = fs::path(c.search).is_absolute() ? fs::path(c.search) : fs::path(c.root) / c.search;
    // The root wins if it has the file. Joining adds a slash only where none stands, so "res/"
    // gives no double slash, while "./a.txt" keeps its dot.
    fs::path expected =
        fs::is_regular_file(fs::path(c.root) / c.name) ? fs::path(c.root) / c.name : base / c.name;
    EXPECT_EQ(files.fullPath(c.name), expected.string()) << c.root << " | " << c.search << " | " << c.name;
  }
  fs::remove_all(root);
}

}  // namespace
