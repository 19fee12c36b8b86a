/*
 * Finds tables in a font file's bytes and checks that those needed for glyph outlines and metrics
 * hold together. Both entry points read the directory through tableRecords. The check narrows step
 * by step: table ranges first, then minimum sizes, then the counts and offsets read from those
 * tables.
 */
#include "engine/OpenTypeTables.h"

namespace eng {

namespace {

// Packs the letters high byte first, to match what u32 reads: "head" becomes 0x68656164.
constexpr uint32_t tagOf(const char tag[4]) {
  return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8 |
         uint32_t(uint8_t(tag[3]));
}

// Where the first font's table directory starts: 0, or font 0 of a collection.
size_t directoryOf(FontBytes file) { return file.u32(0) == tagOf("ttcf") ? file.u32(12) : 0; }

struct TableRecord {
  uint32_t tag, offset, length;
};

// The records of the directory, or none when the directory itself runs past the end.
std::vector<TableRecord> tableRecords(FontBytes file) {
  size_t at = directoryOf(file);
  size_t count = file.u16(at + 4);
  // A 12 byte header, then 16 bytes a record: 10 tables need 172 bytes.
  if (!file.fits(at, 12 + 16 * count)) return {};
  std::vector<TableRecord> records;
  for (size_t i = 0; i < count; ++i) {
    size_t r = at + 12 + 16 * i;
    records.push_back({file.u32(r), file.u32(r + 8), file.u32(r + 12)});
  }
  return records;
}

}  // namespace

FontBytes findFontTable(FontBytes file, const char tag[4]) {
  for (const TableRecord& r : tableRecords(file))
    if (r.tag == tagOf(tag))
      return file.fits(r.offset, r.length) ? file.slice(r.offset, r.length) : FontBytes();
  return {};
}

bool fontTablesInside(const std::vector<uint8_t>& bytes) {
  FontBytes file(bytes.data(), bytes.size());
  std::vector<TableRecord> records = tableRecords(file);
  if (records.empty()) return false;
  for (const TableRecord& r : records)
    if (!file.fits(r.offset, r.length)) return false;

  FontBytes head = findFontTable(file, "head"), hhea = findFontTable(file, "hhea");
  FontBytes maxp = findFontTable(file, "maxp"), hmtx = findFontTable(file, "hmtx");
  FontBytes loca = findFontTable(file, "loca"), glyf = findFontTable(file, "glyf");
  // These sizes cover the fixed fields read below, such as the s16 at 50 in head.
  if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || findFontTable(file, "cmap").size() < 4)
    return false;
  size_t glyphs = maxp.u16(4), longMetrics = hhea.u16(34);
  if (glyphs == 0 || longMetrics == 0 || longMetrics > glyphs) return false;
  // Long entries take 4 bytes, the rest 2: 100 glyphs with 40 long need 280.
  if (hmtx.size() < 4 * longMetrics + 2 * (glyphs - longMetrics)) return false;

  // Every glyph's outline lies inside glyf, in order.
  bool longOffsets = head.s16(50) != 0;
  if (loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2)) return false;
  size_t previous = 0;
  // loca has one entry more than there are glyphs, marking the end of the last. Equal neighbours
  // pass: that glyph has no outline.
  for (size_t g = 0; g <= glyphs; ++g) {
    // Short offsets are stored halved: 150 means byte 300.
    size_t offset = longOffsets ? loca.u32(4 * g) : size_t(loca.u16(2 * g)) * 2;
    if (offset < previous || offset > glyf.size()) return false;
    previous = offset;
  }
  return true;
}

}  // namespace eng
