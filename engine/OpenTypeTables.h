#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// Big-endian reads from a font's bytes that never leave them: a read past the end gives 0 and
/// a view past the end is empty, so a table with bad offsets reads as an empty one.
class FontBytes {
 public:
  FontBytes() = default;
  FontBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  uint16_t u16(size_t at) const {
    return fits(at, 2) ? uint16_t(data_[at] << 8 | data_[at + 1]) : uint16_t(0);
  }
  int16_t s16(size_t at) const { return int16_t(u16(at)); }
  uint32_t u32(size_t at) const { return fits(at, 4) ? uint32_t(u16(at)) << 16 | u16(at + 2) : 0u; }
  /// The bytes from `at` to the end.
  FontBytes from(size_t at) const { return at <= size_ ? FontBytes(data_ + at, size_ - at) : FontBytes(); }
  /// At most `length` bytes from `at`.
  FontBytes slice(size_t at, size_t length) const {
    FontBytes rest = from(at);
    return FontBytes(rest.data_, rest.size_ < length ? rest.size_ : length);
  }
  bool fits(size_t at, size_t length) const { return at <= size_ && length <= size_ - at; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

/// The table tagged `tag` (e.g. "GPOS") of the first font in the file; empty when the file has
/// none or its record points outside the bytes.
FontBytes findFontTable(FontBytes file, const char tag[4]);

/// True when the file's table directory and every table it lists lie inside the bytes, the
/// tables a TrueType outline font needs are there, and the glyph locations and horizontal
/// metrics stay inside their tables. A truncated font fails this; a crafted one may still pass.
bool fontTablesInside(const std::vector<uint8_t>& file);

}  // namespace eng
