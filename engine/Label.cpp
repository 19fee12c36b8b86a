/*
 * Turns a string into textured quads, either from the glyph pictures of a BMFont text file or by
 * rasterising a TrueType face into one texture. The create functions set the text first, then load
 * the font through a cache keyed by full path, then run the first layout; a later change of text
 * or alignment runs the layout again. A layout fills each page's quads in the label's own
 * coordinates, y up from the bottom left corner, and sets the content size. Drawing reuses those
 * quads, applying transform, colour and opacity on each call.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontFace.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace eng {

// One glyph's rectangle in its page picture, in pixels with y down, and how it is placed: offsets
// from the pen and the line's top, then the pen's advance. A page of -1 marks a number outside 0
// to 63 and makes the loader reject the whole font.
struct BitmapGlyph {
  float x = 0, y = 0, width = 0, height = 0;
  float xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
};

// Once cached, a font has a positive line height, at least one glyph, a name for each page and no
// glyph on an unknown page. The layout indexes pages by glyph without checking, so the loader must
// keep this true.
struct BitmapFont {
  float lineHeight = 0;
  std::vector<std::string> pages;  // full paths, by page id
  std::unordered_map<uint32_t, BitmapGlyph> glyphs;
  std::unordered_map<uint64_t, float> kerning;  // (first << 32 | second) -> amount
};

namespace {

// The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3 A9,
// `extra` is 1, the mask 1F leaves 3, and (3 << 6) | 29 gives E9, which is é.
void decodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    auto c = uint8_t(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string is dropped byte by byte too, which keeps the
    // loop below from reading past the end.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
      ++i;  // a stray byte is skipped rather than guessed at
      continue;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
}

// Also what makes an id fit 32 bits, so that two of them can be packed into one 64-bit kerning key
// without overlapping.
bool isCodePoint(long long v) { return v >= 0 && v <= 0x10FFFF; }

// One line of a BMFont text file: a tag, then key=value pairs (values may be quoted). The
// parts are views into the file's text; a key given twice keeps its last value.
struct FntLine {
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> values;
  const std::string_view* find(std::string_view key) const {
    // Searched from the back, so the last of several equal keys is the one found.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
      if (it->first == key) return &it->second;
    return nullptr;
  }
  std::string text(const char* key) const {
    const std::string_view* value = find(key);
    return value ? std::string(*value) : std::string();
  }
  float number(const char* key, float fallback = 0) const {
    const std::string_view* value = find(key);
    if (!value) return fallback;
    // A view has no terminating NUL, and strtof would read on into the text behind it; hence the
    // copy.
    const std::string terminated(*value);
    char* end = nullptr;
    float v = std::strtof(terminated.c_str(), &end);
    // Trailing text is tolerated here ("12px" gives 12), while infinity and NaN fall back, so no
    // such value reaches the layout.
    return end == terminated.c_str() || !std::isfinite(v) ? fallback : v;
  }
  // Ids and page numbers: whole numbers only, so that no float out of range becomes an index.
  // `fallback` when the key is absent, the lowest value (in no range) when it is not a number.
  long long integer(const char* key, long long fallback) const {
    const std::string_view* value = find(key);
    if (!value) return fallback;
    const std::string terminated(*value);
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(terminated.c_str(), &end, 10);
    // The whole value must be consumed: "12.5" stops at the point and counts as no number, as do
    // an empty value and one too large for the type.
    bool number = end != terminated.c_str() && *end == '\0' && errno != ERANGE;
    return number ? v : std::numeric_limits<long long>::min();
  }
};

// Fills `out` (kept between lines, so that its list is not allocated again for each).
void parseFntLine(std::string_view line, FntLine& out) {
  out.values.clear();
  size_t i = 0, n = line.size();
  auto skipSpace = [&] {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  auto until = [&](auto stop) {
    size_t from = i;
    while (i < n && !stop(line[i])) ++i;
    return line.substr(from, i - from);
  };
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  skipSpace();
  out.tag = until(isSpace);
  while (true) {
    skipSpace();
    if (i >= n) break;
    std::string_view key = until([](char c) { return c == '=' || c == ' '; });
    std::string_view value;
    if (i < n && line[i] == '=') {
      ++i;
      if (i < n && line[i] == '"') {
        ++i;
        value = until([](char c) { return c == '"'; });
        // Steps over the closing quote. When that quote is missing, `i` ends one past `n`, which
        // is why the loop's end test is `>=` and not `==`.
        ++i;
      } else {
        value = until(isSpace);
      }
    }
    out.values.emplace_back(key, value);
  }
}

// Fonts by full path, read once; the labels share them.
std::unordered_map<std::string, std::shared_ptr<const BitmapFont>>& bitmapFonts() {
  static std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> cache;
  return cache;
}
std::unordered_map<std::string, std::shared_ptr<const FontFace>>& trueTypeFonts() {
  static std::unordered_map<std::string, std::shared_ptr<const FontFace>> cache;
  return cache;
}

// A relative path that never climbs above the folder it is read from.
bool staysInFolder(const std::string& name) {
  std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_name()) return false;
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Parses line by line and checks the font as a whole at the end, because a `char` line may come
// before the `page` line it refers to. Failures are not cached, so the next request reads the file
// again.
std::shared_ptr<const BitmapFont> loadBitmapFont(const std::string& file) {
  auto& cache = bitmapFonts();
  std::string path = director().fileUtils().fullPath(file);
  if (path.empty()) {
    log("label: bitmap font not found: %s", file.c_str());
    return nullptr;
  }
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  const std::string text = director().fileUtils().readText(path);
  auto font = std::make_shared<BitmapFont>();
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  FntLine l;
  for (size_t at = 0; at < text.size();) {
    // The last line may lack its '\n': `find` then gives npos, and the minimum turns that into the
    // end of the text.
    size_t lineEnd = std::min(text.find('\n', at), text.size());
    parseFntLine(std::string_view(text).substr(at, lineEnd - at), l);
    at = lineEnd + 1;
    if (l.tag == "common") {
      font->lineHeight = l.number("lineHeight");
    } else if (l.tag == "page") {
      long long id = l.integer("id", -1);
      // A missing id (-1) and one that is not a number (the lowest value) are both negative and
      // skipped here. The upper limit keeps a huge id from growing the page list below.
      if (id < 0 || id >= 64) continue;
      if (font->pages.size() <= size_t(id)) font->pages.resize(size_t(id) + 1);
      if (std::string page = l.text("file"); !page.empty()) {
        // A page is a picture beside the font: a path out of the resources is never opened.
        if (!staysInFolder(page)) {
          log("label: bitmap font %s names a page outside its folder: %s", path.c_str(), page.c_str());
          return nullptr;
        }
        font->pages[size_t(id)] = (folder / page).string();
      }
    } else if (l.tag == "char") {
      long long id = l.integer("id", -1), page = l.integer("page", 0);
      if (!isCodePoint(id)) continue;
      BitmapGlyph g{l.number("x"),        l.number("y"),
                    l.number("width"),    l.number("height"),
                    l.number("xoffset"),  l.number("yoffset"),
                    l.number("xadvance"), page >= 0 && page < 64 ? int(page) : -1};
      font->glyphs[uint32_t(id)] = g;
    } else if (l.tag == "kerning") {
      long long first = l.integer("first", -1), second = l.integer("second", -1);
      if (!isCodePoint(first) || !isCodePoint(second)) continue;
      font->kerning[(uint64_t(first) << 32) | uint64_t(second)] = l.number("amount");
    }
  }
  // Ids that skip a number leave an empty name in the list: pages 0 and 2 alone make slot 1 empty,
  // and the font is refused.
  bool pagesNamed = !font->pages.empty() && std::none_of(font->pages.begin(), font->pages.end(),
                                                         [](const std::string& p) { return p.empty(); });
  bool glyphPagesKnown = std::all_of(font->glyphs.begin(), font->glyphs.end(), [&](const auto& g) {
    return g.second.page >= 0 && size_t(g.second.page) < font->pages.size();
  });
  if (font->lineHeight <= 0 || font->glyphs.empty() || !pagesNamed || !glyphPagesKnown) {
    log("label: malformed bitmap font: %s", path.c_str());
    return nullptr;
  }
  cache[path] = font;
  return font;
}

// Expects a path already resolved by `fullPath`, since that is the cache key. Null, without a log
// line, when the bytes are no usable font; the caller reports it.
std::shared_ptr<const FontFace> loadTrueType(const std::string& path) {
  auto& cache = trueTypeFonts();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string bytes = director().fileUtils().readText(path);
  std::shared_ptr<const FontFace> face = FontFace::create({bytes.begin(), bytes.end()});
  if (!face) return nullptr;
  cache[path] = face;
  return face;
}

// A text decoded, '\r' dropped, and split at '\n'; the buffers are kept from one split to the
// next, so that labels laid out again at every change (the score, the counters) allocate nothing.
class TextLines {
 public:
  // "ab\ncd" gives five codes and the ends {2, 5}, so two lines. The '\r's must go before the ends
  // are recorded, or the positions would no longer match. A trailing '\n' adds an empty last line.
  void split(const std::string& text) {
    decodeUtf8(text, codes_);
    codes_.erase(std::remove(codes_.begin(), codes_.end(), uint32_t('\r')), codes_.end());
    ends_.clear();
    for (size_t i = 0; i < codes_.size(); ++i)
      if (codes_[i] == '\n') ends_.push_back(i);
    ends_.push_back(codes_.size());
  }
  size_t count() const { return ends_.size(); }
  /// No character at all: a single empty line.
  bool empty() const { return codes_.empty(); }
  // The view points into the buffer and is good until the next `split`. Each line after the first
  // starts one past the previous end, to step over the '\n'.
  std::span<const uint32_t> line(size_t index) const {
    const size_t from = index == 0 ? 0 : ends_[index - 1] + 1;
    return std::span<const uint32_t>(codes_).subspan(from, ends_[index] - from);
  }

 private:
  std::vector<uint32_t> codes_;
  std::vector<size_t> ends_;  // where each line ends, at its '\n' or at the end
};

// The share of a line's unused width that goes to its left.
float alignShare(Label::Alignment a) {
  return a == Label::Alignment::Left ? 0.0f : a == Label::Alignment::Center ? 0.5f : 1.0f;
}

}  // namespace

// Labels already made keep their font through their own shared pointer; the next label created
// reads the file again.
void Label::forgetFonts() {
  bitmapFonts().clear();
  trueTypeFonts().clear();
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, Alignment alignment) {
  auto* label = new Label();
  label->text_ = text;
  label->alignment_ = alignment;
  // Text and alignment have to be set by now, because a successful init runs the first layout. A
  // label that fails is deleted directly, before `autorelease` has been called on it.
  if (!label->initBitmap(fntFile)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& ttfFile, float size) {
  auto* label = new Label();
  label->text_ = text;
  if (!label->initTrueType(ttfFile, size)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool Label::initBitmap(const std::string& fntFile) {
  bitmap_ = loadBitmapFont(fntFile);
  if (!bitmap_) return false;
  // Pushed in page id order, so a glyph's page number is also its index in `pages_`.
  for (const std::string& page : bitmap_->pages) {
    Texture* texture = director().textureCache().load(page);
    if (!texture) {
      log("label: bitmap font %s lacks its page picture", fntFile.c_str());
      return false;
    }
    pages_.push_back({texture, {}});
  }
  lineHeight_ = bitmap_->lineHeight;
  setAnchorPoint({0.5f, 0.5f});
  layout();
  return true;
}

bool Label::initTrueType(const std::string& ttfFile, float size) {
  ttfPath_ = director().fileUtils().fullPath(ttfFile);
  if (ttfPath_.empty()) {
    log("label: TTF font not found: %s", ttfFile.c_str());
    return false;
  }
  ttfFace_ = loadTrueType(ttfPath_);
  if (!ttfFace_) {
    log("label: malformed TTF font: %s", ttfPath_.c_str());
    return false;
  }
  // Past this a label's picture would outgrow any texture (and its memory): not a text size.
  constexpr float kLargestSize = 512;
  // Written as a negated range so that NaN, which fails every comparison, also ends up at 12.
  if (!(size > 0 && size <= kLargestSize)) {
    log("label: TTF size %g is not from 0 to %g; using 12", double(size), double(kLargestSize));
    size = 12;
  }
  ttfSize_ = size;
  // The whole text becomes one picture, so a single page is enough; `layoutTrueType` relies on it
  // being there.
  pages_.resize(1);
  setAnchorPoint({0.5f, 0.5f});
  layout();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  layout();
}

void Label::layout() {
  if (bitmap_)
    layoutBitmap();
  else if (ttfFace_)
    layoutTrueType();
}

// Two passes: the first measures each line, since alignment needs the widest one, and the second
// places the quads. Characters the font lacks take no room. The static buffers are shared by all
// bitmap labels, so two layouts must not run at the same time.
void Label::layoutBitmap() {
  for (Page& p : pages_) p.glyphs.clear();
  // Kept from one layout to the next: the score and the counters change by the hundred a game.
  static TextLines lines;
  static std::vector<float> widths;
  lines.split(text_);
  const BitmapFont& font = *bitmap_;
  // Must step the pen exactly as the placing loop below does, or centred and right-aligned lines
  // shift.
  auto advanceOf = [&](std::span<const uint32_t> line) {
    float pen = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      auto g = font.glyphs.find(line[i]);
      if (g == font.glyphs.end()) continue;
      pen += g->second.xadvance;
      if (i + 1 < line.size()) {
        auto k = font.kerning.find((uint64_t(line[i]) << 32) | line[i + 1]);
        if (k != font.kerning.end()) pen += k->second;
      }
    }
    return pen;
  };
  float width = 0;
  widths.clear();
  for (size_t li = 0; li < lines.count(); ++li)
    width = std::max(width, widths.emplace_back(advanceOf(lines.line(li))));
  float height = lines.empty() ? 0 : font.lineHeight * float(lines.count());

  // Outlined glyphs reach past the pen box (negative offsets); the bounds take them in.
  float minX = 0, minY = 0, maxX = width, maxY = height;
  for (size_t li = 0; li < lines.count(); ++li) {
    float top = height - font.lineHeight * float(li);
    float pen = (width - widths[li]) * alignShare(alignment_);
    const std::span<const uint32_t> line = lines.line(li);
    for (size_t i = 0; i < line.size(); ++i) {
      auto it = font.glyphs.find(line[i]);
      if (it == font.glyphs.end()) continue;
      const BitmapGlyph& g = it->second;
      Page& page = pages_[size_t(g.page)];
      if (g.width > 0 && g.height > 0 && page.texture) {
        float tw = float(page.texture->width), th = float(page.texture->height);
        // BMFont offsets count down from the line's top, hence the subtraction: top 40, yoffset 3
        // and height 12 give y from 25 to 37.
        float x0 = pen + g.xoffset, y1 = top - g.yoffset, x1 = x0 + g.width, y0 = y1 - g.height;
        float u0 = g.x / tw, u1 = (g.x + g.width) / tw, v0 = g.y / th, v1 = (g.y + g.height) / th;
        minX = std::min(minX, x0);
        minY = std::min(minY, y0);
        maxX = std::max(maxX, x1);
        maxY = std::max(maxY, y1);
        // The lower corners take `v1`, as the picture's rows run downwards. The white is a
        // placeholder; `draw` puts in the label's colour.
        page.glyphs.push_back({{{x0, y0, u0, v1, 255, 255, 255, 255},
                                {x1, y0, u1, v1, 255, 255, 255, 255},
                                {x0, y1, u0, v0, 255, 255, 255, 255},
                                {x1, y1, u1, v0, 255, 255, 255, 255}}});
      }
      pen += g.xadvance;
      if (i + 1 < line.size()) {
        auto k = font.kerning.find((uint64_t(line[i]) << 32) | line[i + 1]);
        if (k != font.kerning.end()) pen += k->second;
      }
    }
  }
  for (Page& p : pages_)
    for (Quad& q : p.glyphs)
      for (Vertex& v : q.corner) {
        // Moves the lowest corner of the bounds to (0, 0): a glyph starting at x -2 shifts
        // everything right by 2, and the content size grows by as much.
        v.x -= minX;
        v.y -= minY;
      }
  setContentSize({maxX - minX, maxY - minY});
}

void Label::layoutTrueType() {
  Page& page = pages_[0];
  page.glyphs.clear();
  // Cleared first, so that each early return below leaves a label that draws nothing instead of
  // its previous text.
  page.texture = nullptr;
  const FontFace& face = *ttfFace_;

  // Rasterise at the screen's pixel density so text stays sharp on large windows.
  float density = std::clamp(director().contentScale(), 1.0f, 4.0f);
  // From here on, sizes are in screen pixels and are divided by the density at the end: size 20 at
  // density 2 is rasterised at 40 and shown at 20.
  float em = ttfSize_ * density;
  FontFace::LineMetrics metrics = face.lineMetrics(em);
  float linePixels = metrics.lineHeight();
  lineHeight_ = linePixels / density;

  TextLines lines;
  lines.split(text_);
  auto widthOf = [&](std::span<const uint32_t> line) {
    float pen = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      pen += face.advance(line[i], em);
      if (i + 1 < line.size()) pen += face.kerning(line[i], line[i + 1], em);
    }
    return pen;
  };
  std::vector<float> widths;
  float widest = 0;
  for (size_t li = 0; li < lines.count(); ++li)
    widest = std::max(widest, widths.emplace_back(widthOf(lines.line(li))));
  if (lines.empty()) {
    setContentSize({0, 0});
    return;
  }
  const int pad = 1;
  // A damaged font's metrics can ask for a picture no texture holds; such text is not drawn.
  constexpr float kLargestPicture = 2048;
  float wide = std::ceil(widest) + 2 * pad, high = std::ceil(linePixels * float(lines.count())) + 2 * pad;
  // Tested as floats, before the conversion to int, where a huge or NaN value would be undefined.
  // `high >= 1` also refuses a negative line height.
  if (!(wide <= kLargestPicture && high >= 1 && high <= kLargestPicture)) {
    log("label: text in %s would be %g x %g pixels; not drawn", ttfPath_.c_str(), double(wide), double(high));
    setContentSize({0, 0});
    return;
  }
  int w = int(wide), h = int(high);
  std::vector<uint8_t> coverage(size_t(w) * size_t(h), 0);
  for (size_t li = 0; li < lines.count(); ++li) {
    // Rows count down from the top of the picture here, unlike in `layoutBitmap`.
    float baseline = float(pad) + metrics.ascent + linePixels * float(li);
    float pen = float(pad) + (widest - widths[li]) * alignShare(alignment_);
    const std::span<const uint32_t> line = lines.line(li);
    for (size_t i = 0; i < line.size(); ++i) {
      uint32_t cp = line[i];
      // The pen's fraction goes into the rasterised shape and its whole part into the position: at
      // 10.75 the glyph is rendered with shift 0.75 and placed from column 10.
      FontFace::Glyph glyph = face.render(cp, em, pen - std::floor(pen));
      int ox = int(std::floor(pen)) + glyph.left, oy = int(std::floor(baseline)) + glyph.top;
      // Neighbouring glyph boxes overlap; keep the stronger coverage instead of overwriting.
      for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
          int px = ox + x, py = oy + y;
          // Strokes reaching beyond the measured box and its one-pixel border are cut off; the
          // picture's size is already fixed.
          if (px < 0 || py < 0 || px >= w || py >= h) continue;
          uint8_t& dst = coverage[size_t(py) * size_t(w) + size_t(px)];
          dst = std::max(dst, glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)]);
        }
      pen += face.advance(cp, em);
      if (i + 1 < line.size()) pen += face.kerning(cp, line[i + 1], em);
    }
  }
  std::vector<uint8_t> rgba(coverage.size() * 4, 255);
  // White with the coverage as alpha, so the colour can be applied at drawing time without
  // rasterising again.
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  page.texture = director().textureCache().fromPixels(w, h, rgba.data());
  float cw = float(w) / density, ch = float(h) / density;
  setContentSize({cw, ch});
  if (!page.texture) return;
  page.glyphs.push_back({{{0, 0, 0, 1, 255, 255, 255, 255},
                          {cw, 0, 1, 1, 255, 255, 255, 255},
                          {0, ch, 0, 0, 255, 255, 255, 255},
                          {cw, ch, 1, 0, 255, 255, 255, 255}}});
}

void Label::draw(Renderer& renderer, const Affine& t, float opacity) {
  Color3 c = color();
  // Rounds to nearest: opacity 0.5 gives 128. Clamping first keeps the conversion within a byte.
  auto alpha = uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
  // Colours are multiplied by alpha before they are handed over: channel 200 at alpha 128 becomes
  // 100.
  auto pm = [&](uint8_t ch) { return uint8_t((ch * alpha + 127) / 255); };
  std::vector<Quad> out;
  for (const Page& page : pages_) {
    // One draw call per page, as each has its own texture; pages the text does not use cost
    // nothing.
    if (page.glyphs.empty() || !page.texture) continue;
    out.resize(page.glyphs.size());
    for (size_t q = 0; q < page.glyphs.size(); ++q)
      for (int k = 0; k < 4; ++k) {
        const Vertex& v = page.glyphs[q].corner[k];
        Vec2 p = t.apply({v.x, v.y});
        out[q].corner[k] = {p.x, p.y, v.u, v.v, pm(c.r), pm(c.g), pm(c.b), alpha};
      }
    renderer.drawQuads(page.texture.get(), BlendFunc::normal(), out.data(), out.size());
  }
}

}  // namespace eng
