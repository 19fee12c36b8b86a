// Special candies: made from matches, by effects and by the move bonus, and fired by kind.
#include <string>

#include "Candy.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

namespace {

constexpr int kPointsPerSpecial = 150;
// Above the plain pieces, which sit at z 0.
constexpr int kRemadeSpecialZ = 5;

std::string specialFrame(const std::string& prefix, int colour) {
  return prefix + std::to_string(colour) + ".png";
}

// A colour without a picture of that kind (a stone or an object drawn by the move bonus) must not
// leave a special that looks plain.
bool hasFrame(const std::string& name) {
  if (eng::director().spriteFrameCache().frame(name)) return true;
  eng::log("special: no frame %s", name.c_str());
  return false;
}

// Ice, chains and heavier locks hold the candy as it is.
bool onLockedTile(const Candy& candy) {
  int k = cellIndex(candy.row, candy.column);
  if (k < 0 || k >= kBoardCells) return false;
  Tiles* tile = GameScene::tile_Array[k];
  return tile && tile->value < 0;
}

void dropBombCountdown(Candy& candy) {
  if (!candy.bombLabel) return;
  candy.bombLabel->removeFromParent();
  candy.bombLabel = nullptr;
}

// The colour a bomb set off by a match or a chain reaction clears: the last line's colour while it
// is still on the board, else the colour most candies on the board have (the lowest on a tie).
int presentColour(int wanted) {
  int counts[kCandyColours + 1] = {};
  for (int k = 0; k < kVisibleCells; ++k) {
    const Candy* candy = GameScene::candy_List[k];
    if (candy && candy->sprite && isCandyColour(candy->type)) ++counts[candy->type];
  }
  if (isCandyColour(wanted) && counts[wanted] > 0) return wanted;
  int best = 1;
  for (int c = 2; c <= kCandyColours; ++c)
    if (counts[c] > counts[best]) best = c;
  return best;
}

void addSparkles(eng::Sprite* sprite, SpecialKind kind, bool glowFollowsCandy) {
  // They only show: where nothing is drawn a special carries none.
  if (!GameScene::decorationsMade) return;
  if (kind == SpecialKind::TLBlast) {
    if (auto* glow = eng::ParticleSystem::create("defaultParticle.plist")) {
      glow->setPosition(46, 43);
      glow->setScale(0.5f);
      if (glowFollowsCandy) glow->setPositionType(eng::ParticleSystem::PositionType::Relative);
      sprite->addChild(glow);
    }
  }
  if (auto* sparkle = eng::ParticleSystem::create("res/particle/special2.plist")) {
    sparkle->setPosition(36, 36);
    sparkle->setLife(1.0f);
    sparkle->setScale(1.2f);
    sprite->addChild(sparkle);
  }
}

}  // namespace

void GameScene::_handleSpecialCandy(SpecialKind kind, int row, int col) {
  Candy* candy = GameScene::candyAt(row, col);
  const eng::Ref<MySprite> before = candy->sprite;
  switch (kind) {
    case SpecialKind::RowEliminator:
      _rowEliminatorAction(row, col);
      break;
    case SpecialKind::ColumnEliminator:
      _columnEliminatorAction(row, col);
      break;
    case SpecialKind::TLBlast:
      _TLEliminatorAnimation(row, col, 2, 1);
      break;
    case SpecialKind::ColourBomb:
      colorBombColor = presentColour(colorBombColor);
      _colorEliminatorAction(row, col, colorBombColor, SpecialKind::None);
      break;
    default:
      eng::log("special: no effect of kind %d at (%d, %d)", codeOf(kind), row, col);
      return;
  }
  // A special fires once. Its own walk normally removes it; one that a lock held through that hit
  // (a stripe a colour bomb made of an iced candy) is used up all the same.
  if (!before || candy->sprite.get() != before.get() || candy->specialType != kind) return;
  checkRemovingCandy(candy);
  if (candy->sprite.get() == before.get() && candy->specialType == kind) {
    candy->specialType = SpecialKind::None;
    if (isCandyColour(candy->type)) candy->sprite->setSpriteFrame(candy->get_NormalCandy_Name());
  }
}

bool GameScene::generateSpecialCandy(Candy* candy, const std::string& prefix, SpecialKind kind, int colour) {
  if (!candy || !candy->sprite || onLockedTile(*candy)) return false;
  const std::string frame = specialFrame(prefix, colour);
  if (!hasFrame(frame)) return false;
  // A bomb made into a special is an ordinary candy from now on: its countdown goes.
  dropBombCountdown(*candy);

  if (candy->specialType != SpecialKind::None) {
    _handleSpecialCandy(candy->specialType, candy->row, candy->column);
    // The effect normally removes the candy that fired; a picture it left must not stay on the
    // board under the new one, owned by nobody.
    if (candy->sprite) candy->removeSprite();
    candy->type = colour;
    MySprite* sprite = MySprite::createWithFrameCache(frame);
    sprite->initOptions(colour, candy->row, candy->column);
    candy->sprite = sprite;
    gamePlayLayer->addChild(sprite, kRemadeSpecialZ);
  } else {
    candy->sprite->setSpriteFrame(frame);
    if (colour == kColourBombType) {
      candy->type = kColourBombType;
      candy->sprite->setTag(kColourBombType);
    }
  }
  candy->specialType = kind;
  addSparkles(candy->sprite.get(), kind, false);
  return true;
}

void GameScene::generateSpecial(Candy* candy, const std::string& prefix, SpecialKind kind, int colour) {
  if (!candy || !candy->sprite) return;
  dropBombCountdown(*candy);
  score += kPointsPerSpecial;
  showScore();

  if (LevelReadFromJson::moves > 0 && bonusRunning) {
    LevelReadFromJson::moves -= 1;
    if (movesLabel) movesLabel->setString(std::to_string(LevelReadFromJson::moves));
    if (candy->specialType != SpecialKind::None) return;
    playGameEffect("res/sound/specialgenrate.wav");
    if (movesLabel)
      movesLabel->runAction(
          eng::Sequence::create({eng::ScaleTo::create(0.07, 0.3f), eng::ScaleTo::create(0.06, 0.5f)}));
  }

  const std::string frame = specialFrame(prefix, colour);
  if (!hasFrame(frame)) return;
  candy->sprite->setSpriteFrame(frame);
  candy->specialType = kind;
  addSparkles(candy->sprite.get(), kind, true);
}

namespace {

struct MatchColour {
  const char* name;
  const char* frame;
};
constexpr MatchColour kMatchColours[kCandyColours] = {{"purple", "purple.png"},
                                                      {"orange", "orange.png"},
                                                      {"green", "green.png"},
                                                      {"yellow", "yellow.png"},
                                                      {"red", "red.png"}};
constexpr MatchColour kOtherColour = {"blue", "blue.png"};

const MatchColour& matchColour(int colour) {
  return colour >= 1 && colour <= kCandyColours ? kMatchColours[colour - 1] : kOtherColour;
}

}  // namespace

std::string GameScene::getMatchSpriteName(int colour) { return matchColour(colour).name; }
const char* GameScene::matchSpriteFrame(int colour) { return matchColour(colour).frame; }
