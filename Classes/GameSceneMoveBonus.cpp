// The move bonus after a win: the moves left become special candies, every special on the
// board goes off one after another, and the praise pop-up leads to the win panel.
#include <algorithm>

#include "Candy.h"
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
// A special that is still on the board after going off this often will not go: it is passed
// over so that the win panel still comes. Twice lets a lock on it break first.
constexpr long kFiresPerPiece = 2;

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
  bonusFired_.clear();
  refreshInput();  // off until the win panel is ready for its buttons

  const int left = LevelReadFromJson::moves;
  const bool drawable = anyConvertible();
  if (!drawable) eng::log("move bonus: no plain candy on the board to convert");
  for (int i = 0; i <= left && drawable; ++i) {
    auto kind = static_cast<SpecialKind>(eng::Random::uniformInt(1, 3));
    eng::Ref<Candy> candy = drawConvertible();
    int colour = candy->type;
    gamePlayLayer->runAction(eng::Sequence::create(
        {eng::DelayTime::create((i + 1) * 0.2), eng::CallFunc::create([this, candy, kind, colour] {
           generateSpecial(candy.get(), kKindNames[codeOf(kind) - 1], kind, colour);
         })}));
  }
  gamePlayLayer->runAction(
      eng::Sequence::create({eng::DelayTime::create((left + 1) * 0.25),
                             eng::CallFunc::create([this] { specialCandiesRemove(); })}));
}

void GameScene::specialCandiesRemove() {
  for (int k = 0; k < kVisibleCells; ++k) {
    Candy* candy = candy_List[k];
    if (!candy || candy->specialType <= SpecialKind::None) continue;
    if (!candy->sprite) {
      // A kind left on an emptied cell has nothing to set off; it would be fired for ever.
      candy->specialType = SpecialKind::None;
      continue;
    }
    if (std::count_if(bonusFired_.begin(), bonusFired_.end(), [&](const eng::Ref<MySprite>& s) {
          return s.get() == candy->sprite.get();
        }) >= kFiresPerPiece) {
      eng::log("move bonus: special at (%d, %d) does not go off; passed over", candy->row, candy->column);
      continue;
    }
    bonusFired_.push_back(candy->sprite);
    _handleSpecialCandy(candy->specialType, candy->row, candy->column);
    gamePlayLayer->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.0), eng::CallFunc::create([this] { specialCandiesRemove(); })}));
    return;
  }
  eng::Layer* hud = gamePlayPanels->panelLayer.get();
  hud->runAction(
      eng::Sequence::create({eng::CallFunc::create([hud] { showPraise(hud); }), eng::DelayTime::create(1.0),
                             eng::CallFunc::create([this] { ResultPanel(); })}));
}
