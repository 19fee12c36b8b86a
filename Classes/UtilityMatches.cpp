// The line search: every line of three or more of one colour on the visible board, sorted into
// the match lists the removal and special-candy steps read.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "Candy.h"
#include "CandyChain.h"
#include "GameScene.h"
#include "Utility.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"

namespace {

// Seconds between finding lines and letting gravity start, so the removal bursts can show.
constexpr double kFillDelay = 0.32;

// One search serves rows and columns, so the visible board must be square.
static_assert(NO_OF_ROW == NO_OF_COLUMN);
constexpr int kSide = NO_OF_ROW;

int typeAt(int row, int column) {
  Candy* candy = GameScene::candyAt(row, column);
  return candy ? candy->type : 0;
}

// The visible board as bit sets, one bit per cell (row * 8 + column): a set per colour (set 0
// holds every other piece).
struct ColourBits {
  uint64_t colour[kCandyColours + 1] = {};

  ColourBits() {
    // The cells are filled all at once when a board is made, and stay filled from then on.
    // Asked at almost every tick: unrolled, each cell costs a few instructions.
    if (!GameScene::candy_List[0]) return;
#pragma GCC unroll 64
    for (int k = 0; k < kSide * kSide; ++k) {
      // Without branches on the colour: every other piece goes to the unused set 0.
      const int type = GameScene::candy_List[k]->type;
      colour[isCandyColour(type) ? type : 0] |= uint64_t(1) << k;
    }
  }

  // Whether a line of one direction exists: a candy with a picture that two more of its colour
  // follow, to the right (`across`) or above. That is exactly when findLines finds one. The
  // pictures are looked at only where three of a colour stand in a row.
  bool anyLine(bool across) const {
    // Cells in columns 0 to 5, where a run of three to the right still fits in the row.
    constexpr uint64_t kFitsInRow = 0x3F3F3F3F3F3F3F3FULL;
    const int step = across ? 1 : kSide;
    for (int c = 1; c <= kCandyColours; ++c) {
      const uint64_t x = colour[c];
      uint64_t starts = x & (x >> step) & (x >> (2 * step));
      if (across) starts &= kFitsInRow;
      for (; starts; starts &= starts - 1)
        if (GameScene::candy_List[std::countr_zero(starts)]->sprite) return true;
    }
    return false;
  }
};
static_assert(kSide * kSide == 64, "one bit per visible cell");

// Where the line in the run [from, end) of one colour starts: at the first candy with a picture
// that two more of the run follow; `end` for a run without a line.
template <typename Cell>
int lineStart(Cell cell, int from, int end) {
  int start = from;
  while (start <= end - 3 && !cell(start)->sprite) ++start;
  return start <= end - 3 ? start : end;
}

// The cells (bit row * 8 + column) of the line findLines takes from the run through the cell,
// along its row (`across`) or its column.
uint64_t lineOfRunThrough(int row, int col, bool across) {
  const int colour = typeAt(row, col);
  if (!isCandyColour(colour)) return 0;
  auto cell = [&](int j) { return across ? GameScene::candyAt(row, j) : GameScene::candyAt(j, col); };
  auto type = [&](int j) { return across ? typeAt(row, j) : typeAt(j, col); };
  const int at = across ? col : row;
  int from = at, end = at + 1;
  while (from > 0 && type(from - 1) == colour) --from;
  while (end < kSide && type(end) == colour) ++end;
  uint64_t cells = 0;
  for (int k = lineStart(cell, from, end); k < end; ++k)
    cells |= uint64_t(1) << (across ? row * kSide + k : k * kSide + col);
  return cells;
}

// Appends every line of one direction: columns of a row for the horizontal search (`across`),
// rows of a column for the vertical. In a run of one colour the line starts at the first candy
// with a picture that two more of the run follow, and takes the rest of the run.
void findLines(bool across, std::vector<Candy*>& out) {
  for (int line = 0; line < kSide; ++line) {
    auto cell = [&](int j) { return across ? GameScene::candyAt(line, j) : GameScene::candyAt(j, line); };
    auto type = [&](int j) { return across ? typeAt(line, j) : typeAt(j, line); };
    int j = 0;
    while (j <= kSide - 3) {
      const int colour = type(j);
      if (!isCandyColour(colour)) {
        ++j;
        continue;
      }
      int end = j + 1;
      while (end < kSide && type(end) == colour) ++end;
      for (int k = lineStart(cell, j, end); k < end; ++k) out.push_back(cell(k));
      j = end;
    }
  }
}

// Splits a flat list of line candies into lines; lines of five or more go to the colour bombs.
template <typename Next>
void groupLines(const std::vector<Candy*>& matches, std::vector<CandyChain::Group>& shortLines,
                Next follows) {
  shortLines.clear();
  size_t i = 0;
  while (i < matches.size()) {
    CandyChain::Group group{matches[i++]};
    while (i < matches.size() && follows(group.back(), matches[i])) group.push_back(matches[i++]);
    (group.size() >= 5 ? CandyChain::ColorBombList : shortLines).push_back(std::move(group));
  }
}

// Moves the groups of exactly four from `lines` to the end of `eliminators`, keeping order.
void moveFours(std::vector<CandyChain::Group>& lines, std::vector<CandyChain::Group>& eliminators) {
  auto four = [](const CandyChain::Group& g) { return g.size() == 4; };
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(eliminators), four);
  lines.erase(std::remove_if(lines.begin(), lines.end(), four), lines.end());
}

}  // namespace

void Utility::detectHorizontalMatches() {
  horizontalMatches.clear();
  findLines(true, horizontalMatches);
}

void Utility::detectVerticalMatches() {
  verticalMatches.clear();
  findLines(false, verticalMatches);
}

void Utility::createhorizontalList(const Utility& copy) {
  groupLines(copy.horizontalMatches, CandyChain::candyhorizonatallist, [](Candy* last, Candy* next) {
    return next->type == last->type && next->row == last->row && next->column == last->column + 1;
  });
}

void Utility::createVerticalList(const Utility& copy) {
  groupLines(copy.verticalMatches, CandyChain::candyverticalList, [](Candy* last, Candy* next) {
    return next->type == last->type && next->column == last->column && next->row == last->row + 1;
  });
}

void Utility::createTLlist(Candy* crossing) {
  auto& across = CandyChain::candyhorizonatallist;
  auto& down = CandyChain::candyverticalList;
  for (size_t h = 0; h < across.size();) {
    if (!contains(across[h], crossing)) {
      ++h;
      continue;
    }
    CandyChain::T_LCandyList.push_back(across[h]);
    CandyChain::Group& shape = CandyChain::T_LCandyList.back();
    for (size_t v = 0; v < down.size();) {
      if (!contains(down[v], crossing)) {
        ++v;
        continue;
      }
      for (Candy* d : down[v]) {
        if (d == crossing)
          CandyChain::specialCandyPositions.push_back(crossing);
        else
          shape.push_back(d);
      }
      down.erase(down.begin() + long(v));
    }
    across.erase(across.begin() + long(h));
  }
}

void Utility::detectHorz_VertMatches() {
  all_CandyMatches.clear();
  CandyChain::T_LCandyList.clear();
  CandyChain::specialCandyPositions.clear();
  CandyChain::row_Eliminator.clear();
  CandyChain::column_Eliminator.clear();
  CandyChain::ColorBombList.clear();

  // Most searches find nothing: the bit sets say so at a glance, and only a direction with a
  // line is walked cell by cell.
  const ColourBits board;
  const bool across = board.anyLine(true), down = board.anyLine(false);
  if (!across && !down) {
    CandyChain::candyhorizonatallist.clear();
    CandyChain::candyverticalList.clear();
    return;
  }
  Utility search;
  if (across) search.detectHorizontalMatches();
  if (down) search.detectVerticalMatches();
  if (!search.horizontalMatches.empty() || !search.verticalMatches.empty()) {
    if (GameScene::gamePlayLayer)
      GameScene::gamePlayLayer->runAction(eng::Sequence::create(
          {eng::DelayTime::create(kFillDelay), eng::CallFunc::create([] { fill_Matrix = true; })}));
    all_CandyMatches = search.verticalMatches;
    all_CandyMatches.insert(all_CandyMatches.end(), search.horizontalMatches.begin(),
                            search.horizontalMatches.end());
  }
  search.createhorizontalList(search);
  search.createVerticalList(search);

  for (Candy* x : search.verticalMatches) {
    if (!contains(search.horizontalMatches, x)) continue;
    if (CandyChain::ColorBombList.empty()) {
      search.createTLlist(x);
      continue;
    }
    for (size_t g = 0; g < CandyChain::ColorBombList.size(); ++g)
      if (!contains(CandyChain::ColorBombList[g], x)) search.createTLlist(x);
  }
  moveFours(CandyChain::candyhorizonatallist, CandyChain::row_Eliminator);
  moveFours(CandyChain::candyverticalList, CandyChain::column_Eliminator);
}

bool Utility::hasLine() {
  const ColourBits board;
  return board.anyLine(true) || board.anyLine(false);
}

int Utility::candiesInLinesThrough(int row1, int col1, int row2, int col2) {
  if (!onVisibleBoard(row1, col1) || !onVisibleBoard(row2, col2)) return 0;
  const uint64_t cells = lineOfRunThrough(row1, col1, true) | lineOfRunThrough(row1, col1, false) |
                         lineOfRunThrough(row2, col2, true) | lineOfRunThrough(row2, col2, false);
  return std::popcount(cells);
}

bool Utility::check_valid_RowColumn_Swap(int row, int column) {
  if (!onVisibleBoard(row, column)) return false;
  Candy* candy = GameScene::candyAt(row, column);
  return candy && candy->sprite;
}

bool Utility::has_ChainatColumnRow(int row, int column, int type) {
  // The cells are filled all at once when a board is made, and stay filled from then on.
  if (!isCandyColour(type) || !onVisibleBoard(row, column) || !GameScene::candy_List[0]) return false;
  // Two more of the colour beside the cell, in its row or in its column, make the line; asked
  // for every swap the bots weigh, so the neighbours are read straight from the cell list and
  // no run is counted further than that.
  Candy* const* at = &GameScene::candy_List[cellIndex(row, column)];
  auto same = [at, type](int offset) { return at[offset]->type == type; };
  // One on each side, or two on one side; neighbours lie `step` apart in the list, and `before`
  // and `after` cells of the line are on the board on either side.
  auto twoBeside = [&](int step, int before, int after) {
    const bool near = before > 0 && same(-step);
    const bool far = after > 0 && same(step);
    return (near && (far || (before > 1 && same(-2 * step)))) || (far && after > 1 && same(2 * step));
  };
  return twoBeside(1, column, NO_OF_COLUMN - 1 - column) || twoBeside(NO_OF_COLUMN, row, NO_OF_ROW - 1 - row);
}
