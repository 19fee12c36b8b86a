/*
 * Exercises the director's sprite frame, animation and texture caches with fixture files and one
 * generated file. A sheet fills the frame cache, and sprites and animations then find frames there
 * by name, so a sheet has to be loaded before the animations that use it. Unusable input must give
 * false or null and a log line.
 */
#include <filesystem>
#include <fstream>

#include "engine/AnimationCache.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::HeadlessTest;

class CachesTest : public HeadlessTest {
 protected:
  eng::SpriteFrameCache& frames() { return eng::director().spriteFrameCache(); }
  static constexpr const char* kDir = "tests/engine/fixtures/";
};

TEST_F(CachesTest, SheetFillsFramesWithRectsAndAnchorsAndSkipsBadOnes) {
  eng::LogCapture capture;
  ASSERT_TRUE(frames().addSheet(std::string(kDir) + "sheet.plist"));
  eng::SpriteFrame* blue = frames().frame("blue.png");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->rect().minX(), 32);
  EXPECT_EQ(blue->texture()->width, 64);
  eng::Sprite* s = eng::Sprite::createWithFrameName("blue.png");
  ASSERT_NE(s, nullptr);
  // The anchor comes along with the frame from the sheet, so the sprite needs no separate call to
  // set it.
  EXPECT_EQ(s->anchorPoint(), (eng::Vec2{0, 1}));
  EXPECT_EQ(s->contentSize(), (eng::Size{32, 32}));
  EXPECT_EQ(frames().frame("outside.png"), nullptr);
  EXPECT_TRUE(capture.contains("bad frame 'outside.png'"));
}

TEST_F(CachesTest, MissingOrMalformedSheetsFailWithALogLine) {
  for (const char* file : {"nopage.plist", "truncated.plist", "absent.plist"}) {
    eng::LogCapture capture;
    EXPECT_FALSE(frames().addSheet(std::string(kDir) + file)) << file;
    EXPECT_EQ(capture.lines().size() >= 1, true) << file;
  }
  // A sheet that fails part way must leave no frames behind.
  EXPECT_EQ(frames().size(), 0u);
  EXPECT_EQ(eng::Sprite::createWithFrameName("ghost.png"), nullptr);
}

// A modder's file nested far deeper than any stack could recurse is read (the XML parser keeps
// no recursion) and turned away as the wrong shape.
TEST_F(CachesTest, DeeplyNestedPlistsFailWithALogLine) {
  // The process id keeps test processes running side by side from sharing the file.
  auto file = std::filesystem::temp_directory_path() / ("deep-" + std::to_string(::getpid()) + ".plist");
  {
    // The inner block closes the stream, so all the text is written out before the loaders open
    // the file.
    std::ofstream out(file);
    for (int i = 0; i < 200000; ++i) out << "<a>";
    for (int i = 0; i < 200000; ++i) out << "</a>";
  }
  eng::LogCapture capture;
  EXPECT_FALSE(frames().addSheet(file.string()));
  EXPECT_FALSE(eng::director().animationCache().addFile(file.string()));
  eng::ParticleConfig config;
  EXPECT_FALSE(eng::loadParticleConfig(file.string(), config));
  // Three loaders, one line from each.
  EXPECT_EQ(capture.lines().size(), 3u);
  std::filesystem::remove(file);
}

TEST_F(CachesTest, AnimationsTakeFramesFromTheCacheAndSkipIncompleteOnes) {
  ASSERT_TRUE(frames().addSheet(std::string(kDir) + "sheet.plist"));
  eng::LogCapture capture;
  ASSERT_TRUE(eng::director().animationCache().addFile(std::string(kDir) + "anims.plist"));
  eng::Animation* blink = eng::director().animationCache().animation("blink");
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->frames().size(), 2u);
  EXPECT_DOUBLE_EQ(blink->duration(), 1.0);
  EXPECT_TRUE(blink->restoreOriginalFrame());
  // An animation that names a frame the cache lacks is dropped whole instead of playing shortened,
  // while addFile still succeeds for the rest.
  EXPECT_EQ(eng::director().animationCache().animation("broken"), nullptr);
  EXPECT_TRUE(capture.contains("nosuch.png"));
}

TEST_F(CachesTest, UnusedTexturesAreDroppedAndUsedOnesKept) {
  eng::TextureCache& textures = eng::director().textureCache();
  eng::Scene* scene = eng::Scene::create();
  eng::director().runWithScene(scene);
  scene->addChild(eng::Sprite::createWithFile(std::string(kDir) + "sheet.png"));
  EXPECT_EQ(textures.size(), 1u);
  stepFrames(1);
  eng::director().removeUnusedTextures();
  EXPECT_EQ(textures.size(), 1u);
  // Removing the sprite gives up its use of the texture, so the next sweep drops it without
  // another frame being stepped.
  scene->removeAllChildren();
  eng::director().removeUnusedTextures();
  EXPECT_EQ(textures.size(), 0u);
}

}  // namespace
