// Hints for an idle player, and the shuffle of a board that has no move left.
#include <string>
#include <utility>
#include <vector>

#include "Candy.h"
#include "GameScene.h"
#include "HintCandy.h"
#include "MySprite.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

namespace {

constexpr double kHintDelay = 4.0;
constexpr double kShuffleDelay = 1.0;
constexpr double kRockTime = 1.0;
constexpr double kFlightTime = 0.5;
constexpr int kFlyingZ = 201;
constexpr int kRestingZ = 11;
// A board whose free candies cannot make a move in any order would be shuffled for ever; it gets
// new colours instead, and a board no colouring helps is lost.
constexpr int kMaxShuffles = 100;
constexpr int kMaxRecolours = 100;

// A plain open tile: a hint points at a pair of them when the board has one.
bool onPlainTile(const Candy* candy) {
  const Tiles* tile = GameScene::tile_Array[cellIndex(candy->row, candy->column)];
  return tile && tile->value == 1;
}

// Every swap the player could make counts, layered tiles too (a board whose moves all wear a
// layer is not dead); a hint must never point at a refused one.
bool isMove(GameScene& board, Candy* a, Candy* b, bool plainOnly) {
  if (plainOnly && (!onPlainTile(a) || !onPlainTile(b))) return false;
  if (!GameScene::swapAllowed(a->row, a->column, b->row, b->column)) return false;
  if (a->type == kColourBombType || b->type == kColourBombType) return true;
  if (a->specialType > SpecialKind::None && b->specialType > SpecialKind::None) return true;
  // A trial on the board itself, but one that leaves input, the refill flag and the match
  // lists alone.
  board.swapCandyForChainDetection(a->row, a->column, b->row, b->column, false);
  bool found = Utility::hasLine();
  board.swapCandyForChainDetection(a->row, a->column, b->row, b->column, false);
  return found;
}

eng::FiniteAction* rockTo(float degrees, float scale) {
  return eng::Spawn::create(
      {eng::RotateTo::create(kRockTime, degrees), eng::ScaleTo::create(kRockTime, scale)});
}

void rock(Candy* candy, float degrees, int tag) {
  if (!candy->sprite) return;
  eng::Action* action =
      eng::RepeatForever::create(eng::Sequence::create({rockTo(degrees, 1.1f), rockTo(-degrees, 0.7f)}));
  action->setTag(tag);
  candy->sprite->runAction(action);
}

// Free cells: they hold a colour or an object that no special, bomb, stone or lock pins down.
bool takesPart(int row, int col) {
  int k = cellIndex(row, col);
  const Candy* candy = GameScene::candyAt(row, col);
  const Tiles* tile = GameScene::tile_Array[k];
  return candy && tile && tile->value > 0 && GameScene::stones[k] == 0 && candy->type != -1 &&
         candy->specialType == SpecialKind::None && !candy->bombLabel;
}

bool hasColour(const std::vector<Candy*>& cells) {
  for (const Candy* candy : cells)
    if (isCandyColour(candy->type)) return true;
  return false;
}

void showNoMoreMatches(eng::Layer* layer) {
  eng::Sprite* picture = eng::Sprite::createWithFrameName("nomorematch.png");
  if (!picture) return;
  picture->setScale(0);
  picture->setPosition(eng::director().visibleCentre());
  layer->addChild(picture, 100);
  picture->runAction(eng::Sequence::create({eng::EaseElasticInOut::create(eng::ScaleTo::create(0.6, 1.2f)),
                                            eng::DelayTime::create(1.0), eng::RemoveSelf::create()}));
}

// The candy's new picture flies to the middle of the screen, spins there and lands on its cell.
void flyToCell(Candy* candy) {
  MySprite* sprite = MySprite::createWithFrameCache("simple" + std::to_string(candy->type) + ".png");
  if (!sprite) {
    eng::log("shuffle: no picture for type %d at (%d, %d); the old one stays", candy->type, candy->row,
             candy->column);
    return;
  }
  candy->sprite->removeFromParent();
  sprite->initOptions(candy->type, candy->row, candy->column);
  GameScene::gamePlayLayer->addChild(sprite, kFlyingZ);
  // A collect marker belongs to the cell, so it stays on whatever lands there.
  if (candy->collectSprite) {
    candy->collectSprite->removeFromParent();
    sprite->addChild(candy->collectSprite.get());
  }
  candy->sprite = sprite;
  Utility::fill_Matrix = false;
  eng::Vec2 home = sprite->position();
  sprite->runAction(eng::Sequence::create(
      {eng::Spawn::create({eng::MoveTo::create(kFlightTime, eng::director().visibleCentre()),
                           eng::RotateBy::create(kFlightTime, 720), eng::ScaleTo::create(kFlightTime, 1.5f)}),
       eng::Spawn::create({eng::DelayTime::create(kFlightTime), eng::RotateBy::create(kFlightTime, 720)}),
       eng::Spawn::create({eng::MoveTo::create(kFlightTime, home), eng::RotateBy::create(kFlightTime, 720),
                           eng::ScaleTo::create(kFlightTime, 0.85f),
                           eng::ScaleTo::create(kFlightTime, 1.0f)}),
       eng::CallFunc::create([sprite] { sprite->setLocalZOrder(kRestingZ); }),
       eng::CallFunc::create([] { GameScene::hintCheck = true; })}));
}

}  // namespace

HintCandy* GameScene::hints() {
  if (hintPair) hintPair->release();
  hintPair = nullptr;
  // A pair on plain tiles first; only a board without one hints a pair that touches a layer.
  for (bool plainOnly : {true, false}) {
    // Pairs (i, j)-(i + 1, j) and (j, i)-(j, i + 1): the board is square.
    static_assert(NO_OF_ROW == NO_OF_COLUMN);
    for (int i = 0; i + 1 < NO_OF_ROW; ++i) {
      for (int j = 0; j < NO_OF_ROW; ++j) {
        std::pair<Candy*, Candy*> pairs[] = {{GameScene::candyAt(i, j), GameScene::candyAt(i + 1, j)},
                                             {GameScene::candyAt(j, i), GameScene::candyAt(j, i + 1)}};
        bool found = false;
        for (auto [a, b] : pairs) {
          if (!a || !b || !isMove(*this, a, b, plainOnly)) continue;
          // A later find replaces an earlier one.
          if (hintPair) hintPair->release();
          hintPair = new HintCandy(a, b);
          found = true;
          break;
        }
        if (found) break;
      }
    }
    if (hintPair) break;
  }
  return hintPair;
}

void GameScene::hint_or_shuffle() {
  eng::Action* wait = nullptr;
  if (hintPair) {
    eng::Ref<HintCandy> pair = hintPair;
    wait = eng::Sequence::create({eng::DelayTime::create(kHintDelay), eng::CallFunc::create([pair] {
                                    rock(pair->first, 60, kFirstHintTag);
                                    rock(pair->second, -60, kSecondHintTag);
                                  })});
  } else {
    wait = eng::Sequence::create(
        {eng::DelayTime::create(kShuffleDelay), eng::CallFunc::create([this] { shuffle(true); })});
  }
  // Tagged as the hint: it never holds the board, and a touch calls it off.
  wait->setTag(kFirstHintTag);
  gamePlayLayer->runAction(wait);
}

void GameScene::shuffle(bool showPicture) {
  if (showPicture) showNoMoreMatches(effectsLayer);
  std::vector<Candy*> free;
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col)
      if (takesPart(row, col)) free.push_back(GameScene::candyAt(row, col));

  std::vector<int> types;
  for (Candy* candy : free) types.push_back(candy->type);
  const std::vector<int> original = types;
  bool hasMove = false;
  for (int tries = 0; tries < kMaxShuffles && !hasMove; ++tries) {
    eng::Random::shuffle(types.begin(), types.end());
    for (size_t n = 0; n < free.size(); ++n) free[n]->type = types[n];
    hasMove = hints() != nullptr;
  }
  // No order of these colours makes a move: new colours in their old cells may; objects stay what
  // they are.
  if (!hasMove)
    for (size_t n = 0; n < free.size(); ++n) free[n]->type = original[n];
  for (int tries = 0; tries < kMaxRecolours && !hasMove && hasColour(free); ++tries) {
    for (Candy* candy : free)
      if (isCandyColour(candy->type)) candy->type = eng::Random::uniformInt(1, kCandyColours);
    hasMove = hints() != nullptr;
  }
  if (!hasMove) {
    for (size_t n = 0; n < free.size(); ++n) free[n]->type = original[n];
    eng::log("shuffle: no move can be made with the %zu free pieces; the level is lost", free.size());
    ResultFailPanel();
    return;
  }

  for (Candy* candy : free)
    if (candy->sprite) flyToCell(candy);
}
