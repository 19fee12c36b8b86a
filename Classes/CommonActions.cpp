/*
 * Animates a player's swap, either for good or as a slide there and back. Both ways read the cells
 * from the sprites, so both candies must have one.
 */
#include "CommonActions.h"

#include <utility>

#include "Candy.h"
#include "GameScene.h"
#include "Utility.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"

namespace {

constexpr double kSwapSeconds = 0.15;

// Candy, sprite and board list must name the same cell, so all three are written together.
void place(Candy* candy, int row, int col) {
  candy->row = row;
  candy->column = col;
  candy->sprite->row = row;
  candy->sprite->column = col;
  GameScene::candy_List[cellIndex(row, col)] = candy;
}

}  // namespace

void CommonActions::animateSprite(Candy* a, Candy* b) {
  // Both cells are copied first, since placing `a` overwrites its own. Swapping (2,3) with (2,4)
  // puts `a` at (2,4) and `b` at (2,3).
  int ar = a->sprite->row, ac = a->sprite->column;
  int br = b->sprite->row, bc = b->sprite->column;
  // The slides keep the board from rest, and so input off, until they end.
  a->sprite->runAction(eng::MoveTo::create(kSwapSeconds, Utility::get_X_and_Y(br, bc)));
  b->sprite->runAction(eng::MoveTo::create(kSwapSeconds, Utility::get_X_and_Y(ar, ac)));
  place(a, br, bc);
  place(b, ar, ac);
}

void CommonActions::reverseAnimate(Candy* a, Candy* b) {
  eng::Vec2 pa = Utility::get_X_and_Y(a->sprite->row, a->sprite->column);
  eng::Vec2 pb = Utility::get_X_and_Y(b->sprite->row, b->sprite->column);
  // The two offsets are exact opposites, and each reversed move brings its sprite back to where it
  // began.
  for (auto [sprite, delta] : {std::pair{a->sprite.get(), pb - pa}, {b->sprite.get(), pa - pb}}) {
    eng::MoveBy* there = eng::MoveBy::create(kSwapSeconds, delta);
    sprite->runAction(eng::Sequence::create({there, there->reverse()}));
  }
}
