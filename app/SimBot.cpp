#include "app/SimBot.h"

#include <algorithm>

#include "Candy.h"
#include "GameScene.h"
#include "Tiles.h"
#include "Utility.h"

namespace sim {

namespace {

// A stone or a lock keeps the piece in its cell, as the player sees on the board.
bool movable(int row, int col) {
  if (!Utility::check_valid_RowColumn_Swap(row, col)) return false;
  const int k = row * NO_OF_COLUMN + col;
  const Tiles* tile = GameScene::tile_Array[k];
  return tile && tile->value > 0 && GameScene::stones[k] <= 0;
}

// Candies in the lines the board would show with the two cells' pieces exchanged.
int lineCandies(int row1, int col1, int row2, int col2) {
  std::swap(GameScene::candyAt(row1, col1)->type, GameScene::candyAt(row2, col2)->type);
  Utility search;
  search.detectHorizontalMatches();
  search.detectVerticalMatches();
  std::swap(GameScene::candyAt(row1, col1)->type, GameScene::candyAt(row2, col2)->type);
  std::vector<Candy*> all = search.horizontalMatches;
  for (Candy* c : search.verticalMatches)
    if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
  return int(all.size());
}

int candiesOfColour(int type) {
  int n = 0;
  for (int k = 0; k < kVisibleCells; ++k) n += GameScene::candy_List[k]->type == type ? 1 : 0;
  return n;
}

}  // namespace

std::vector<Move> movesOnBoard() {
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  std::vector<Move> moves;
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col) {
      if (!movable(row, col)) continue;
      for (const auto& step : kSteps) {
        int nr = row + step[0], nc = col + step[1];
        if (!movable(nr, nc)) continue;
        const Candy* a = GameScene::candyAt(row, col);
        const Candy* b = GameScene::candyAt(nr, nc);
        Move move{row, col, step[0], step[1], 0};
        bool bombA = a->type == kColourBombType, bombB = b->type == kColourBombType;
        if (bombA || bombB) {
          if (isObjectType(a->type) || isObjectType(b->type)) continue;
          move.removes = bombA && bombB ? kVisibleCells : candiesOfColour(bombA ? b->type : a->type);
        } else if (a->specialType != 0 && b->specialType != 0) {
          move.removes = NO_OF_ROW + NO_OF_COLUMN - 1;  // a row and a column at the least
        } else {
          move.removes = lineCandies(row, col, nr, nc);
          if (move.removes == 0) continue;
        }
        moves.push_back(move);
      }
    }
  return moves;
}

std::optional<Move> Bot::choose() {
  std::vector<Move> moves = movesOnBoard();
  if (moves.empty()) return std::nullopt;
  if (kind_ == BotKind::Greedy) {
    int best = std::max_element(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
                 return a.removes < b.removes;
               })->removes;
    std::erase_if(moves, [best](const Move& m) { return m.removes != best; });
  }
  std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
  return moves[pick(random_)];
}

}  // namespace sim
