// TrueType text on the desktop: FreeType reads every table through bounds-checked streams, so a
// font a player or a modder damaged gives an error, never a stray read. Pair kerning comes from
// GPOS (FreeType reads only the old kern table), through our own bounds-checked reader.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <cmath>
#include <limits>

#include "engine/FontFace.h"
#include "engine/GposKerning.h"
#include "engine/OpenTypeTables.h"

namespace eng {

namespace {

class FreeTypeFace : public FontFace {
 public:
  explicit FreeTypeFace(std::vector<uint8_t> data) : data_(std::move(data)) {}
  ~FreeTypeFace() override {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  bool init() {
    if (!fontTablesInside(data_) || data_.size() > size_t(std::numeric_limits<FT_Long>::max())) return false;
    if (FT_Init_FreeType(&library_) != 0) return false;
    if (FT_New_Memory_Face(library_, data_.data(), FT_Long(data_.size()), 0, &face_) != 0) return false;
    if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) return false;
    FontBytes file(data_.data(), data_.size());
    kerning_ = GposKerning(findFontTable(file, "GPOS"));
    return true;
  }

  LineMetrics lineMetrics(float em) const override {
    float scale = scaleFor(em);
    float ascent = float(face_->ascender), descent = float(face_->descender);
    return {ascent * scale, descent * scale, (float(face_->height) - ascent + descent) * scale};
  }

  float advance(uint32_t codepoint, float em) const override {
    FT_Fixed units = 0;
    if (FT_Get_Advance(face_, glyphOf(codepoint), FT_LOAD_NO_SCALE, &units) != 0) return 0;
    return float(units) * scaleFor(em);
  }

  float kerning(uint32_t left, uint32_t right, float em) const override {
    FT_UInt l = glyphOf(left), r = glyphOf(right);
    if (!kerning_.empty()) return float(kerning_.kerning(uint16_t(l), uint16_t(r))) * scaleFor(em);
    FT_Vector units{0, 0};
    if (!FT_HAS_KERNING(face_) || FT_Get_Kerning(face_, l, r, FT_KERNING_UNSCALED, &units) != 0) return 0;
    return float(units.x) * scaleFor(em);
  }

  Glyph render(uint32_t codepoint, float em, float shift) const override {
    Glyph g;
    // The outline in font units, scaled here: the exact em, never a size rounded to whole pixels,
    // and unhinted, so glyphs sit where the fractional advances put them.
    if (FT_Load_Glyph(face_, glyphOf(codepoint), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return g;
    auto toFixed = [](double v) { return FT_Fixed(std::lround(v * 65536.0)); };
    FT_Matrix scale{toFixed(double(scaleFor(em)) * 64), 0, 0, toFixed(double(scaleFor(em)) * 64)};
    FT_Outline_Transform(&slot->outline, &scale);
    FT_Outline_Translate(&slot->outline, FT_Pos(std::lround(double(shift) * 64)), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0 || bitmap.width == 0 || bitmap.rows == 0)
      return g;
    g.left = slot->bitmap_left;
    g.top = -slot->bitmap_top;
    g.width = int(bitmap.width);
    g.height = int(bitmap.rows);
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[size_t(y) * size_t(g.width) + size_t(x)] =
            bitmap.buffer[size_t(y) * size_t(bitmap.pitch) + size_t(x)];
    return g;
  }

 private:
  float scaleFor(float em) const { return em / float(face_->units_per_EM); }
  FT_UInt glyphOf(uint32_t codepoint) const { return FT_Get_Char_Index(face_, FT_ULong(codepoint)); }

  std::vector<uint8_t> data_;  // FreeType reads the face from these bytes for as long as it lives
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  GposKerning kerning_;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::create(std::vector<uint8_t> data) {
  auto face = std::make_unique<FreeTypeFace>(std::move(data));
  if (!face->init()) return nullptr;
  return face;
}

}  // namespace eng
