// The line search: every line of three or more of one colour on the visible board, sorted into
// the match lists the removal and special-candy steps read.
#include <algorithm>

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

// Appends every line of one direction. `at(line, step)` is the candy at position `step` along
// line `line`: columns of a row for the horizontal search, rows of a column for the vertical.
template <typename At>
void findLines(std::vector<Candy*>& out, At at) {
  out.clear();
  for (int line = 0; line < kSide; ++line) {
    int j = 0;
    while (j <= kSide - 3) {
      Candy* first = at(line, j);
      int c = first ? first->type : 0;
      bool starts = first && first->sprite && isCandyColour(c) && at(line, j + 1) &&
                    at(line, j + 1)->type == c && at(line, j + 2) && at(line, j + 2)->type == c;
      if (!starts) {
        ++j;
        continue;
      }
      while (j < kSide && at(line, j) && at(line, j)->type == c) out.push_back(at(line, j++));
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
  findLines(horizontalMatches, [](int row, int column) { return GameScene::candyAt(row, column); });
}

void Utility::detectVerticalMatches() {
  findLines(verticalMatches, [](int column, int row) { return GameScene::candyAt(row, column); });
}

void Utility::createhorizontalList(Utility copy) {
  groupLines(copy.horizontalMatches, CandyChain::candyhorizonatallist, [](Candy* last, Candy* next) {
    return next->type == last->type && next->row == last->row && next->column == last->column + 1;
  });
}

void Utility::createVerticalList(Utility copy) {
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
  Utility search;
  all_CandyMatches.clear();
  CandyChain::T_LCandyList.clear();
  CandyChain::specialCandyPositions.clear();
  CandyChain::row_Eliminator.clear();
  CandyChain::column_Eliminator.clear();
  CandyChain::ColorBombList.clear();

  search.detectHorizontalMatches();
  search.detectVerticalMatches();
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
  Utility search;
  search.detectHorizontalMatches();
  if (!search.horizontalMatches.empty()) return true;
  search.detectVerticalMatches();
  return !search.verticalMatches.empty();
}

bool Utility::check_valid_RowColumn_Swap(int row, int column) {
  if (!onVisibleBoard(row, column)) return false;
  Candy* candy = GameScene::candyAt(row, column);
  return candy && candy->sprite;
}

bool Utility::has_ChainatColumnRow(int row, int column, int type) {
  if (!isCandyColour(type) || !onVisibleBoard(row, column)) return false;
  int across = 1;
  for (int c = column - 1; c >= 0 && typeAt(row, c) == type; --c) ++across;
  for (int c = column + 1; c < NO_OF_COLUMN && typeAt(row, c) == type; ++c) ++across;
  if (across >= 3) return true;
  int down = 1;
  for (int r = row - 1; r >= 0 && typeAt(r, column) == type; --r) ++down;
  for (int r = row + 1; r < NO_OF_ROW && typeAt(r, column) == type; ++r) ++down;
  return down >= 3;
}
