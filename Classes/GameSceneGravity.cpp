// Gravity and refill: candies fall into empty cells, straight, diagonally past what cannot
// fall, or through gaps in the board, and new candies wait in the spawn rows above.
#include <algorithm>
#include <utility>
#include <vector>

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

// The diagonal target below (row, side) may be fed only from the side when nothing can fall
// into it from straight above.
bool sideMayFeed(int row, int col, int side) {
  int above = typeAt(row, side);
  if (above == kNoCell || above == kStoneCell || tileValue(row, side) <= 0) return true;
  if (above != kEmptyCell) return false;
  // The empty cell above the target is fed by the column above it, unless a stone in the
  // mover's own column keeps the fall there from ever reaching the mover's row.
  for (int r = row + 1; r < NO_OF_ROW; ++r)
    if (typeAt(r, col) == kStoneCell) return true;
  return false;
}

eng::FiniteAction* stepBy(double seconds, float dx, float dyCells) {
  return eng::MoveBy::create(seconds, {dx, dyCells * kCellSize});
}

// Where the candy at (r, col) falls this iteration, with the steps that take it there.
bool fallTarget(GameScene& board, int r, int col, Candy*& target, std::vector<eng::FiniteAction*>& steps) {
  if (empty(r - 1, col)) {
    target = GameScene::candyAt(r - 1, col);
    steps = {stepBy(kStepTime, 0, -1)};
    return true;
  }
  if (col != kLastColumn && r != kTopRow && empty(r - 1, col + 1) && board.checkValidright(r, col)) {
    target = GameScene::candyAt(r - 1, col + 1);
    steps = {stepBy(kStepTime, kCellSize, -1)};
    return true;
  }
  if (col != 0 && r != kTopRow && empty(r - 1, col - 1) && board.checkValidleft(r, col)) {
    target = GameScene::candyAt(r - 1, col - 1);
    steps = {stepBy(kStepTime, -kCellSize, -1)};
    return true;
  }
  if (typeAt(r - 1, col) != kNoCell || !gapBeside(r - 1, col)) return false;
  for (int f = r - 2; f >= 0; --f) {
    if (!empty(f, col) || typeAt(f + 1, col) != kNoCell || !gapBeside(f + 1, col)) continue;
    target = GameScene::candyAt(f, col);
    // Out of sight behind the mask through the gap, then the last cell in view.
    steps = {stepBy(0.01, 0, float(f - r + 1)), stepBy(kStepTime, 0, -1)};
    return true;
  }
  return false;
}

}  // namespace

void GameScene::fillTopRow(int) {
  std::vector<Candy*> refill;
  for (int row = NO_OF_ROW; row < kBoardRows; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col)
      if (tileValue(row, col) != 0 && empty(row, col)) refill.push_back(GameScene::candyAt(row, col));
  for (Candy* candy : refill) {
    candy->type = eng::Random::uniformInt(1, kCandyColours);
    candy->specialType = 0;  // a new candy is plain, whatever kind the emptied cell still held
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

bool GameScene::checkValidright(int row, int col) { return sideMayFeed(row, col, col + 1); }

bool GameScene::checkValidleft(int row, int col) { return sideMayFeed(row, col, col - 1); }

void GameScene::objectFilling(eng::Layer*) {
  for (Candy* candy : candy_List) candy->actions.clear();

  bool movedAny = true;
  while (movedAny) {
    movedAny = false;
    std::vector<Candy*> falling;
    for (int row = 1; row < kBoardRows; ++row)
      for (int col = 0; col < NO_OF_COLUMN; ++col)
        if (typeAt(row, col) > 0 && tileValue(row, col) > 0) falling.push_back(GameScene::candyAt(row, col));
    for (Candy* c : falling) {
      Candy* target = nullptr;
      std::vector<eng::FiniteAction*> steps;
      if (!fallTarget(*this, c->row, c->column, target, steps)) continue;
      // The steps travel with the sprite, one per cell it passes.
      if (!c->actions.empty()) {
        target->actions = c->actions;
        c->actions.clear();
      }
      for (eng::FiniteAction* step : steps) target->actions.emplace_back(step);
      moveCandy(c, target);
      movedAny = true;
    }
  }

  size_t longest = 0;
  for (Candy* candy : candy_List) {
    if (candy->actions.empty()) continue;
    candy->actions.emplace_back(eng::Spawn::create({
        eng::JumpTo::create(0.16, Utility::get_X_and_Y(candy->row, candy->column), 9, 1),
        eng::EaseOut::create(eng::ScaleTo::create(0.14, 0.9f), 2),
        eng::EaseIn::create(eng::ScaleTo::create(0.14, 1.0f), 2),
    }));
    longest = std::max(longest, candy->actions.size());
    std::vector<eng::FiniteAction*> fall;
    for (const auto& step : candy->actions) fall.push_back(step.get());
    if (candy->sprite) candy->sprite->runAction(eng::Sequence::create(fall));
  }

  // Input comes back when the board is at rest, which this wait and the falls both delay.
  gamePlayLayer->runAction(eng::Sequence::create({
      eng::DelayTime::create(double(longest) * kSettlePerStep + kCollectDelay),
      eng::CallFunc::create([this] { specialcollect(); }),
  }));
}
