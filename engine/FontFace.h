#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

/// A TrueType face as labels need it: line metrics, advances, kerning and glyph coverage at an
/// em size in pixels. The rasteriser behind it is chosen at build time (FreeType on the desktop,
/// engine/FreeTypeFace.cpp; stb_truetype in the browser, engine/StbTruetype.cpp), so no TTF
/// library's types reach the labels.
class FontFace {
 public:
  virtual ~FontFace() = default;
  /// Null when the bytes are not a font the rasteriser can read.
  static std::unique_ptr<FontFace> create(std::vector<uint8_t> data);

  struct LineMetrics {
    float ascent = 0;   // above the baseline
    float descent = 0;  // below it, negative
    float lineGap = 0;
    float lineHeight() const { return ascent - descent + lineGap; }
  };
  virtual LineMetrics lineMetrics(float em) const = 0;
  virtual float advance(uint32_t codepoint, float em) const = 0;
  virtual float kerning(uint32_t left, uint32_t right, float em) const = 0;

  /// Coverage rows of one glyph, top to bottom; (left, top) is the box's corner from the pen on
  /// the baseline, y down. `shift` is the pen's fraction of a pixel (0 to 1).
  struct Glyph {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
  };
  virtual Glyph render(uint32_t codepoint, float em, float shift) const = 0;
};

}  // namespace eng
