// Gravity and refill: candies fall into empty cells, straight, diagonally past what cannot
// fall, or through gaps in the board, and new candies wait in the spawn rows above.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>

#include "Candy.h"
#include "GameScene.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Random.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

namespace {

constexpr int kNoCell = 0;
constexpr int kTopRow = kBoardRows - 1;
constexpr int kLastColumn = NO_OF_COLUMN - 1;
constexpr double kStepTime = 0.1;
// The pause per fall step before the board counts as settled.
constexpr double kSettlePerStep = 0.15;
constexpr double kCollectDelay = 0.4;

int typeAt(int row, int col) { return GameScene::candyAt(row, col)->type; }

int tileValue(int row, int col) {
  Tiles* tile = GameScene::tile_Array[row * NO_OF_COLUMN + col];
  return tile ? tile->value : 0;
}

bool empty(int row, int col) { return typeAt(row, col) == kEmptyCell; }

// A hole in the board at the cell with another hole beside it.
bool gapBeside(int row, int col) {
  return (col > 0 && typeAt(row, col - 1) == kNoCell) ||
         (col < kLastColumn && typeAt(row, col + 1) == kNoCell);
}

// Candies, objects and bombs on open tiles; locked candies and stones stay.
bool mayFall(int row, int col) { return typeAt(row, col) > 0 && tileValue(row, col) > 0; }

// Whether the cell is ever fed from straight above: the first piece over it, past empty cells,
// is one that falls, or the spawn rows are refilled over it. A hole, a stone or a locked candy
// over it feeds nothing.
bool fedFromAbove(int row, int col) {
  for (int r = row + 1; r < kBoardRows; ++r) {
    if (empty(r, col)) continue;
    return mayFall(r, col);
  }
  return true;
}

// The diagonal target below (row, side) may be fed only from the side when nothing can fall
// into it from straight above.
bool sideMayFeed(int row, int col, int side) {
  int above = typeAt(row, side);
  if (above == kNoCell || above == kStoneCell || tileValue(row, side) <= 0) return true;
  if (above != kEmptyCell) return false;
  // An empty cell above the target that nothing will ever fill would leave the target empty too.
  if (!fedFromAbove(row, side)) return true;
  // The empty cell above the target is fed by the column above it, unless a stone in the
  // mover's own column keeps the fall there from ever reaching the mover's row.
  for (int r = row + 1; r < NO_OF_ROW; ++r)
    if (typeAt(r, col) == kStoneCell) return true;
  return false;
}

enum class Fall { None, Down, DownRight, DownLeft, ThroughGap };

// The cells of the whole board, one bit each (row * 8 + column): empty cells and holes, kept
// up to date while gravity moves pieces. From them, the pieces fallOf may find a way for at
// all: those with an empty cell or a hole below, or an empty cell diagonally below. Most pieces
// have none, and a pass visits only the others.
// 128 cells in two 64-bit words, rows 0 to 7 in `low` and rows 8 to 15 in `high`: no
// compiler-only 128-bit integer, so that 32-bit targets build the same code.
struct Bits {
  uint64_t low = 0, high = 0;

  static constexpr Bits cell(int k) {
    return k < 64 ? Bits{uint64_t(1) << k, 0} : Bits{0, uint64_t(1) << (k - 64)};
  }
  // Cell k and every cell after it.
  static constexpr Bits from(int k) {
    return k < 64 ? Bits{~uint64_t(0) << k, ~uint64_t(0)} : Bits{0, ~uint64_t(0) << (k - 64)};
  }
  // The same columns in every row.
  static constexpr Bits inEveryRow(uint8_t columns) {
    const uint64_t rows = uint64_t(columns) * 0x0101010101010101ull;
    return {rows, rows};
  }
  constexpr Bits operator|(Bits o) const { return {low | o.low, high | o.high}; }
  constexpr Bits operator&(Bits o) const { return {low & o.low, high & o.high}; }
  constexpr Bits operator~() const { return {~low, ~high}; }
  constexpr Bits& operator|=(Bits o) { return *this = *this | o; }
  constexpr Bits& operator&=(Bits o) { return *this = *this & o; }
  // Every cell n places on, for 0 < n < 64: what leaves `low` at the top enters `high`.
  constexpr Bits operator<<(int n) const { return {low << n, high << n | low >> (64 - n)}; }
  // The first cell set; kBoardCells when there is none.
  int first() const {
    if (low) return std::countr_zero(low);
    return high ? 64 + std::countr_zero(high) : kBoardCells;
  }
};
static_assert(kBoardCells == 128, "Bits holds exactly the board's cells");
constexpr Bits kFirstColumnCells = Bits::inEveryRow(0x01), kLastColumnCells = Bits::inEveryRow(0x80);
constexpr Bits kTopRowCells = Bits{0, uint64_t(0xFF) << ((kTopRow - 8) * NO_OF_COLUMN)};
constexpr Bits kBottomRowCells = Bits{0xFF, 0};

class OpenCells {
 public:
  OpenCells() {
    for (int k = 0; k < kBoardCells; ++k) {
      const int type = GameScene::candy_List[k]->type;
      if (type == kEmptyCell) empty_ |= bit(k);
      if (type == kNoCell) holes_ |= bit(k);
    }
    mayMove_ = mayMoveCells();
  }

  // A piece has left cell `from` for the empty cell `to`.
  void moved(int from, int to) {
    empty_ |= bit(from);
    empty_ &= ~bit(to);
    mayMove_ = mayMoveCells();
  }

  // The first cell at or after `k` whose piece may move; kBoardCells when there is none.
  int nextMayMove(int k) const {
    if (k >= kBoardCells) return kBoardCells;
    return (mayMove_ & Bits::from(k)).first();
  }

 private:
  static constexpr Bits bit(int k) { return Bits::cell(k); }

  // An empty cell or a hole below, or, below the top row, an empty cell diagonally below.
  Bits mayMoveCells() const {
    const Bits below = (empty_ | holes_) << NO_OF_COLUMN;
    const Bits diagonal = ((empty_ << (NO_OF_COLUMN - 1)) & ~kLastColumnCells) |
                          ((empty_ << (NO_OF_COLUMN + 1)) & ~kFirstColumnCells);
    return (below | (diagonal & ~kTopRowCells)) & ~kBottomRowCells;
  }

  Bits empty_, holes_, mayMove_;
};

// Where the candy at (r, col) falls this iteration: the way, and the row it lands in.
Fall fallOf(GameScene& board, int r, int col, int& landing) {
  landing = r - 1;
  if (empty(r - 1, col)) return Fall::Down;
  if (col != kLastColumn && r != kTopRow && empty(r - 1, col + 1) && board.checkValidright(r, col))
    return Fall::DownRight;
  if (col != 0 && r != kTopRow && empty(r - 1, col - 1) && board.checkValidleft(r, col))
    return Fall::DownLeft;
  if (typeAt(r - 1, col) != kNoCell || !gapBeside(r - 1, col)) return Fall::None;
  for (int f = r - 2; f >= 0; --f) {
    if (!empty(f, col) || typeAt(f + 1, col) != kNoCell || !gapBeside(f + 1, col)) continue;
    landing = f;
    return Fall::ThroughGap;
  }
  return Fall::None;
}

Candy* fallTarget(Fall fall, int landing, int col) {
  int side = fall == Fall::DownRight ? 1 : fall == Fall::DownLeft ? -1 : 0;
  return GameScene::candyAt(landing, col + side);
}

// One step of a fall: a move by (dx, dyCells cells) in `seconds`.
struct FallStep {
  double seconds;
  float dx, dyCells;
};

// The steps of one piece's fall, one per cell it passes (two through a gap): every move lowers
// the piece by a row at the least, so no fall takes more than the board has rows.
struct FallPath {
  FallStep steps[kBoardRows];
  int count = 0;

  void add(Fall fall, int r, int landing) {
    switch (fall) {
      case Fall::DownRight:
        push({kStepTime, kCellSize, -1});
        break;
      case Fall::DownLeft:
        push({kStepTime, -kCellSize, -1});
        break;
      case Fall::ThroughGap:
        // Out of sight behind the mask through the gap, then the last cell in view.
        push({0.01, 0, float(landing - r + 1)});
        push({kStepTime, 0, -1});
        break;
      default:
        push({kStepTime, 0, -1});
    }
  }
  void push(FallStep step) {
    if (count < kBoardRows) steps[count++] = step;
  }
};

}  // namespace

void GameScene::fillTopRow(int) {
  // Nearly every tick finds the spawn rows full: the cheap test comes first, and nothing is
  // allocated.
  Candy* refill[kBoardCells - kVisibleCells];
  int count = 0;
#pragma GCC unroll 64
  for (int k = kVisibleCells; k < kBoardCells; ++k) {
    Candy* candy = candy_List[k];
    if (candy->type == kEmptyCell && tile_Array[k] && tile_Array[k]->value != 0) refill[count++] = candy;
  }
  for (Candy* candy : std::span(refill, size_t(count))) {
    candy->type = eng::Random::uniformInt(1, kCandyColours);
    candy->specialType =
        SpecialKind::None;  // a new candy is plain, whatever kind the emptied cell still held
    MySprite* sprite = MySprite::createWithFrameCache(candy->get_NormalCandy_Name());
    if (!sprite) continue;
    sprite->initOptions(candy->type, candy->row, candy->column);
    gamePlayLayer->addChild(sprite, 11);
    candy->sprite = sprite;
  }
}

void GameScene::moveCandy(Candy* from, Candy* to) {
  std::swap(from->type, to->type);
  std::swap(from->sprite, to->sprite);
  std::swap(from->specialType, to->specialType);
  std::swap(from->bombLabel, to->bombLabel);
  std::swap(from->collectSprite, to->collectSprite);
  if (to->sprite) {
    to->sprite->row = to->row;
    to->sprite->column = to->column;
  }
}

bool GameScene::startPendingFall() {
  // Asked at every tick of a settled board, which nearly always has no empty cell.
  bool emptyCell = false;
#pragma GCC unroll 64
  for (int k = 0; k < kVisibleCells; ++k) emptyCell |= candy_List[k]->type == kEmptyCell;
  if (!emptyCell) return false;
  const OpenCells open;
  for (int k = open.nextMayMove(0); k < kBoardCells; k = open.nextMayMove(k + 1)) {
    int landing = 0;
    const int row = k / NO_OF_COLUMN, col = k % NO_OF_COLUMN;
    if (mayFall(row, col) && fallOf(*this, row, col, landing) != Fall::None) {
      Utility::fill_Matrix = true;
      return true;
    }
  }
  return false;
}

bool GameScene::checkValidright(int row, int col) { return sideMayFeed(row, col, col + 1); }

bool GameScene::checkValidleft(int row, int col) { return sideMayFeed(row, col, col - 1); }

void GameScene::objectFilling(eng::Layer*) {
  // The path of the piece in each cell; paths travel with their pieces, an empty cell holds none.
  FallPath paths[kBoardCells];
  int pathOf[kBoardCells];
  std::fill(std::begin(pathOf), std::end(pathOf), -1);
  int pathsUsed = 0;

  // Bottom up, row by row: a piece only ever lands in a lower row, so every cell still holds
  // what it held when the pass began by the time the pass reaches it.
  OpenCells open;
  bool movedAny = true;
  while (movedAny) {
    movedAny = false;
    for (int k = open.nextMayMove(0); k < kBoardCells; k = open.nextMayMove(k + 1)) {
      const int row = k / NO_OF_COLUMN, col = k % NO_OF_COLUMN;
      if (!mayFall(row, col)) continue;
      int landing = 0;
      Fall fall = fallOf(*this, row, col, landing);
      if (fall == Fall::None) continue;
      Candy* target = fallTarget(fall, landing, col);
      const int to = cellIndex(target->row, target->column);
      if (pathOf[k] < 0) pathOf[k] = pathsUsed++;
      paths[pathOf[k]].add(fall, row, landing);
      std::swap(pathOf[k], pathOf[to]);
      moveCandy(candy_List[k], target);
      open.moved(k, to);
      movedAny = true;
    }
  }

  size_t longest = 0;
  for (int k = 0; k < kBoardCells; ++k) {
    if (pathOf[k] < 0) continue;
    const FallPath& path = paths[pathOf[k]];
    Candy* candy = candy_List[k];
    // A move per step, then the landing.
    eng::FiniteAction* fall[kBoardRows + 1];
    size_t parts = 0;
    for (const FallStep& step : std::span(path.steps, size_t(path.count)))
      fall[parts++] = eng::MoveBy::create(step.seconds, {step.dx, step.dyCells * kCellSize});
    fall[parts++] = eng::Spawn::create({
        eng::JumpTo::create(0.16, Utility::get_X_and_Y(candy->row, candy->column), 9, 1),
        eng::EaseOut::create(eng::ScaleTo::create(0.14, 0.9f), 2),
        eng::EaseIn::create(eng::ScaleTo::create(0.14, 1.0f), 2),
    });
    longest = std::max(longest, parts);
    if (candy->sprite) candy->sprite->runAction(eng::Sequence::create(std::span(fall, parts)));
  }

  // Input comes back when the board is at rest, which this wait and the falls both delay.
  gamePlayLayer->runAction(eng::Sequence::create({
      eng::DelayTime::create(double(longest) * kSettlePerStep + kCollectDelay),
      eng::CallFunc::create([this] { specialcollect(); }),
  }));
}
