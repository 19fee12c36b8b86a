// TrueType text in the browser build, which has no FreeType: stb_truetype does no range checks
// of its own, so the table directory, glyph locations and metrics are proven to lie inside the
// bytes first (a truncated font is refused). A font crafted inside its tables is not proven.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/FontFace.h"
#include "engine/OpenTypeTables.h"

namespace eng {

namespace {

class StbFace : public FontFace {
 public:
  explicit StbFace(std::vector<uint8_t> data) : data_(std::move(data)) {}

  bool init() {
    if (!fontTablesInside(data_)) return false;
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    return offset >= 0 && stbtt_InitFont(&info_, data_.data(), offset);
  }

  LineMetrics lineMetrics(float em) const override {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    float scale = scaleFor(em);
    return {float(ascent) * scale, float(descent) * scale, float(gap) * scale};
  }

  float advance(uint32_t codepoint, float em) const override {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, int(codepoint), &advance, &bearing);
    return float(advance) * scaleFor(em);
  }

  float kerning(uint32_t left, uint32_t right, float em) const override {
    return float(stbtt_GetCodepointKernAdvance(&info_, int(left), int(right))) * scaleFor(em);
  }

  Glyph render(uint32_t codepoint, float em, float shift) const override {
    float scale = scaleFor(em);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&info_, int(codepoint), scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    Glyph g;
    g.left = x0;
    g.top = y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
    if (g.width <= 0 || g.height <= 0) return g;
    g.coverage.assign(size_t(g.width) * size_t(g.height), 0);
    stbtt_MakeCodepointBitmapSubpixel(&info_, g.coverage.data(), g.width, g.height, g.width, scale, scale,
                                      shift, 0, int(codepoint));
    return g;
  }

 private:
  float scaleFor(float em) const { return stbtt_ScaleForMappingEmToPixels(&info_, em); }

  std::vector<uint8_t> data_;
  stbtt_fontinfo info_{};
};

}  // namespace

std::unique_ptr<FontFace> FontFace::create(std::vector<uint8_t> data) {
  auto face = std::make_unique<StbFace>(std::move(data));
  if (!face->init()) return nullptr;
  return face;
}

}  // namespace eng
