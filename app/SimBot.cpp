#include "app/SimBot.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "Candy.h"
#include "GameScene.h"
#include "TargetSprite.h"
#include "Utility.h"
#include "app/SimPlayer.h"
#include "app/SimProbe.h"
#include "engine/Random.h"

namespace sim {

namespace {

// Candies in the lines the board would show with the two cells' pieces exchanged; with
// `count` false, 1 for any line at all (the game's own test of the two cells, much cheaper).
// On a board without a line (`settled`) every line after the swap runs through one of the two
// cells: that test rules out the swaps that make none, and only the runs through the two cells
// are counted.
int lineCandies(int row1, int col1, int row2, int col2, bool count, bool settled) {
  Candy* a = GameScene::candyAt(row1, col1);
  Candy* b = GameScene::candyAt(row2, col2);
  std::swap(a->type, b->type);
  int found = Utility::has_ChainatColumnRow(row1, col1, a->type) ||
              Utility::has_ChainatColumnRow(row2, col2, b->type);
  if (count && found && settled) {
    found = Utility::candiesInLinesThrough(row1, col1, row2, col2);
  } else if (count && !settled) {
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
  GameScene* scene = board();
  if (!scene) return false;
  for (const SpecialTargetSprite* slot : scene->targetSprites)
    if (slot && slot->targetKind == TargetKind::BombPair && slot->remaining > 0) return true;
  return false;
}

// A colour bomb swapped with anything but another bomb: it spends the bomb.
bool loneBombMove(const Move& m) {
  const Candy* a = GameScene::candyAt(m.row, m.col);
  const Candy* b = GameScene::candyAt(m.row + m.rowStep, m.col + m.colStep);
  return (a->type == kColourBombType) != (b->type == kColourBombType);
}

// The ends of the straight run of `type` through (row, col) along (dr, dc).
struct Run {
  int fromRow, fromCol, toRow, toCol, length;
};
Run runThrough(int row, int col, int dr, int dc, int type) {
  Run run{row, col, row, col, 1};
  while (onVisibleBoard(run.toRow + dr, run.toCol + dc) &&
         GameScene::candyAt(run.toRow + dr, run.toCol + dc)->type == type)
    run.toRow += dr, run.toCol += dc, ++run.length;
  while (onVisibleBoard(run.fromRow - dr, run.fromCol - dc) &&
         GameScene::candyAt(run.fromRow - dr, run.fromCol - dc)->type == type)
    run.fromRow -= dr, run.fromCol -= dc, ++run.length;
  return run;
}

std::vector<std::pair<int, int>> colourBombs() {
  std::vector<std::pair<int, int>> bombs;
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col)
      if (GameScene::candyAt(row, col)->type == kColourBombType) bombs.push_back({row, col});
  return bombs;
}

// Cells whose candies keep two nearly neighbouring bombs apart: those under the higher of two
// bombs in neighbouring columns, or between two bombs of one column. Clearing one lets it sink
// towards the other.
std::vector<std::pair<int, int>> cellsBetweenBombs(const std::vector<std::pair<int, int>>& bombs) {
  std::vector<std::pair<int, int>> cells;
  for (auto [r1, c1] : bombs)
    for (auto [r2, c2] : bombs) {
      if (r1 <= r2 || std::abs(c1 - c2) > 1) continue;  // (r1, c1) is the higher bomb
      for (int r = c1 == c2 ? r2 + 1 : r2; r < r1; ++r) cells.push_back({r, c1});
    }
  return cells;
}

struct SwapLook {
  int bombColumn = -1;         // where the swap leaves a new colour bomb (a line of five), or -1
  bool clearsBetween = false;  // its lines take a candy of `between`
  bool firesSpecial = false;   // a special goes off, and may take a bomb with it
};

SwapLook lookAtSwap(const Move& m, const std::vector<std::pair<int, int>>& between) {
  SwapLook look;
  Candy* a = GameScene::candyAt(m.row, m.col);
  Candy* b = GameScene::candyAt(m.row + m.rowStep, m.col + m.colStep);
  if (a->type == kColourBombType || b->type == kColourBombType) return look;
  if (a->specialType != SpecialKind::None && b->specialType != SpecialKind::None) {
    look.firesSpecial = true;
    return look;
  }
  std::swap(a->type, b->type);
  for (const Candy* c : {a, b}) {
    if (!isCandyColour(c->type)) continue;
    for (Run run :
         {runThrough(c->row, c->column, 0, 1, c->type), runThrough(c->row, c->column, 1, 0, c->type)}) {
      if (run.length < 3) continue;
      if (run.length >= 5) look.bombColumn = c->column;
      for (int r = run.fromRow; r <= run.toRow; ++r)
        for (int col = run.fromCol; col <= run.toCol; ++col)
          look.firesSpecial |= GameScene::candyAt(r, col)->specialType != SpecialKind::None;
      for (auto [r, col] : between)
        if (r >= run.fromRow && r <= run.toRow && col >= run.fromCol && col <= run.toCol)
          look.clearsBetween = true;
    }
  }
  std::swap(a->type, b->type);
  return look;
}

// While two bombs swapped together are asked for: a new bomb that will sink beside one already
// made comes first after the bomb pair itself, then a line that lets a bomb sink towards another.
void preferBombsTogether(std::vector<Move>& moves) {
  const auto bombs = colourBombs();
  if (bombs.empty()) return;
  const auto between = cellsBetweenBombs(bombs);
  for (Move& m : moves) {
    if (m.removes >= kVisibleCells - 2) continue;
    SwapLook look = lookAtSwap(m, between);
    bool nearBomb = std::any_of(bombs.begin(), bombs.end(), [&](auto bomb) {
      return look.bombColumn >= 0 && std::abs(bomb.second - look.bombColumn) <= 1;
    });
    if (nearBomb)
      m.removes = kVisibleCells - 1;
    else if (look.clearsBetween)
      m.removes = kVisibleCells - 2;
    else if (look.firesSpecial)
      m.removes = 1;
  }
}

std::vector<Move> movesOnBoard(bool countRemovals, uint64_t movable) {
  // Each pair once, towards the cell above and the one to the right; both candies may be touched.
  constexpr int kSteps[2][2] = {{1, 0}, {0, 1}};
  const bool settled = countRemovals && !Utility::hasLine();
  std::vector<Move> moves;
  moves.reserve(kVisibleCells);
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col)
      for (const auto& step : kSteps) {
        int nr = row + step[0], nc = col + step[1];
        if (!onVisibleBoard(nr, nc) || !GameScene::swapAllowedIn(movable, row, col, nr, nc)) continue;
        const Candy* a = GameScene::candyAt(row, col);
        const Candy* b = GameScene::candyAt(nr, nc);
        int removes = 0;
        bool bombA = a->type == kColourBombType, bombB = b->type == kColourBombType;
        if (bombA || bombB) {
          const Candy* partner = bombA ? b : a;
          // A bomb with a bomb hits every cell; with another special it turns every candy of the
          // partner's colour into that special and fires them all, which takes nearly the board.
          removes = bombA && bombB                              ? kVisibleCells
                    : partner->specialType != SpecialKind::None ? kVisibleCells - 1
                                                                : candiesOfColour(partner->type);
        } else if (a->specialType != SpecialKind::None && b->specialType != SpecialKind::None) {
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

}  // namespace

std::vector<Move> movesOnBoard(bool countRemovals) {
  return movesOnBoard(countRemovals, GameScene::movableCells());
}

const char* botName(BotKind kind) {
  switch (kind) {
    case BotKind::Greedy:
      return "greedy";
    case BotKind::Player:
      return "player";
    case BotKind::Random:
      break;
  }
  return "random";
}

Bot::Bot(BotKind kind, uint64_t seed, const LevelSetup* setup, bool plainFrames)
    : kind_(kind), random_(seed ^ 0x5ee0b07ull) {
  if (kind == BotKind::Player && setup) player_ = std::make_unique<PlayerBot>(*setup, plainFrames);
}

Bot::~Bot() = default;

static_assert(kVisibleCells == std::tuple_size_v<decltype(BoardLook::cells)>);

BoardLook BoardLook::now() {
  BoardLook look;
  look.movable = GameScene::movableCells();
  for (int k = 0; k < kVisibleCells; ++k) {
    const Candy* candy = GameScene::candy_List[k];
    look.cells[k] = uint64_t(uint32_t(candy->type)) | uint64_t(uint16_t(codeOf(candy->specialType))) << 32 |
                    uint64_t(candy->sprite ? 1 : 0) << 48;
  }
  return look;
}

std::optional<Move> Bot::choose() {
  // A board without a move waits for the game's shuffle, frame after frame: while it stands as
  // it was, the answer is the same.
  BoardLook look = BoardLook::now();
  if (withoutMove_ && *withoutMove_ == look) return std::nullopt;
  std::vector<Move> moves = movesOnBoard(kind_ != BotKind::Random, look.movable);
  if (moves.empty()) {
    withoutMove_ = look;
    return std::nullopt;
  }
  withoutMove_.reset();
  // A look-ahead that cannot open its screen leaves the move to the greedy rule.
  if (player_)
    if (std::optional<Move> planned = player_->choose(moves, random_)) return planned;
  if (kind_ != BotKind::Random) {
    // Asked for two bombs swapped, it keeps a bomb for the next one rather than spend it on any
    // other candy, while it has anything else to play, and works to bring two bombs together.
    if (bombPairAsked()) {
      if (!std::all_of(moves.begin(), moves.end(), loneBombMove)) std::erase_if(moves, loneBombMove);
      preferBombsTogether(moves);
    }
    int best = std::max_element(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
                 return a.removes < b.removes;
               })->removes;
    std::erase_if(moves, [best](const Move& m) { return m.removes != best; });
  }
  return moves[size_t(eng::drawBelow(random_, moves.size()))];
}

}  // namespace sim
