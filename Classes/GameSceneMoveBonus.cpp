// The move bonus after a win: the moves left become special candies, every special on the
// board goes off one after another, and the praise pop-up leads to the win panel.
#include <algorithm>

#include "Candy.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

namespace {

constexpr const char* kKindNames[] = {"row", "column", "tandl_"};
// Banners sit a little below the centre of the screen, over the board.
constexpr float kBannerDrop = 82.5f;
// The Parts' pace of conversions, and the longest they may take in all.
constexpr double kConversionGap = 0.2;
constexpr double kConversionSpan = 0.6;
// The praise shows this long before the win panel, at the least.
constexpr double kPraiseSeconds = 1.0;

// Only plain candies of a colour can carry a special picture; stones and objects have none.
bool convertible(const Candy* candy) {
  return candy && candy->sprite && candy->type >= 1 && candy->type <= kCandyColours &&
         candy->specialType == SpecialKind::None;
}

bool anyConvertible() {
  return std::any_of(GameScene::candy_List, GameScene::candy_List + kVisibleCells, convertible);
}

Candy* drawConvertible() {
  for (;;) {
    int row = eng::Random::uniformInt(0, NO_OF_ROW - 1);
    int col = eng::Random::uniformInt(0, NO_OF_COLUMN - 1);
    Candy* candy = GameScene::candy_List[row * NO_OF_COLUMN + col];
    if (convertible(candy)) return candy;
  }
}

void showPraise(eng::Layer* hud) {
  auto* praise = eng::Sprite::createWithFrameName("nice.png");
  if (!praise) return;
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  praise->setScale(0);
  praise->setPosition(o.x + s.width / 2, o.y + s.height / 2 - kBannerDrop);
  hud->addChild(praise, 2000);
  praise->runAction(eng::Sequence::create({eng::ScaleTo::create(0.3, 0.8f), eng::DelayTime::create(1.0),
                                           eng::ScaleTo::create(0.2, 0.0f), eng::RemoveSelf::create()}));
}

}  // namespace

void GameScene::showMoveBonusBanner() {
  auto* banner = eng::Sprite::createWithFrameName("movebonus.png");
  if (!banner) {
    lvlComplteteFinal();  // without its picture the bonus still runs
    return;
  }
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  banner->setScale(0);
  banner->setPosition(o.x + s.width / 2, o.y + s.height / 2 - kBannerDrop);
  effectsLayer->addChild(banner, 100);
  banner->runAction(eng::Sequence::create(
      {eng::EaseElasticInOut::create(eng::ScaleTo::create(0.6, 1.2f)), eng::DelayTime::create(0.5),
       eng::CallFunc::create([this] { lvlComplteteFinal(); }), eng::RemoveSelf::create()}));
}

void GameScene::lvlComplteteFinal() {
  bonusRunning = true;
  bonusStep_ = BonusStep::Converting;
  // A hint rocking on would hold the board, and the win panel waits for the board at rest.
  Controller::cancelHint();
  refreshInput();  // off until the win panel is ready for its buttons

  // One conversion every 0.2 s while they fit in 0.6 s; more moves come closer together, so that
  // 999 of them take no longer than three.
  const int left = LevelReadFromJson::moves;
  const double step = std::min(kConversionGap, kConversionSpan / (left + 1));
  const bool drawable = anyConvertible();
  if (!drawable) eng::log("move bonus: no plain candy on the board to convert");
  for (int i = 0; i <= left && drawable; ++i) {
    auto kind = static_cast<SpecialKind>(eng::Random::uniformInt(1, 3));
    eng::Ref<Candy> candy = drawConvertible();
    int colour = candy->type;
    gamePlayLayer->runAction(eng::Sequence::create(
        {eng::DelayTime::create((i + 1) * step), eng::CallFunc::create([this, candy, kind, colour] {
           generateSpecial(candy.get(), kKindNames[codeOf(kind) - 1], kind, colour);
         })}));
  }
  gamePlayLayer->runAction(
      eng::Sequence::create({eng::DelayTime::create((left + 1) * step * 1.25),
                             eng::CallFunc::create([this] { specialCandiesRemove(); })}));
}

void GameScene::specialCandiesRemove() {
  // One wave: every special on the board goes off at once, the lowest row first, each setting
  // off the ones it hits. The praise comes with it; the win panel waits for the board at rest, so
  // the score it shows and saves is the last one.
  for (int k = 0; k < kVisibleCells; ++k) {
    Candy* candy = candy_List[k];
    if (!candy || candy->specialType <= SpecialKind::None) continue;
    if (!candy->sprite) {
      candy->specialType = SpecialKind::None;  // a kind left on an emptied cell sets nothing off
      continue;
    }
    _handleSpecialCandy(candy->specialType, candy->row, candy->column);
  }
  bonusStep_ = BonusStep::Praise;
  praiseAt_ = eng::director().totalTime();
  showPraise(gamePlayPanels->panelLayer.get());
}

void GameScene::continueBonusAtRest() {
  // The Parts' second between the praise and the panel, counted in ticks of 0.02 s.
  if (eng::director().totalTime() - praiseAt_ < kPraiseSeconds - 1e-6) return;
  bonusStep_ = BonusStep::Done;
  ResultPanel();
}
