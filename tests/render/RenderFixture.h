#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/sdl/Platform.h"

namespace render_testing {

/// An offscreen 480 x 800 GL surface with the game's resource paths; one per test.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::sdl::DisplayOptions options;
    options.offscreen = true;
    options.audio = false;
    ASSERT_TRUE(display.open(options)) << display.error();
    eng::FileUtils& files = eng::director().fileUtils();
    files.setResourceRoot(SUGAR_SOURCE_DIR);
    files.setSearchPaths({"res", "res/panelccs"});
    scene = eng::Scene::create();
    eng::director().runWithScene(scene);
  }
  void TearDown() override { display.close(); }

  /// Draws the scene and keeps the frame for probing.
  void render() {
    eng::director().drawScene();
    pixels = display.readPixels(width, height);
  }
  /// The pixel at design point (x, y), y up, as it is on screen.
  eng::Color4 at(float x, float y) const {
    int px = int(x), py = height - 1 - int(y);
    const uint8_t* p = &pixels[(size_t(py) * size_t(width) + size_t(px)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  bool lit(float x, float y) const {
    eng::Color4 c = at(x, y);
    return c.r + c.g + c.b > 30;
  }

  /// A sprite of one colour, `w` x `h` pixels, anchored at its centre.
  static eng::Sprite* solid(int w, int h, eng::Color4 c) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    eng::Texture* t = eng::director().textureCache().fromPixels(w, h, rgba.data());
    return eng::Sprite::createWithFrame(eng::SpriteFrame::create(t, {{0, 0}, {float(w), float(h)}}));
  }

  eng::sdl::Display display;
  eng::Scene* scene = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace render_testing
