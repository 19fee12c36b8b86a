#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace eng {

struct BitmapFont;
class FontFace;

/// A line or more of text, from a bitmap font (BMFont text file and its page pictures) or a TTF
/// file rasterised at a given size. The content size is the text's bounds, so layout code can
/// measure it in any backend; the anchor starts at the centre. Tint with setColor.
class Label : public Node {
 public:
  enum class Alignment { Left, Center, Right };

  /// Null (logged) when the font file is missing or malformed.
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 Alignment alignment = Alignment::Left);
  /// `size` is the em size in design units. Null (logged) when the font cannot be read.
  static Label* createWithTTF(const std::string& text, const std::string& ttfFile, float size);

  /// Drops the fonts read so far, so the next label reads its font file again; labels made
  /// before keep theirs.
  static void forgetFonts();

  /// Lays the text out again; "\n" starts a new line.
  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  /// How lines of different widths line up within the label's width.
  void setAlignment(Alignment alignment);
  Alignment alignment() const { return alignment_; }
  /// Height of one line in design units.
  float lineHeight() const { return lineHeight_; }

  void draw(Renderer& renderer, const Affine& transform, float opacity) override;

 private:
  struct Page {
    Ref<Texture> texture;
    std::vector<Quad> glyphs;  // in the label's own space, white
  };
  bool initBitmap(const std::string& fntFile);
  bool initTrueType(const std::string& ttfFile, float size);
  void layout();
  void layoutBitmap();
  void layoutTrueType();

  std::string text_;
  Alignment alignment_ = Alignment::Left;
  float lineHeight_ = 0;
  std::shared_ptr<const BitmapFont> bitmap_;
  std::vector<Page> pages_;
  std::shared_ptr<const FontFace> ttfFace_;
  std::string ttfPath_;
  float ttfSize_ = 0;
};

}  // namespace eng
