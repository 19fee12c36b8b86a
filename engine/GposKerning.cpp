/*
 * Finds pair kerning in a font's GPOS table, in font units. The constructor walks the lookups once
 * and keeps each pair adjustment subtable of format 1 or 2 with the index of its lookup. kerning()
 * then goes through the kept subtables in that order for every pair, searching the font's own
 * bytes and caching nothing. A subtable that does not apply answers none rather than 0, and the
 * rule for combining lookups rests on that difference.
 */
#include "engine/GposKerning.h"

#include <bit>
#include <optional>

namespace eng {

namespace {

// A real font has a few dozen subtables; past this the table is not worth reading further.
constexpr size_t kMaxSubtablesVisited = 65536;

constexpr uint16_t kPairAdjustment = 2, kExtension = 9;

// Each set bit in the low byte stands for one 16-bit field: format 0x5 has two, so 4 bytes.
size_t valueRecordSize(uint16_t format) { return 2 * size_t(std::popcount(unsigned(format & 0xff))); }

int xAdvance(FontBytes record, uint16_t format) {
  // Fields lie in bit order, so the advance follows whichever of the two placements are present:
  // at byte 2 for format 0x5, at byte 0 for 0x4.
  return (format & 0x4) ? record.s16(2 * size_t(std::popcount(unsigned(format & 0x3)))) : 0;
}

// The glyph's index in a coverage table, or none.
std::optional<size_t> coverageIndex(FontBytes coverage, uint16_t glyph) {
  size_t count = coverage.u16(2), low = 0, high = count;
  if (coverage.u16(0) == 1) {
    while (low < high) {
      size_t mid = (low + high) / 2;
      uint16_t g = coverage.u16(4 + 2 * mid);
      if (g == glyph) return mid;
      if (g < glyph)
        low = mid + 1;
      else
        high = mid;
    }
  } else if (coverage.u16(0) == 2) {
    // Each range holds its first glyph, last glyph and the first one's index: for 10 to 20
    // starting at index 5, glyph 12 gets 7.
    while (low < high) {
      size_t mid = (low + high) / 2, at = 4 + 6 * mid;
      uint16_t start = coverage.u16(at), end = coverage.u16(at + 2);
      if (glyph < start)
        high = mid;
      else if (glyph > end)
        low = mid + 1;
      else
        return size_t(coverage.u16(at + 4)) + (glyph - start);
    }
  }
  return std::nullopt;
}

// The glyph's class in a class definition table; 0 for glyphs it does not list.
size_t glyphClass(FontBytes classes, uint16_t glyph) {
  if (classes.u16(0) == 1) {
    size_t start = classes.u16(2), count = classes.u16(4);
    return glyph >= start && glyph - start < count ? classes.u16(6 + 2 * (glyph - start)) : 0;
  }
  if (classes.u16(0) != 2) return 0;
  size_t low = 0, high = classes.u16(2);
  while (low < high) {
    size_t mid = (low + high) / 2, at = 4 + 6 * mid;
    if (glyph < classes.u16(at))
      high = mid;
    else if (glyph > classes.u16(at + 2))
      low = mid + 1;
    else
      return classes.u16(at + 4);
  }
  return 0;
}

// The pair's advance change from one pair adjustment subtable, or none when it does not apply.
std::optional<int> pairAdjustment(FontBytes table, uint16_t left, uint16_t right) {
  std::optional<size_t> covered = coverageIndex(table.from(table.u16(2)), left);
  if (!covered) return std::nullopt;
  uint16_t format1 = table.u16(4), format2 = table.u16(6);
  // Only the first glyph's advance is used, but the second value record still counts towards the
  // stride.
  size_t pairSize = valueRecordSize(format1) + valueRecordSize(format2);
  if (table.u16(0) == 1) {
    if (*covered >= table.u16(8)) return std::nullopt;
    FontBytes set = table.from(table.u16(10 + 2 * *covered));
    size_t low = 0, high = set.u16(0), record = 2 + pairSize;
    while (low < high) {
      size_t mid = (low + high) / 2, at = 2 + mid * record;
      uint16_t second = set.u16(at);
      if (second == right) return xAdvance(set.from(at + 2), format1);
      if (second < right)
        low = mid + 1;
      else
        high = mid;
    }
    return std::nullopt;
  }
  size_t class1 = glyphClass(table.from(table.u16(8)), left);
  size_t class2 = glyphClass(table.from(table.u16(10)), right);
  size_t class1Count = table.u16(12), class2Count = table.u16(14);
  if (class1 >= class1Count || class2 >= class2Count) return std::nullopt;
  // Rows go by the left class: with 3 right classes and 2-byte pairs, classes 1 and 2 give cell 5,
  // at byte 26. A zero here is still an answer.
  return xAdvance(table.from(16 + (class1 * class2Count + class2) * pairSize), format1);
}

}  // namespace

GposKerning::GposKerning(FontBytes gpos) {
  if (gpos.u16(0) != 1) return;
  FontBytes lookups = gpos.from(gpos.u16(8));
  size_t visited = 0;
  for (size_t l = 0, count = lookups.u16(0); l < count && visited < kMaxSubtablesVisited; ++l) {
    FontBytes lookup = lookups.from(lookups.u16(2 + 2 * l));
    uint16_t type = lookup.u16(0);
    for (size_t s = 0, subtables = lookup.u16(4); s < subtables && visited < kMaxSubtablesVisited;
         ++s, ++visited) {
      FontBytes table = lookup.from(lookup.u16(6 + 2 * s));
      uint16_t tableType = type;
      // An extension subtable only wraps another: it names the real type and a 32-bit offset,
      // counted from its own start.
      if (type == kExtension) {
        tableType = table.u16(2);
        table = table.from(table.u32(4));
      }
      uint16_t format = table.u16(0);
      if (tableType == kPairAdjustment && (format == 1 || format == 2)) pairTables_.push_back({table, l});
    }
  }
}

int GposKerning::kerning(uint16_t leftGlyph, uint16_t rightGlyph) const {
  int total = 0;
  bool counted = false;
  size_t lookup = 0;
  for (const PairTable& t : pairTables_) {
    // The first subtable that applies settles its lookup, and separate lookups add up: -40 from
    // lookup 0 and -10 from lookup 2 give -50. `counted` is needed because 0 is itself a valid
    // lookup index.
    if (counted && t.lookup == lookup) continue;
    if (std::optional<int> value = pairAdjustment(t.table, leftGlyph, rightGlyph)) {
      total += *value;
      counted = true;
      lookup = t.lookup;
    }
  }
  return total;
}

}  // namespace eng
