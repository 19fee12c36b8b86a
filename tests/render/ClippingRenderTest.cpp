/*
 * Draws a green sheet over the whole screen through stencil shapes and reads pixels back to see
 * where it got through. Each test hangs its clipping nodes under the fixture's scene, calls
 * render, and only then samples the picture with at or lit. Green at 255 means the content passed
 * the mask; an unlit pixel means nothing was drawn there.
 */
#include <vector>

#include "engine/ClippingNode.h"
#include "tests/render/RenderFixture.h"

namespace {

using eng::Color4;
using render_testing::RenderTest;

class ClippingRenderTest : public RenderTest {
 protected:
  // Two 40 x 40 shapes, centred on (140, 400) and (340, 500).
  static eng::Node* twoSquares() {
    // A plain parent node makes both squares one stencil, covering x 120 to 160, y 380 to 420 and
    // x 320 to 360, y 480 to 520.
    eng::Node* stencil = eng::Node::create();
    for (eng::Vec2 centre : {eng::Vec2{140, 400}, eng::Vec2{340, 500}}) {
      eng::Sprite* square = solid(40, 40, {255, 255, 255, 255});
      square->setPosition(centre);
      stencil->addChild(square);
    }
    return stencil;
  }
  // The clipped content: green over the whole screen.
  static eng::Sprite* greenSheet() {
    eng::Sprite* s = solid(480, 800, {0, 255, 0, 255});
    s->setPosition(240, 400);
    return s;
  }
};

TEST_F(ClippingRenderTest, MasksExactlyOverTheStencilShapes) {
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "plain");
    // Otherwise the plain pass's green squares would still be drawn and fill the inverted pass's
    // holes.
    scene->removeAllChildren();
    eng::ClippingNode* clip = eng::ClippingNode::create(twoSquares());
    clip->setInverted(inverted);
    clip->addChild(greenSheet());
    scene->addChild(clip);
    render();

    auto shown = [&](float x, float y) { return at(x, y).g == 255; };
    // Just inside and just outside each edge of both squares.
    for (float cx : {140.0f, 340.0f}) {
      float cy = cx == 140 ? 400 : 500;
      // For the square at 140 the edges are x 120 and 160: 120.5 and 159.5 count as inside, 119.5
      // and 160.5 as outside, so an edge one pixel off fails.
      for (float inside : {cx - 19.5f, cx + 19.5f}) EXPECT_EQ(shown(inside, cy), !inverted) << "x " << inside;
      for (float outside : {cx - 20.5f, cx + 20.5f})
        EXPECT_EQ(shown(outside, cy), inverted) << "x " << outside;
      for (float inside : {cy - 19.5f, cy + 19.5f}) EXPECT_EQ(shown(cx, inside), !inverted) << "y " << inside;
      for (float outside : {cy - 20.5f, cy + 20.5f})
        EXPECT_EQ(shown(cx, outside), inverted) << "y " << outside;
    }
    EXPECT_EQ(shown(10, 10), inverted);
    EXPECT_EQ(shown(470, 790), inverted);
    // The stencil itself never reaches the colour buffer.
    EXPECT_FALSE(inverted ? lit(140, 400) : lit(10, 10));
  }
}

TEST_F(ClippingRenderTest, DrawsUnmaskedAfterTheClippingNode) {
  eng::ClippingNode* clip = eng::ClippingNode::create(twoSquares());
  clip->setInverted(true);
  clip->addChild(greenSheet());
  scene->addChild(clip);
  eng::Sprite* after = solid(20, 20, {255, 0, 0, 255});
  after->setPosition(140, 400);  // inside a hole
  scene->addChild(after);
  render();
  // Red shows inside the hole only if the mask ends with its node. The red square stops at x 150
  // and the hole at 160, so 155 stays dark.
  EXPECT_EQ(at(140, 400), (Color4{255, 0, 0, 255}));
  EXPECT_FALSE(lit(140 + 15, 400));
}

TEST_F(ClippingRenderTest, AlphaThresholdDropsFaintStencilPixels) {
  // A 60 x 20 stencil in three bands of alpha: 0, 100 and 255.
  const int w = 60, h = 20;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Colour equals alpha, which is white in premultiplied form. Alpha 100 is about 0.39 of
      // full, so it passes threshold 0 but not 0.5; alpha 0 fails at 0, so a pixel has to exceed
      // the threshold.
      uint8_t a = x < 20 ? 0 : x < 40 ? 100 : 255;
      rgba.insert(rgba.end(), {a, a, a, a});
    }
  struct Case {
    float threshold;
    bool clear, faint, solid;  // whether each band shows the content
  };
  const std::vector<Case> cases = {
      {1.0f, true, true, true},  // no alpha test: every drawn pixel counts
      {0.0f, false, true, true},
      {0.5f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "threshold " << c.threshold);
    scene->removeAllChildren();
    eng::Texture* t = eng::director().textureCache().fromPixels(w, h, rgba.data());
    eng::Sprite* band =
        eng::Sprite::createWithFrame(eng::SpriteFrame::create(t, {{0, 0}, {float(w), float(h)}}));
    band->setAnchorPoint({0, 0});
    band->setPosition(200, 400);
    eng::ClippingNode* clip = eng::ClippingNode::create(band);
    clip->setAlphaThreshold(c.threshold);
    clip->addChild(greenSheet());
    scene->addChild(clip);
    render();
    // The bands start at x 200, 220 and 240, so each sample is mid-band; the strip's top is y 420.
    EXPECT_EQ(at(210, 410).g == 255, c.clear);
    EXPECT_EQ(at(230, 410).g == 255, c.faint);
    EXPECT_EQ(at(250, 410).g == 255, c.solid);
    EXPECT_FALSE(lit(250, 425));
  }
}

TEST_F(ClippingRenderTest, NestedMasksIntersect) {
  // Outer: a 100 x 100 square at (240, 400); inner, inverted: a 20 x 20 hole at its centre.
  eng::Sprite* outerShape = solid(100, 100, {255, 255, 255, 255});
  outerShape->setPosition(240, 400);
  eng::ClippingNode* outer = eng::ClippingNode::create(outerShape);
  eng::Sprite* innerShape = solid(20, 20, {255, 255, 255, 255});
  innerShape->setPosition(240, 400);
  eng::ClippingNode* inner = eng::ClippingNode::create(innerShape);
  inner->setInverted(true);
  inner->addChild(greenSheet());
  outer->addChild(inner);
  scene->addChild(outer);
  render();
  // If the inner mask replaced the outer one, being inverted it would let green through at x 300,
  // past the outer edge at 290.
  EXPECT_FALSE(lit(240, 400));          // the inner hole
  EXPECT_EQ(at(240 + 30, 400).g, 255);  // the ring between them
  EXPECT_FALSE(lit(240 + 60, 400));     // outside the outer square
  EXPECT_FALSE(lit(10, 10));
}

}  // namespace
