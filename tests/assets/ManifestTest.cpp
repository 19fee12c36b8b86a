// Every resource name in res/manifest.txt must load through the real engine: a missing frame or
// file here is a sprite or sound that silently never shows up in the game.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AnimationCache.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SoundFile.h"
#include "engine/SpriteFrameCache.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::HeadlessTest;

// kind -> names, in manifest order
std::map<std::string, std::vector<std::string>> readManifest() {
  std::map<std::string, std::vector<std::string>> out;
  std::istringstream in(eng::director().fileUtils().readText("res/manifest.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    out[line.substr(0, space)].push_back(line.substr(space + 1));
  }
  return out;
}

class ManifestTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    manifest = readManifest();
  }

  // Loads the sheets and animation files the way the loading screen does; returns the log.
  std::vector<std::string> loadAll() {
    eng::LogCapture capture;
    for (const std::string& sheet : manifest["sheet"])
      EXPECT_TRUE(eng::director().spriteFrameCache().addSheet(sheet)) << sheet;
    for (const std::string& file : manifest["animations"])
      EXPECT_TRUE(eng::director().animationCache().addFile(file)) << file;
    return capture.lines();
  }

  std::map<std::string, std::vector<std::string>> manifest;
};

TEST_F(ManifestTest, ListsTheSevenSheetsAndTwoAnimationFiles) {
  EXPECT_EQ(manifest["sheet"].size(), 7u);
  EXPECT_EQ(manifest["animations"].size(), 2u);
  EXPECT_FALSE(manifest["frame"].empty());
}

TEST_F(ManifestTest, SheetsAndAnimationsLoadCleanlyAndHoldEveryListedName) {
  // No log line at all: a replaced frame means a name in two sheets, a skipped frame lies
  // outside its page, a skipped animation refers to a missing frame.
  std::vector<std::string> log = loadAll();
  for (const std::string& line : log) ADD_FAILURE() << line;

  for (const std::string& name : manifest["frame"]) {
    eng::SpriteFrame* frame = eng::director().spriteFrameCache().frame(name);
    ASSERT_NE(frame, nullptr) << name;
    EXPECT_LE(frame->texture()->width, 2048) << name;
    EXPECT_LE(frame->texture()->height, 2048) << name;
  }
  EXPECT_EQ(eng::director().spriteFrameCache().size(), manifest["frame"].size());
  for (const std::string& name : manifest["animation"]) {
    eng::Animation* animation = eng::director().animationCache().animation(name);
    ASSERT_NE(animation, nullptr) << name;
    EXPECT_GT(animation->duration(), 0.0) << name;
  }
}

TEST_F(ManifestTest, FilesFontsParticlesAndSoundsResolveThroughTheSearchPaths) {
  const eng::FileUtils& files = eng::director().fileUtils();
  for (const char* kind : {"file", "font", "particles"}) {
    EXPECT_FALSE(manifest[kind].empty()) << kind;
    for (const std::string& name : manifest[kind]) EXPECT_TRUE(files.exists(name)) << kind << " " << name;
  }
  // Sounds keep the game's .wav names and are found as the Ogg Vorbis files beside them.
  ASSERT_FALSE(manifest["sound"].empty());
  for (const std::string& name : manifest["sound"]) {
    std::string path = eng::soundFilePath(name);
    ASSERT_FALSE(path.empty()) << name;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "OggS") << path;
  }
}

TEST_F(ManifestTest, FontPagesAndParticleTexturesExistBesideTheirFiles) {
  const eng::FileUtils& files = eng::director().fileUtils();
  const std::regex fontPage(R"re(page id=0 file="([^"]+)")re");
  const std::regex texture(R"re(texture="([^"]+)")re");
  struct Case {
    const char* kind;
    const std::regex& reference;
  };
  for (const Case& c : {Case{"font", fontPage}, Case{"particles", texture}}) {
    for (const std::string& name : manifest[c.kind]) {
      std::string path = files.fullPath(name);
      std::smatch m;
      std::string text = files.readText(name);
      ASSERT_TRUE(std::regex_search(text, m, c.reference)) << name;
      std::string picture = m[1].str();
      if (picture.rfind("frame:", 0) == 0) continue;
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(path).parent_path() / picture))
          << name << " -> " << picture;
    }
  }
}

}  // namespace
