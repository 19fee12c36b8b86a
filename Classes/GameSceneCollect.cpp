// Collectible objects: collected in the bottom row, and a new one dropped in while its target
// is still open.
#include <string>
#include <vector>

#include "Candy.h"
#include "GameScene.h"
#include "MySprite.h"
#include "TargetSprite.h"
#include "Utility.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"

namespace {

// The row just above the board, where new objects start.
constexpr int kDropRow = NO_OF_ROW;

Candy* dropCell(int column) { return GameScene::candyAt(kDropRow, column); }

bool holdsObject(Candy* candy) { return candy && isObjectType(candy->type); }

}  // namespace

void GameScene::specialcollect() {
  for (int c = 0; c < NO_OF_COLUMN; ++c) {
    Candy* candy = candy_List[c];
    if (!holdsObject(candy)) continue;
    setTargetCandylabel(targetOfPiece(candy->type), 0, c);
    // The board falls again once the collected object has left.
    if (gamePlayLayer)
      gamePlayLayer->runAction(eng::Sequence::create(
          {eng::DelayTime::create(1.0), eng::CallFunc::create([] { Utility::fill_Matrix = true; })}));
    candy->type = kEmptyCell;
    candy->removeSprite();
    candy->specialType = SpecialKind::None;
  }
}

void GameScene::specialGenerate(int kind) {
  if (!isObjectType(kind)) return;
  bool open = false;
  for (SpecialTargetSprite* slot : targetSprites) {
    if (slot && slot->targetKind == targetOfPiece(kind) && slot->remaining > 0) {
      open = true;
      break;
    }
  }
  if (!open) return;

  bool roomLeft = false;
  for (int c = 0; c < NO_OF_COLUMN; ++c) roomLeft = roomLeft || !holdsObject(dropCell(c));
  if (!roomLeft) return;
  int column = 0;
  do {
    column = eng::Random::uniformInt(0, NO_OF_COLUMN - 1);
  } while (holdsObject(dropCell(column)));

  Candy* candy = dropCell(column);
  if (!candy || !candy->sprite || !gamePlayLayer) {
    // A column draining during a fall: the drop must come later, or the target can never be met.
    eng::log("object %d: no piece at (%d, %d) to replace; dropped at the next settled board", kind, kDropRow,
             column);
    pendingDrops_.push_back(kind);
    return;
  }
  MySprite* sprite = MySprite::createWithFrameCache("simple" + std::to_string(kind) + ".png");
  if (!sprite) return;
  candy->removeSprite();
  candy->specialType = SpecialKind::None;
  candy->type = kind;
  sprite->initOptions(kind, kDropRow, column);
  sprite->setScale(1.0f);
  gamePlayLayer->addChild(sprite, 10);
  candy->sprite = sprite;
}

bool GameScene::retryObjectDrops() {
  if (pendingDrops_.empty()) return false;
  std::vector<int> kinds;
  kinds.swap(pendingDrops_);
  for (int kind : kinds) specialGenerate(kind);
  if (pendingDrops_.size() == kinds.size()) return false;
  // What did drop falls in with a gravity pass of its own.
  Utility::fill_Matrix = true;
  return true;
}
