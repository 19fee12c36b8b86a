/*
 * Renders text labels and checks the pixels they light against what the label reports about
 * itself. One test compares the lit area with boundingBox for bitmap and TrueType text under
 * different anchors, scales and line counts; the other retints a single label and looks at the
 * colour channels. Both read the box after placing the label directly in the scene and use it as
 * pixel positions.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "tests/render/RenderFixture.h"

namespace {

using eng::Color4;
using eng::Rect;
using eng::Vec2;
using render_testing::RenderTest;

class LabelRenderTest : public RenderTest {
 protected:
  struct Ink {
    int count = 0;
    // The minima start huge and the maxima at -1, so the first lit pixel sets all four; with no
    // ink, count stays 0 and the extents mean nothing.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;  // inclusive pixel columns and rows
  };
  // Lit pixels within `margin` of `box`, and how many of them lie outside it.
  Ink inkAround(const Rect& box, int margin, int& outside) const {
    Ink ink;
    outside = 0;
    // Rounding outward keeps partly covered edge pixels in the scan: a box from 100.3 to 200.6
    // with margin 16 scans columns 84 to 216. The loops clamp this to the picture, and ink beyond
    // the margin goes unnoticed.
    int x0 = int(std::floor(box.minX())) - margin, x1 = int(std::ceil(box.maxX())) + margin;
    int y0 = int(std::floor(box.minY())) - margin, y1 = int(std::ceil(box.maxY())) + margin;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        if (!lit(float(x), float(y))) continue;
        // A pixel counts as outside only when its whole square is.
        if (x + 1 <= box.minX() || x >= box.maxX() || y + 1 <= box.minY() || y >= box.maxY()) ++outside;
        // Pixels outside the box are counted here too, so the extents describe all ink found. With
        // a left edge at 60.4, a lit column 59 is outside but column 60 straddles the edge and is
        // not.
        ++ink.count;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
    return ink;
  }
};

TEST_F(LabelRenderTest, InkStaysInsideTheBoundingBox) {
  struct Case {
    const char* name;
    std::function<eng::Label*()> make;
    Vec2 anchor;
    float scale;
    Vec2 position;
  };
  const std::vector<Case> cases = {
      // Outlined glyphs with negative offsets at both ends of the line.
      {"bitmap",
       [] { return eng::Label::createWithBMFont("fonts-export.fnt", "Ag 01 jW"); },
       {0.5f, 0.5f},
       1,
       {240, 400}},
      {"bitmap, two centred lines, scaled",
       [] {
         return eng::Label::createWithBMFont("fonts-export.fnt", "Wide line\nA",
                                             eng::Label::Alignment::Center);
       },
       {0, 0},
       1.5f,
       {60, 300}},
      {"ttf",
       [] { return eng::Label::createWithTTF("Ag 01 jW", "fonts/Marker Felt.ttf", 40); },
       {0.5f, 0.5f},
       1,
       {240, 400}},
      {"ttf, two lines, scaled",
       [] { return eng::Label::createWithTTF("Sugar\nIsles", "fonts/Marker Felt.ttf", 30); },
       {1, 1},
       0.75f,
       {400, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    eng::Label* label = c.make();
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(c.anchor);
    label->setScale(c.scale);
    label->setPosition(c.position);
    scene->addChild(label);
    render();

    Rect box = label->boundingBox();
    int outside = 0;
    Ink ink = inkAround(box, 16, outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(ink.count, 300);
    // The box is the text's, not a loose guess: the ink spans most of it.
    EXPECT_GT(float(ink.maxX + 1 - ink.minX), 0.9f * box.size.width);
    // The extents are inclusive, hence the + 1: rows 10 to 19 make 10. Height gets the looser
    // bound because line height usually includes space the glyphs leave empty.
    EXPECT_GT(float(ink.maxY + 1 - ink.minY), 0.6f * box.size.height);
  }
}

TEST_F(LabelRenderTest, TrueTypeColourFollowsSetColor) {
  eng::Label* label = eng::Label::createWithTTF("Candy", "fonts/Marker Felt.ttf", 48);
  ASSERT_NE(label, nullptr);
  label->setPosition(240, 400);
  scene->addChild(label);
  struct Case {
    eng::Color3 tint;
    int channel;  // the only one that may light up
  };
  for (const Case& c : {Case{{255, 0, 0}, 0}, Case{{0, 255, 0}, 1}, Case{{0, 0, 255}, 2}}) {
    SCOPED_TRACE(testing::Message() << "channel " << c.channel);
    // The same label is recoloured after it has been drawn, so a tint kept from the previous pass
    // would show up as stray light in the next.
    label->setColor(c.tint);
    render();
    Rect box = label->boundingBox();
    int strongest = 0, stray = 0;
    for (int y = int(box.minY()); y < int(box.maxY()); ++y)
      for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
        Color4 p = at(float(x), float(y));
        const int ch[3] = {p.r, p.g, p.b};
        // Taking the maximum ignores the dimmer, partly covered pixels at glyph edges.
        strongest = std::max(strongest, ch[c.channel]);
        for (int k = 0; k < 3; ++k)
          if (k != c.channel) stray = std::max(stray, ch[k]);
      }
    EXPECT_GE(strongest, 250);  // fully covered glyph pixels take the whole tint
    EXPECT_LE(stray, 1);
  }
}

}  // namespace
