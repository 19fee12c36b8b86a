#pragma once
#include <cstdint>
#include <vector>

#include "engine/OpenTypeTables.h"

namespace eng {

/// Pair kerning as a font's GPOS table gives it (pair adjustment lookups, also behind extension
/// lookups): what the first glyph's advance changes by before the second, in font units. Reads
/// only through FontBytes, so a damaged table gives wrong or no kerning, never a stray read.
class GposKerning {
 public:
  GposKerning() = default;
  /// Keeps views into `gpos`: its bytes must outlive this.
  explicit GposKerning(FontBytes gpos);
  bool empty() const { return pairTables_.empty(); }
  /// The sum over the lookups that name the pair (the first subtable of each that does).
  int kerning(uint16_t leftGlyph, uint16_t rightGlyph) const;

 private:
  struct PairTable {
    FontBytes table;
    size_t lookup;
  };
  std::vector<PairTable> pairTables_;
};

}  // namespace eng
