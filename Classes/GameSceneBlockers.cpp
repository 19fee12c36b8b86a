// Blockers at level start and their pictures: stones, collect markers, objects, bombs, and the
// overlays of locks and layered tiles.
#include <bit>
#include <cstdint>
#include <string>

#include "Candy.h"
#include "GameScene.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n) + ".png"; }

// The overlays and stones are redrawn after every hit: their names are built once per number.
class FrameNames {
 public:
  explicit FrameNames(const char* prefix) : prefix_(prefix) {}
  const std::string& operator()(int n) {
    if (n < kLowest || n >= kLowest + kCount) {
      spare_ = numbered(prefix_, n);
      return spare_;
    }
    std::string& name = names_[n - kLowest];
    if (name.empty()) name = numbered(prefix_, n);
    return name;
  }

 private:
  static constexpr int kLowest = -16;
  static constexpr int kCount = 64;
  const char* prefix_;
  std::string names_[kCount];
  std::string spare_;
};

FrameNames lockFrames("ice");
FrameNames layerFrames("ice_");
FrameNames stoneFrames("stone_");

void addCollectMarker(Candy* candy) {
  auto* marker = eng::Sprite::createWithFrameName("collect.png");
  if (!marker) return;
  marker->setScale(0.8f);
  eng::Size size = candy->sprite->contentSize();
  marker->setPosition(size.width / 2 + 5, size.height / 2);
  candy->sprite->addChild(marker);
  candy->collectSprite = marker;
}

void makeBomb(Candy* candy) {
  if (!isCandyColour(candy->type)) {
    eng::log("bomb: cell (%d, %d) holds no candy colour (type %d)", candy->row, candy->column, candy->type);
    return;
  }
  candy->sprite->setSpriteFrame(numbered("bomb", candy->type));
  eng::Label* label = eng::Label::createWithBMFont("res/fonts-export.fnt", "15");
  if (!label) return;
  label->setPosition(27, 38.5f);
  candy->sprite->addChild(label, 20);
  candy->bombLabel = label;
  label->setString(std::to_string(eng::Random::uniformInt(10, 20)));
  label->setScale(0.5f);
}

}  // namespace

void GameScene::stone() {
  // Called after every hit; most boards hold no stone and no marker, most cells of the others
  // neither, and every branch below needs one: only the cells holding one are visited, in order.
  static_assert(kVisibleCells == 64, "one bit per visible cell");
  uint64_t held = 0;
#pragma GCC unroll 64
  for (int k = 0; k < kVisibleCells; ++k) held |= uint64_t(stones[k] > 0) << k;
  for (; held; held &= held - 1) {
    const int k = std::countr_zero(held);
    Candy* candy = candy_List[k];
    bool hasSprite = candy && candy->sprite;
    if (stones[k] == kCollectMarker) {
      stones[k] = 0;
      if (hasSprite)
        addCollectMarker(candy);
      else
        eng::log("stone: collect marker at (%d, %d) has no candy to carry it", k / NO_OF_COLUMN,
                 k % NO_OF_COLUMN);
    } else if (stones[k] > 0 && hasSprite) {
      candy->type = kStoneCell;
      candy->sprite->setSpriteFrame(stoneFrames(stones[k]));
    } else if (stones[k] > 0) {
      // A stone that was never on screen must not be chipped and counted as broken later.
      eng::log("stone: cell (%d, %d) has no piece to hold a stone", k / NO_OF_COLUMN, k % NO_OF_COLUMN);
      stones[k] = 0;
    }
  }
}

void GameScene::bombAndSpecial() {
  // The spawn rows too, so that objects and bombs can start above the board.
  for (int k = 0; k < kBoardCells; ++k) {
    Tiles* tile = tile_Array[k];
    Candy* candy = candy_List[k];
    if (!tile || !candy) continue;
    if (isObjectType(tile->value)) {
      if (candy->sprite) {
        candy->type = tile->value;
        candy->sprite->setSpriteFrame(numbered("simple", tile->value));
        candy->sprite->setTag(tile->value);
      }
      tile->value = kPlainTile;
    } else if (tile->value == kBombTile && candy->sprite) {
      makeBomb(candy);
      tile->value = kPlainTile;
    }
  }
}

void GameScene::ice() {
  // Called after every hit, and most hits change no tile: once every overlay shows its tile's
  // code, nothing is left to redraw until a code changes.
  static uint64_t allShownAt = 0;
  const uint64_t changes = TileCode::changes;
  if (allShownAt == changes && changes != 0) return;
  bool allShown = true;
  for (int k = 0; k < kVisibleCells; ++k) {
    Tiles* tile = tile_Array[k];
    if (!tile || tile->value == 0) continue;
    int v = tile->value;
    if (v == kPlainTile) {
      if (tile->overlay) tile->overlay->removeFromParent();
      tile->overlay = nullptr;
      continue;
    }
    // Every hit redraws the overlays: one that already shows this value keeps its picture.
    if (tile->overlay && tile->overlayShows == v) continue;
    // Locks lie over the candy, layers under it.
    const std::string& frame = v < 0 ? lockFrames(v) : layerFrames(v);
    if (tile->overlay) {
      tile->overlayShows = tile->overlay->setSpriteFrame(frame) ? v : 0;
      allShown = allShown && tile->overlayShows == v;
      continue;
    }
    auto* overlay = eng::Sprite::createWithFrameName(frame);
    // A code without a picture (logged) is drawn with nothing until it changes.
    if (!overlay) continue;
    if (!gamePlayLayer) {
      allShown = false;
      continue;
    }
    overlay->setPosition(Utility::get_X_and_Y(k / NO_OF_COLUMN, k % NO_OF_COLUMN));
    gamePlayLayer->addChild(overlay, v < 0 ? 11 : 10);
    tile->overlay = overlay;
    tile->overlayShows = v;
  }
  allShownAt = allShown && TileCode::changes == changes ? changes : 0;
}
