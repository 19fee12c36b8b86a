#include "app/SimBot.h"

#include <algorithm>

#include "Candy.h"
#include "GameScene.h"
#include "TargetSprite.h"
#include "Utility.h"
#include "app/SimProbe.h"

namespace sim {

namespace {

// Candies in the lines the board would show with the two cells' pieces exchanged; with
// `count` false, 1 for any line at all (the game's own test of the two cells, much cheaper).
// On a board without a line (`settled`) every line after the swap runs through one of the two
// cells, so that test rules out the swaps that make none before the whole board is searched.
int lineCandies(int row1, int col1, int row2, int col2, bool count, bool settled) {
  Candy* a = GameScene::candyAt(row1, col1);
  Candy* b = GameScene::candyAt(row2, col2);
  std::swap(a->type, b->type);
  int found = Utility::has_ChainatColumnRow(row1, col1, a->type) ||
              Utility::has_ChainatColumnRow(row2, col2, b->type);
  if (count && (found || !settled)) {
    Utility search;
    search.detectHorizontalMatches();
    search.detectVerticalMatches();
    std::vector<Candy*>& all = search.horizontalMatches;
    for (Candy* c : search.verticalMatches)
      if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
    found = int(all.size());
  }
  std::swap(a->type, b->type);
  return found;
}

int candiesOfColour(int type) {
  int n = 0;
  for (int k = 0; k < kVisibleCells; ++k) n += GameScene::candy_List[k]->type == type ? 1 : 0;
  return n;
}

// Whether the level still asks for two colour bombs swapped together.
bool bombPairAsked() {
  constexpr int kBombPairTarget = 22;
  GameScene* scene = board();
  if (!scene) return false;
  for (const SpecialTargetSprite* slot : scene->targetSprites)
    if (slot && slot->targetKind == kBombPairTarget && slot->remaining > 0) return true;
  return false;
}

bool loneBombMove(const Move& m) {
  const Candy* a = GameScene::candyAt(m.row, m.col);
  const Candy* b = GameScene::candyAt(m.row + m.rowStep, m.col + m.colStep);
  if (a->type == kColourBombType) std::swap(a, b);
  return b->type == kColourBombType && a->type != kColourBombType && a->specialType == 0;
}

}  // namespace

std::vector<Move> movesOnBoard(bool countRemovals) {
  // Each pair once, towards the cell above and the one to the right; both candies may be touched.
  constexpr int kSteps[2][2] = {{1, 0}, {0, 1}};
  const bool settled = countRemovals && !Utility::hasLine();
  std::vector<Move> moves;
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col)
      for (const auto& step : kSteps) {
        int nr = row + step[0], nc = col + step[1];
        if (!GameScene::swapAllowed(row, col, nr, nc)) continue;
        const Candy* a = GameScene::candyAt(row, col);
        const Candy* b = GameScene::candyAt(nr, nc);
        int removes = 0;
        bool bombA = a->type == kColourBombType, bombB = b->type == kColourBombType;
        if (bombA || bombB) {
          const Candy* partner = bombA ? b : a;
          // A bomb with a bomb hits every cell; with another special it turns every candy of the
          // partner's colour into that special and fires them all, which takes nearly the board.
          removes = bombA && bombB              ? kVisibleCells
                    : partner->specialType != 0 ? kVisibleCells - 1
                                                : candiesOfColour(partner->type);
        } else if (a->specialType != 0 && b->specialType != 0) {
          removes = NO_OF_ROW + NO_OF_COLUMN - 1;  // a row and a column at the least
        } else {
          removes = lineCandies(row, col, nr, nc, countRemovals, settled);
          if (removes == 0) continue;
        }
        moves.push_back({row, col, step[0], step[1], removes});
        moves.push_back({nr, nc, -step[0], -step[1], removes});
      }
  return moves;
}

std::optional<Move> Bot::choose() {
  std::vector<Move> moves = movesOnBoard(kind_ == BotKind::Greedy);
  if (moves.empty()) return std::nullopt;
  if (kind_ == BotKind::Greedy) {
    // Asked for two bombs swapped, it keeps a bomb for the next one rather than spend it on a
    // plain candy, while it has anything else to play.
    if (bombPairAsked() && !std::all_of(moves.begin(), moves.end(), loneBombMove))
      std::erase_if(moves, loneBombMove);
    int best = std::max_element(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
                 return a.removes < b.removes;
               })->removes;
    std::erase_if(moves, [best](const Move& m) { return m.removes != best; });
  }
  std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
  return moves[pick(random_)];
}

}  // namespace sim
