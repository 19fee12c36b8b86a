// The hit: the one way a match or an effect touches a cell, and the stones it chips next door.
#include "Candy.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

namespace {

// A hit enters through checkRemovingCandy, which spends it on one thing in the cell: ice or chain
// first, then a stone, then a heavier lock, a layer or the candy itself. ice_remove then chips the
// stones in the four neighbouring cells, whichever of these took the hit. Tile values below zero
// lock the candy in place.
constexpr int kIce = -1;
constexpr int kChain = -2;

void playIceBreak(int row, int col) {
  eng::Animation* animation = eng::director().animationCache().animation("icebreak");
  if (!animation) {
    eng::log("ice: no animation icebreak");
    return;
  }
  auto* burst = eng::Sprite::createWithFrameName("defaultsprite.png");
  if (!burst) return;
  burst->setPosition(Utility::get_X_and_Y(row, col));
  GameScene::gamePlayLayer->addChild(burst, 5);
  burst->runAction(eng::Sequence::create({eng::Animate::create(animation), eng::RemoveSelf::create()}));
}

// The Candy object stays in candy_List; without a sprite, later hits on it return at once.
void emptyCell(Candy* candy) {
  candy->type = kEmptyCell;
  candy->removeSprite();
  candy->specialType = SpecialKind::None;
}

}  // namespace

void GameScene::checkRemovingCandy(Candy* candy) {
  if (!candy || !candy->sprite) return;
  int row = candy->row;
  int col = candy->column;
  // Stones and overlays exist only on the visible board.
  if (!onVisibleBoard(row, col)) {
    eng::log("hit: cell (%d, %d) is not on the visible board", row, col);
    return;
  }
  int k = cellIndex(row, col);
  Tiles* tile = tile_Array[k];
  // A cell without a tile reads as 0, which matches no overlay, so only its stone can take the
  // hit.
  int v = tile ? tile->value : 0;
  // A reference, so the decrement below writes straight into stones.
  int& strength = stones[k];

  if (v == kIce) {
    tile->value = kPlainTile;
    setTargetCandylabel(TargetKind::IceBroken, row, col);
    playIceBreak(row, col);
    playGameEffect("res/sound/icebreak.wav");
    ice();
  } else if (v == kChain) {
    tile->value = kPlainTile;
    playGameEffect("res/sound/chainbreak.wav");
    ice();
  } else if (strength >= 1) {
    strength -= 1;
    if (strength == 0) {
      setTargetCandylabel(TargetKind::StoneBroken, row, col);
      emptyCell(candy);
    }
  } else if (v < 0) {
    // A heavier lock wears down towards a chain.
    tile->value += 1;
    // The candy stays: -3 becomes -2, and the next hit finds a chain.
    ice();
  } else if (v > kPlainTile) {
    tile->value -= 1;
    if (tile->value == kPlainTile) setTargetCandylabel(TargetKind::LayerWornDown, row, col);
    ice();
    _resetCandyProprty(candy);
  } else if (v == kPlainTile) {
    _resetCandyProprty(candy);
    ice();
  }
  ice_remove(row, col);
}

void GameScene::ice_remove(int row, int col) {
  if (!onVisibleBoard(row, col)) return;
  // Right, left, up, down.
  const int steps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (const auto& step : steps) {
    int r = row + step[0];
    int c = col + step[1];
    // Column -1 would otherwise index the last cell of the row before.
    if (!onVisibleBoard(r, c)) continue;
    int& strength = stones[r * NO_OF_COLUMN + c];
    // Skipping bare cells keeps the count from going negative and a broken stone from being
    // counted twice.
    if (strength <= 0) continue;
    strength -= 1;
    if (strength > 0) continue;
    setTargetCandylabel(TargetKind::StoneBroken, r, c);
    Candy* neighbour = candy_List[r * NO_OF_COLUMN + c];
    if (neighbour && neighbour->sprite) emptyCell(neighbour);
  }
  stone();
}
