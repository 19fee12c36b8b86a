/*
 * Runs particle systems in an offscreen scene and judges them by the pixels they leave. Each test
 * adds a system to the scene, advances time frame by frame so that it emits, then calls render(),
 * which draws and copies the frame. The probes read only that copy, so anything moved or emitted
 * later stays unseen until the next render().
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "tests/render/RenderFixture.h"

namespace {

using eng::Vec2;
using render_testing::RenderTest;

class ParticleRenderTest : public RenderTest {
 protected:
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) eng::director().runFrame(1.0 / 60);
  }
  // Lit pixels whose centre lies between `inner` and `outer` design units from `centre`.
  int litBetween(Vec2 centre, float inner, float outer) const {
    // The ring is half open, `inner` counted and `outer` not. Before the first render() the size
    // is still 0 x 0, so the count is 0.
    int count = 0;
    for (int y = int(centre.y - outer); y <= int(centre.y + outer); ++y)
      for (int x = int(centre.x - outer); x <= int(centre.x + outer); ++x) {
        // The box may reach past the picture: centre x 120 with outer 130 starts at -10, and at()
        // indexes without a bounds check.
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        float d = std::hypot(float(x) + 0.5f - centre.x, float(y) + 0.5f - centre.y);
        if (d >= inner && d < outer && lit(float(x), float(y))) ++count;
      }
    return count;
  }
};

TEST_F(ParticleRenderTest, FileEmitterLightsPixelsNearItsPosition) {
  eng::ParticleSystem* stars = eng::ParticleSystem::create("particle/special2.plist");
  ASSERT_NE(stars, nullptr);
  const Vec2 at{120, 600};
  stars->setPosition(at);
  scene->addChild(stars);
  render();
  EXPECT_EQ(litBetween(at, 0, 130), 0);  // nothing emitted before the first frame

  runFrames(30);
  render();
  EXPECT_GT(stars->particleCount(), 0u);
  EXPECT_GT(litBetween(at, 0, 50), 40);
  // Half a second at the file's top speed, with its spread and size, stays well inside 90.
  EXPECT_EQ(litBetween(at, 90, 130), 0);
}

TEST_F(ParticleRenderTest, FreeParticlesStayWhereEmittedRelativeOnesFollow) {
  const int side = 4;
  std::vector<uint8_t> white(side * side * 4, 255);
  eng::Texture* t = eng::director().textureCache().fromPixels(side, side, white.data());
  eng::director().spriteFrameCache().addFrame("white", eng::SpriteFrame::create(t, {{0, 0}, {4, 4}}));

  eng::ParticleConfig still;
  still.texture = "frame:white";
  still.emissionRate = 60;
  still.life = 10;
  // Equal start and end values keep size and colour independent of a particle's age.
  still.startSize = still.endSize = 10;
  const float red[4] = {1, 0, 0, 1};
  std::copy(red, red + 4, still.startColor);
  std::copy(red, red + 4, still.endColor);

  for (bool relative : {false, true}) {
    SCOPED_TRACE(relative ? "relative" : "free");
    // Otherwise the free pass's square at (100, 100) would light the spot the relative pass
    // expects dark.
    scene->removeAllChildren();
    still.relative = relative;
    eng::Node* holder = eng::Node::create();
    holder->setPosition(100, 100);
    scene->addChild(holder);
    eng::ParticleSystem* system = eng::ParticleSystem::createWithConfig(still);
    ASSERT_NE(system, nullptr);
    holder->addChild(system);
    runFrames(3);
    system->stopSystem();
    holder->setPosition(300, 500);
    render();

    Vec2 shown = relative ? Vec2{300, 500} : Vec2{100, 100};
    Vec2 empty = relative ? Vec2{100, 100} : Vec2{300, 500};
    EXPECT_EQ(at(shown.x, shown.y), (eng::Color4{255, 0, 0, 255}));
    // Around (100, 100) the square spans 95 to 105, so 104.5 falls inside and 105.5 outside.
    EXPECT_EQ(at(shown.x + 4.5f, shown.y - 4.5f).r, 255);  // a 10 x 10 square around it
    EXPECT_FALSE(lit(shown.x + 5.5f, shown.y));
    EXPECT_FALSE(lit(shown.x, shown.y - 5.5f));
    EXPECT_FALSE(lit(empty.x, empty.y));
  }
}

}  // namespace
