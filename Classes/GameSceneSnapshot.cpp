// A settled board taken from one game screen and put onto another of the same level, so that a
// swap can be tried out of sight and the board it settles into read.
#include <charconv>
#include <string>

#include "Candy.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MySprite.h"
#include "TargetSprite.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Label.h"
#include "engine/LoadingBar.h"
#include "engine/Shortcuts.h"

namespace {

int bombCountdown(const Candy& candy) {
  if (!candy.bombLabel) return 0;
  const std::string& text = candy.bombLabel->string();
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

BoardSnapshot::Cell cellOf(const Candy* candy, const Tiles* tile) {
  BoardSnapshot::Cell cell;
  if (candy) {
    cell.type = candy->type;
    cell.special = candy->specialType;
    cell.piece = candy->sprite.get() != nullptr;
    cell.bomb = bombCountdown(*candy);
    cell.collect = candy->collectSprite.get() != nullptr;
  }
  if (tile) cell.tile = tile->value;
  return cell;
}

// A restored piece shows its candy or object; stones and specials are told by their codes, and
// a screen played out of sight is never drawn.
std::string pictureOf(int type) {
  return "simple" + std::to_string(type >= 1 && type <= kLastObject ? type : 1) + ".png";
}

void putPiece(Candy& candy, const BoardSnapshot::Cell& want, eng::Layer& layer) {
  candy.removeSprite();
  candy.type = want.type;
  candy.specialType = want.special;
  if (!want.piece) return;
  MySprite* sprite = MySprite::createWithFrameCache(pictureOf(want.type));
  if (!sprite) return;
  sprite->initOptions(want.type, candy.row, candy.column);
  layer.addChild(sprite, 11);
  candy.sprite = sprite;
  if (want.bomb > 0) {
    if (eng::Label* label = eng::Label::createWithBMFont("res/fonts-export.fnt", std::to_string(want.bomb))) {
      sprite->addChild(label, 20);
      candy.bombLabel = label;
    }
  }
  if (want.collect) {
    if (eng::Sprite* marker = eng::Sprite::createWithFrameName("collect.png")) {
      sprite->addChild(marker);
      candy.collectSprite = marker;
    }
  }
}

}  // namespace

BoardSnapshot GameScene::snapshot() const {
  BoardSnapshot board;
  for (int k = 0; k < kBoardCells; ++k) board.cells[size_t(k)] = cellOf(candy_List[k], tile_Array[k]);
  for (int k = 0; k < kVisibleCells; ++k) board.stones[size_t(k)] = stones[k];
  for (int i = 0; i < kTargetSlots; ++i)
    if (const SpecialTargetSprite* slot = targetSprites[i]) {
      board.kinds[size_t(i)] = slot->targetKind;
      board.remaining[size_t(i)] = slot->remaining;
    }
  board.score = score;
  board.scorePercent = scorePercent;
  for (int i = 0; i < 3; ++i) board.starReached[size_t(i)] = starReached[i];
  board.moves = LevelReadFromJson::moves;
  board.colorBombColor = colorBombColor;
  board.pendingDrops = pendingDrops_;
  return board;
}

void GameScene::restore(const BoardSnapshot& board) {
  for (int k = 0; k < kBoardCells; ++k) {
    Candy* candy = candy_List[k];
    Tiles* tile = tile_Array[k];
    const BoardSnapshot::Cell& want = board.cells[size_t(k)];
    if (tile && tile->value != want.tile) tile->value = want.tile;
    if (candy && gamePlayLayer && cellOf(candy, tile) != want) putPiece(*candy, want, *gamePlayLayer);
  }
  for (int k = 0; k < kVisibleCells; ++k) stones[k] = board.stones[size_t(k)];
  for (int i = 0; i < kTargetSlots; ++i)
    if (SpecialTargetSprite* slot = targetSprites[i]; slot && slot->targetKind == board.kinds[size_t(i)]) {
      slot->remaining = board.remaining[size_t(i)];
      if (slot->countLabel) slot->countLabel->setString(std::to_string(slot->remaining));
    }
  score = board.score;
  showScore();
  scorePercent = board.scorePercent;
  if (scoreBar) scoreBar->setPercent(scorePercent);
  for (int i = 0; i < 3; ++i) starReached[i] = board.starReached[size_t(i)];
  LevelReadFromJson::moves = board.moves;
  if (movesLabel) movesLabel->setString(std::to_string(board.moves));
  colorBombColor = board.colorBombColor;
  pendingDrops_ = board.pendingDrops;
  ice();
  // The cells changed without an action or a touch: the next tick must look at them.
  eng::noteStateEvent();
}
