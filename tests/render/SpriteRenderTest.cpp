/*
 * Draws sprites into an offscreen frame and compares single pixels, or the renderer's counters,
 * with values worked out by hand. The tests cover placement, rotation with scale, blending,
 * batching and loading a picture from a file. Each one fills the fixture's scene, calls render()
 * once the sprites are set up, and only then probes, because at() and lit() read the frame that
 * call saved. Positions are design units with y pointing up.
 */
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "tests/render/RenderFixture.h"

namespace {

using eng::Color4;
using eng::Vec2;
using render_testing::RenderTest;

using SpriteRenderTest = RenderTest;

TEST_F(SpriteRenderTest, LandsWherePositionAndAnchorSay) {
  struct Case {
    Vec2 anchor, position;
    float left, bottom;  // expected lower-left corner of the 20 x 10 sprite
  };
  // The corner is the position less anchor times size: anchor (1, 1) at (50, 700) gives 50 - 20 =
  // 30 and 700 - 10 = 690.
  const std::vector<Case> cases = {
      {{0, 0}, {100, 100}, 100, 100},
      {{0.5f, 0.5f}, {240, 400}, 230, 395},
      {{1, 1}, {50, 700}, 30, 690},
  };
  for (const Case& c : cases) {
    eng::Sprite* s = solid(20, 10, {255, 0, 0, 255});
    s->setAnchorPoint(c.anchor);
    s->setPosition(c.position);
    scene->addChild(s);
  }
  render();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y);
    // Two probes just inside opposite corners and four 1.5 units or so beyond the edges pin down
    // both place and size; a sprite shifted or stretched by a few units fails at least one.
    EXPECT_EQ(at(c.left + 1, c.bottom + 1).r, 255);
    EXPECT_EQ(at(c.left + 18.5f, c.bottom + 8.5f).r, 255);
    EXPECT_FALSE(lit(c.left - 1.5f, c.bottom + 5));
    EXPECT_FALSE(lit(c.left + 21.5f, c.bottom + 5));
    EXPECT_FALSE(lit(c.left + 10, c.bottom - 1.5f));
    EXPECT_FALSE(lit(c.left + 10, c.bottom + 11.5f));
  }
}

TEST_F(SpriteRenderTest, RotatesClockwiseAndScalesPerAxis) {
  // Left half red, right half green, so the turn's direction shows.
  const int w = 40, h = 10;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgba.insert(rgba.end(), {uint8_t(x < w / 2 ? 255 : 0), uint8_t(x < w / 2 ? 0 : 255), 0, 255});
  eng::Texture* t = eng::director().textureCache().fromPixels(w, h, rgba.data());
  eng::Sprite* s = eng::Sprite::createWithFrame(eng::SpriteFrame::create(t, {{0, 0}, {float(w), float(h)}}));
  s->setPosition(240, 400);
  s->setScaleX(2);     // 80 long
  s->setScaleY(1.5f);  // 15 thick
  // Turned, the 80 x 15 sprite stands upright around (240, 400): y from 360 to 440, x from 232.5
  // to 247.5. Hence 6 units to the side is lit and 9 is dark.
  s->setRotation(90);
  scene->addChild(s);
  render();
  // A quarter turn clockwise points the sprite's right end down the screen.
  EXPECT_EQ(at(240, 360 + 2).g, 255);
  EXPECT_EQ(at(240, 440 - 2).r, 255);
  EXPECT_EQ(at(240 + 6, 380).g, 255);
  EXPECT_FALSE(lit(240 + 9, 400 - 10));
  EXPECT_FALSE(lit(240 - 9, 400 + 10));
  EXPECT_FALSE(lit(240, 440 + 2));
  EXPECT_FALSE(lit(240 + 30, 400));  // where the unturned sprite would be
}

// The three small sprites sit apart on the grey ground, so each pixel probed mixes the ground with
// one sprite at most.
TEST_F(SpriteRenderTest, AdditiveBrightensWhereNormalCovers) {
  eng::Sprite* ground = solid(480, 800, {100, 100, 100, 255});
  ground->setPosition(240, 400);
  scene->addChild(ground);
  eng::Sprite* added = solid(50, 50, {100, 50, 0, 255});
  added->setPosition(100, 400);
  added->setBlendFunc(eng::BlendFunc::additive());
  scene->addChild(added);
  eng::Sprite* covered = solid(50, 50, {100, 50, 0, 255});
  covered->setPosition(300, 400);
  scene->addChild(covered);
  eng::Sprite* halfAdded = solid(50, 50, {100, 100, 100, 255});
  halfAdded->setPosition(200, 600);
  halfAdded->setOpacity(128);
  halfAdded->setBlendFunc(eng::BlendFunc::additive());
  scene->addChild(halfAdded);
  render();

  // Leaves room for rounding in the blend, two steps per channel.
  auto near = [](Color4 c, int r, int g, int b) {
    return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
  };
  // Additive sums the channels: 100 + 100, 100 + 50, 100 + 0. The opaque sprite below replaces the
  // ground instead. At opacity 128 the third adds about 100 * 128 / 255 = 50 to each channel,
  // giving 150.
  EXPECT_TRUE(near(at(100, 400), 200, 150, 100));
  EXPECT_TRUE(near(at(300, 400), 100, 50, 0));
  // Opacity scales what an additive sprite adds (premultiplied colour).
  EXPECT_TRUE(near(at(200, 600), 150, 150, 150));
  EXPECT_TRUE(near(at(20, 20), 100, 100, 100));
}

TEST_F(SpriteRenderTest, BatchesByTextureAndBlend) {
  // Serves only to get a texture; this sprite is never added to the scene, so it is not among the
  // 200 quads.
  eng::Sprite* a = solid(8, 8, {255, 255, 255, 255});
  eng::Texture* sheet = a->texture();
  for (int i = 0; i < 200; ++i) {
    eng::Sprite* s = eng::Sprite::createWithFrame(eng::SpriteFrame::create(sheet, {{0, 0}, {8, 8}}));
    // Twenty columns by ten rows, 20 units apart, so the 8 x 8 sprites don't overlap.
    s->setPosition(float(10 + (i % 20) * 20), float(10 + (i / 20) * 20));
    scene->addChild(s);
  }
  render();
  EXPECT_EQ(eng::director().renderer()->stats().drawCalls, 1);
  EXPECT_EQ(eng::director().renderer()->stats().quads, 200);

  // A different blend in the middle of the run splits it in three.
  eng::Sprite* glow = eng::Sprite::createWithFrame(eng::SpriteFrame::create(sheet, {{0, 0}, {8, 8}}));
  glow->setBlendFunc(eng::BlendFunc::additive());
  scene->addChild(glow);
  for (int i = 0; i < 3; ++i) {
    eng::Sprite* s = eng::Sprite::createWithFrame(eng::SpriteFrame::create(sheet, {{0, 0}, {8, 8}}));
    scene->addChild(s);
  }
  // The runs are 200 normal quads, one additive, three normal. The counters describe the latest
  // frame alone; added to the first frame's single call, they would read 4.
  render();
  EXPECT_EQ(eng::director().renderer()->stats().drawCalls, 3);
}

TEST_F(SpriteRenderTest, PictureFilesArePremultipliedOnLoad) {
  // White everywhere, but only the left half opaque: a straight-alpha upload would add the
  // invisible white of the right half.
  const int w = 16, h = 16;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {255, 255, 255, uint8_t(x < w / 2 ? 255 : 0)});
  std::string file = testing::TempDir() + "half_clear.png";
  std::string why;
  // Going through a real file matters here: solid() hands its pixels straight to fromPixels() and
  // would not exercise picture loading.
  ASSERT_TRUE(eng::sdl::writePng(file, w, h, rgba, &why)) << why;
  eng::Sprite* s = eng::Sprite::createWithFile(file);
  ASSERT_NE(s, nullptr);
  // Scaled to 64 units, the picture spans x 208 to 272, so the probes at 224 and 256 hit the
  // middle of the opaque and the clear half.
  s->setScale(4);
  s->setPosition(240, 400);
  scene->addChild(s);
  render();
  EXPECT_EQ(at(240 - 16, 400).r, 255);
  EXPECT_FALSE(lit(240 + 16, 400));
}

}  // namespace
