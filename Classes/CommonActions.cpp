#include "CommonActions.h"

#include <utility>

#include "Candy.h"
#include "GameScene.h"
#include "Utility.h"
#include "engine/Director.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"

namespace {

constexpr double kSwapSeconds = 0.15;

void setInput(bool on) { eng::director().eventDispatcher().setEnabled(on); }

eng::CallFunc* inputOff() {
  return eng::CallFunc::create([] { setInput(false); });
}

// Ends a swap or a swap-back: the board takes touches again and the next touch starts afresh.
eng::CallFunc* swapEnded() {
  return eng::CallFunc::create([] {
    setInput(true);
    if (GameScene::touchedRow && GameScene::touchedColumn) {
      GameScene::touchedRow = nullptr;
      GameScene::touchedColumn = nullptr;
    }
    GameScene::moved = false;
  });
}

void place(Candy* candy, int row, int col) {
  candy->row = row;
  candy->column = col;
  candy->sprite->row = row;
  candy->sprite->column = col;
  GameScene::candy_List[row * 8 + col] = candy;
}

}  // namespace

void CommonActions::animateSprite(Candy* a, Candy* b) {
  int ar = a->sprite->row, ac = a->sprite->column;
  int br = b->sprite->row, bc = b->sprite->column;
  // Off now as well: a touch arriving before the sprites' first step must not start another swap.
  setInput(false);
  a->sprite->runAction(eng::Sequence::create(
      {inputOff(), eng::MoveTo::create(kSwapSeconds, Utility::get_X_and_Y(br, bc)), swapEnded()}));
  b->sprite->runAction(eng::Sequence::create(
      {inputOff(), eng::MoveTo::create(kSwapSeconds, Utility::get_X_and_Y(ar, ac)), swapEnded()}));
  place(a, br, bc);
  place(b, ar, ac);
}

void CommonActions::reverseAnimate(Candy* a, Candy* b) {
  eng::Vec2 pa = Utility::get_X_and_Y(a->sprite->row, a->sprite->column);
  eng::Vec2 pb = Utility::get_X_and_Y(b->sprite->row, b->sprite->column);
  setInput(false);
  for (auto [sprite, delta] : {std::pair{a->sprite.get(), pb - pa}, {b->sprite.get(), pa - pb}}) {
    eng::MoveBy* there = eng::MoveBy::create(kSwapSeconds, delta);
    sprite->runAction(eng::Sequence::create({inputOff(), there, there->reverse(), swapEnded()}));
  }
}
