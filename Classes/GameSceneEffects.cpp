// Effects of special candies: the row, column, area and colour clears with their chain reactions,
// the colour bomb's beams and glows, and the removal burst.
#include <cmath>
#include <string>

#include "Candy.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "SpriteExtend.h"
#include "Utility.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

namespace {

// Bursts, beams and glows sit above every piece of the play layer.
constexpr int kEffectZ = 400;
constexpr int kExplosionZ = 100;
constexpr int kColumnStripeZ = 200;
// The beam frames span 408 units at scale 1.
constexpr float kBeamFrameSpan = 816.0f;

// The named animation, or a pause of no length (logged) so that what follows it still runs.
eng::FiniteAction* play(eng::Animation* animation, const char* name) {
  if (animation) return eng::Animate::create(animation);
  eng::log("effects: no animation %s", name);
  return eng::DelayTime::create(0);
}

eng::FiniteAction* animationOf(const char* name) {
  return play(eng::director().animationCache().animation(name), name);
}

// Every removal shows the same burst: its animation and the tint of each colour are looked up
// again only when the caches have changed.
struct BurstLooks {
  uint64_t frameStamp = 0, animationStamp = 0;
  eng::Animation* animation = nullptr;
  eng::SpriteFrame* tints[kCandyColours + 1] = {};  // by colour; 0 for any other

  void refresh() {
    eng::SpriteFrameCache& frames = eng::director().spriteFrameCache();
    eng::AnimationCache& animations = eng::director().animationCache();
    if (frameStamp == frames.stamp() && animationStamp == animations.stamp()) return;
    frameStamp = frames.stamp();
    animationStamp = animations.stamp();
    animation = animations.animation("default");
    for (int colour = 0; colour <= kCandyColours; ++colour)
      tints[colour] = frames.frame(GameScene::matchSpriteFrame(colour));
  }
  eng::SpriteFrame* tint(int colour) const { return tints[isCandyColour(colour) ? colour : 0]; }
};
BurstLooks burstLooks;

// The board must not fall while an effect is still on show.
void holdBoardFor(double seconds) {
  Utility::fill_Matrix = false;
  GameScene::gamePlayLayer->runAction(eng::Sequence::create(
      {eng::DelayTime::create(seconds), eng::CallFunc::create([] { Utility::fill_Matrix = true; })}));
}

// One hit on the cell; a special standing there (other than the one that fired the walk) then
// fires completely before the walk goes on. The kind is read first, as the hit clears it. A
// special the running removal step has just made is passed over.
void hitAndChain(GameScene* board, int row, int col, Candy* origin) {
  Candy* candy = GameScene::candyAt(row, col);
  if (board->madeThisStep(candy)) return;
  SpecialKind kind = candy->specialType;
  bool fires = kind != SpecialKind::None && !(origin && candy->isCandyEqual(*origin));
  board->checkRemovingCandy(candy);
  if (fires) board->_handleSpecialCandy(kind, row, col);
}

eng::Sprite* stripe(eng::Vec2 at, float scaleX) {
  eng::Sprite* sprite = eng::Sprite::createWithFrameName("row_column_single.png");
  if (!sprite) return nullptr;
  sprite->setScaleX(scaleX);
  sprite->setPosition(at);
  return sprite;
}

void flyAway(eng::Sprite* sprite, double seconds, eng::Vec2 to) {
  sprite->runAction(eng::Sequence::create({eng::MoveTo::create(seconds, to), eng::RemoveSelf::create()}));
}

// The two halves of a stripe fly out to opposite screen edges, along the row or up the column.
void showStripes(GameScene* board, int row, int col, bool vertical) {
  // On the head-up display's layer they hold nothing.
  if (!GameScene::decorationsMade) return;
  if (!board->gamePlayPanels || !board->gamePlayPanels->panelLayer) return;
  eng::Layer* hud = board->gamePlayPanels->panelLayer.get();
  eng::Vec2 centre = Utility::get_X_and_Y(row, col);
  eng::Size screen = eng::director().visibleSize();
  eng::Sprite* first = stripe(centre, vertical ? 1.5f : 1.2f);
  eng::Sprite* second = stripe(centre, vertical ? 1.5f : 1.2f);
  if (!first || !second) return;
  if (vertical) {
    first->setRotation(90);
    second->setRotation(90);
    hud->addChild(first, kColumnStripeZ);
    hud->addChild(second, kColumnStripeZ);
    flyAway(first, 0.6, {first->position().x, -first->contentSize().height});
    flyAway(second, 0.6, {second->position().x, screen.height + second->contentSize().height});
  } else {
    hud->addChild(first);
    hud->addChild(second);
    float y = first->position().y;
    flyAway(first, 1.2, {-first->contentSize().width, y});
    flyAway(second, 1.2, {screen.width + second->contentSize().width, y});
  }
}

eng::Spawn* growAndFade() {
  return eng::Spawn::create({eng::ScaleTo::create(0.15, 1.0f), eng::FadeOut::create(0.25)});
}

void explode(eng::Layer* effects, int row, int col) {
  eng::Vec2 centre = Utility::get_X_and_Y(row, col);
  const double delays[3] = {0, 0.15, 0.2};
  for (int i = 0; i < 3; ++i) {
    eng::Sprite* flash = eng::Sprite::createWithFrameName("explosion" + std::to_string(i) + ".png");
    if (!flash) continue;
    flash->setScale(0);
    flash->setPosition(centre);
    effects->addChild(flash, kExplosionZ);
    std::vector<eng::FiniteAction*> steps;
    if (delays[i] > 0) steps.push_back(eng::DelayTime::create(delays[i]));
    steps.push_back(eng::ScaleTo::create(0.15, 0.5f));
    steps.push_back(growAndFade());
    steps.push_back(eng::RemoveSelf::create());
    flash->runAction(eng::Sequence::create(steps));
  }
}

// Five times out to (4, 4) and back, then out to (-4, -4) and back, 0.018 s each way, around the
// layer's place at rest. A shake that starts while one runs takes over from the same place, so a
// dozen blasts at once shake the board no harder than one and it always ends where it was.
void shake(eng::Node* layer, eng::Vec2& rest) {
  if (layer->actionByTag(kShakeTag))
    layer->stopActionByTag(kShakeTag);
  else
    rest = layer->position();
  auto* once = eng::Sequence::create(
      {eng::MoveTo::create(0.018, rest + eng::Vec2(4, 4)), eng::MoveTo::create(0.018, rest),
       eng::MoveTo::create(0.018, rest - eng::Vec2(4, 4)), eng::MoveTo::create(0.018, rest)});
  eng::Action* shaking = eng::Repeat::create(once, 5);
  shaking->setTag(kShakeTag);
  layer->runAction(shaking);
}

}  // namespace

bool GameScene::decorationsMade = true;

void GameScene::blast(int row, int col, int colour) {
  static const std::string kMatchSound = "res/sound/match3.wav";
  playGameEffect(kMatchSound);
  if (GameScene::candyAt(row, col)->specialType == SpecialKind::TLBlast && effectsLayer) {
    explode(effectsLayer, row, col);
    shake(effectsLayer, effectsLayerRest_);
    shake(gamePlayLayer, playLayerRest_);
  }

  eng::Vec2 centre = Utility::get_X_and_Y(row, col);
  burstLooks.refresh();
  eng::Animation* animation = burstLooks.animation;
  eng::Sprite* burst = eng::Sprite::create();
  burst->setPosition(centre);
  gamePlayLayer->addChild(burst, kEffectZ);
  burst->runAction(eng::Sequence::create({play(animation, "default"), eng::RemoveSelf::create()}));
  // The tint only shows, and ends as the burst does: the burst alone holds the board as long.
  if (!decorationsMade) return;

  // Without its frame the tint is asked for by name, which says what is missing.
  eng::SpriteFrame* tintFrame = burstLooks.tint(colour);
  eng::Sprite* tint = tintFrame ? eng::Sprite::createWithFrame(tintFrame)
                                : eng::Sprite::createWithFrameName(matchSpriteFrame(colour));
  if (!tint) return;
  const double half = (animation ? animation->duration() : 0) / 2;
  tint->setScale(0);
  tint->setPosition(centre);
  gamePlayLayer->addChild(tint, kEffectZ);
  tint->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(half, 2.0f),
       eng::Spawn::create({eng::ScaleTo::create(half, 0.0f), eng::FadeOut::create(half)}),
       eng::RemoveSelf::create()}));
}

void GameScene::_rowEliminatorAction(int row, int col, bool withSound) {
  const ScoreBatch batch(*this);
  eng::log("Row Eliminator Action ########## for %d and %d ", row, col);
  if (withSound) playGameEffect("res/sound/srowcol.wav");
  Candy* origin = GameScene::candyAt(row, col);
  showStripes(this, row, col, false);
  for (int c = 0; c < NO_OF_COLUMN; ++c) hitAndChain(this, row, c, origin);
  holdBoardFor(0.54);
}

void GameScene::_columnEliminatorAction(int row, int col, bool withSound) {
  const ScoreBatch batch(*this);
  eng::log("Column Eliminator Action ... ********* %d and %d ", row, col);
  if (withSound) playGameEffect("res/sound/srowcol.wav");
  Candy* origin = GameScene::candyAt(row, col);
  showStripes(this, row, col, true);
  for (int r = 0; r < NO_OF_ROW; ++r) hitAndChain(this, r, col, origin);
  holdBoardFor(0.4);
}

void GameScene::_TLEliminatorAnimation(int row, int col, int size, int offset) {
  const ScoreBatch batch(*this);
  playGameEffect("res/sound/bombexplode.wav");
  // The centre is walked too: a blast still on the board sets itself off once more from there.
  for (int r = row - offset; r <= row + size - 1; ++r)
    for (int c = col - offset; c <= col + size - 1; ++c)
      if (Utility::check_valid_RowColumn_Swap(r, c)) hitAndChain(this, r, c, nullptr);
  holdBoardFor(0.4);
}

void GameScene::_colorEliminatorAction(int row, int col, int colour, SpecialKind mode) {
  checkRemovingCandy(GameScene::candyAt(row, col));
  eng::Sprite* glow = eng::Sprite::createWithFrameName("defaultsprite.png");
  if (glow) {
    glow->setPosition(Utility::get_X_and_Y(row, col));
    gamePlayLayer->addChild(glow, kEffectZ);
    glow->runAction(eng::Sequence::create({animationOf("match5glow"), eng::RemoveSelf::create()}));
  }

  for (int i = 0; i < NO_OF_ROW; ++i)
    for (int j = 0; j < NO_OF_COLUMN; ++j) {
      Candy* candy = GameScene::candyAt(i, j);
      bool target =
          mode == SpecialKind::ColourBomb
              ? bool(candy->sprite)
              : mode >= SpecialKind::None && mode < SpecialKind::ColourBomb && candy->type == colour;
      if (!target) continue;
      // Looked up again when the glow ends: another effect may have emptied the cell by then.
      auto onGlowEnd = [this, i, j, mode] {
        Candy* hit = GameScene::candyAt(i, j);
        if (!hit->sprite) return;
        if (isStriped(mode)) {
          auto k = static_cast<SpecialKind>(eng::Random::uniformInt(1, 2));
          generateSpecial(hit, k == SpecialKind::RowEliminator ? "row" : "column", k, hit->type);
          _handleSpecialCandy(hit->specialType, i, j);
        } else if (mode == SpecialKind::TLBlast) {
          generateSpecial(hit, "tandl_", SpecialKind::TLBlast, hit->type);
          _handleSpecialCandy(hit->specialType, i, j);
        } else if (mode == SpecialKind::None && hit->specialType != SpecialKind::None) {
          _handleSpecialCandy(hit->specialType, i, j);
        } else {
          checkRemovingCandy(hit);
        }
      };
      fivematchANimation(i, j, row, col, eng::CallFunc::create(onGlowEnd));
    }

  playGameEffect("res/sound/match5.wav");
  holdBoardFor(0.4);
}

void GameScene::fivematchANimation(int targetRow, int targetCol, int bombRow, int bombCol,
                                   eng::CallFunc* callback) {
  if (!GameScene::candyAt(targetRow, targetCol)->sprite) return;
  eng::Vec2 from = Utility::get_X_and_Y(bombRow, bombCol);
  eng::Vec2 to = Utility::get_X_and_Y(targetRow, targetCol);

  SpriteExtend* beam = SpriteExtend::create();
  beam->setPosition(from);
  beam->setAnchorPoint({1, 0.5f});
  beam->setRotation(beam->rotateNodeToPoint(to));
  gamePlayLayer->addChild(beam, kEffectZ);
  beam->runAction(eng::Sequence::create({animationOf("match5"), eng::RemoveSelf::create()}));
  float distance = std::hypot(to.x - from.x, to.y - from.y);
  beam->setScaleX(distance * 2 / kBeamFrameSpan);

  eng::Sprite* glow = eng::Sprite::createWithFrameName("defaultsprite.png");
  if (!glow) {
    // Without its glow the target must still be hit.
    gamePlayLayer->runAction(callback);
    return;
  }
  glow->setScale(0.5f);
  glow->setPosition(to);
  gamePlayLayer->addChild(glow, kEffectZ);
  glow->runAction(eng::Sequence::create({animationOf("match5glow"), callback, eng::RemoveSelf::create()}));
}
