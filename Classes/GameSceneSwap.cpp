// A player's swap: refusals, the line test, swap-back, and the special swaps.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Candy.h"
#include "CommonActions.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Director.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Delay.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

namespace {

constexpr double kComboDelay = 0.15;
constexpr double kSendBackTime = 0.2;

// A visible cell with a picture that neither a stone nor a lock holds.
bool movable(int k) {
  const Candy* candy = GameScene::candy_List[k];
  const Tiles* tile = GameScene::tile_Array[k];
  return candy && candy->sprite && GameScene::stones[k] <= 0 && tile && tile->value >= 0;
}

// Of two movable pieces, a colour bomb may not go with an object.
bool pairMayMove(const Candy* a, const Candy* b) {
  bool bomb = a->type == kColourBombType || b->type == kColourBombType;
  return !(bomb && (isObjectType(a->type) || isObjectType(b->type)));
}

// The combination target of two special kinds; none for a pair that counts none.
std::optional<TargetKind> comboTarget(SpecialKind kindA, SpecialKind kindB) {
  using S = SpecialKind;
  using T = TargetKind;
  const S low = std::min(kindA, kindB), high = std::max(kindA, kindB);
  if (isStriped(low) && isStriped(high)) return T::StripePair;
  if (isStriped(low)) {
    if (high == S::TLBlast) return T::TLAndStripe;
    if (high == S::ColourBomb) return T::BombAndStripe;
    return std::nullopt;
  }
  if (low == S::TLBlast) {
    if (high == S::TLBlast) return T::TLPair;
    if (high == S::ColourBomb) return T::BombAndTL;
    return std::nullopt;
  }
  if (low == S::ColourBomb && high == S::ColourBomb) return T::BombPair;
  return std::nullopt;
}

void reportCombo(GameScene* board, std::optional<TargetKind> kind) {
  if (kind) board->setTargetCandylabel(*kind, GameScene::swapToRow, GameScene::swapToCol);
}

// The candies have changed places by now: the touched one stands at swapFrom.
void colourBombCallback(GameScene* board) {
  Candy* to = GameScene::candyAt(GameScene::swapToRow, GameScene::swapToCol);
  Candy* from = GameScene::candyAt(GameScene::swapFromRow, GameScene::swapFromCol);
  std::optional<TargetKind> kind = comboTarget(to->specialType, from->specialType);
  if (kind == TargetKind::BombAndStripe || kind == TargetKind::BombAndTL || kind == TargetKind::BombPair)
    reportCombo(board, kind);
  if (to->type == kColourBombType) {
    board->colorBombColor = from->type;
    board->_colorEliminatorAction(GameScene::swapToRow, GameScene::swapToCol, board->colorBombColor,
                                  from->specialType);
  } else {
    board->colorBombColor = to->type;
    board->_colorEliminatorAction(GameScene::swapFromRow, GameScene::swapFromCol, board->colorBombColor,
                                  to->specialType);
  }
}

// One row through the touched cell and one column through the neighbour, whichever way the
// stripes lie and the finger went: the pair is used up by the combination first, so neither walk
// can set the two off again.
void stripedPairCallback(GameScene* board) {
  reportCombo(board, TargetKind::StripePair);
  board->checkRemovingCandy(GameScene::candyAt(GameScene::swapToRow, GameScene::swapToCol));
  board->checkRemovingCandy(GameScene::candyAt(GameScene::swapFromRow, GameScene::swapFromCol));
  playGameEffect("res/sound/srowcol.wav");
  board->_rowEliminatorAction(GameScene::swapToRow, GameScene::swapToCol, false);
  board->_columnEliminatorAction(GameScene::swapFromRow, GameScene::swapFromCol, false);
  Utility::fill_Matrix = true;
}

// A piece drawn into the gathering, as it stood before.
struct Gathered {
  int row, col;
  eng::Ref<MySprite> sprite;
  float scale;
  int z;
};

// What the blast leaves of the gathering (a stone too strong for it, a lock that held) goes
// back to its own cell at its own scale: nothing else would ever move it there.
void sendBack(const std::vector<Gathered>& gathered) {
  for (const Gathered& g : gathered) {
    if (GameScene::candyAt(g.row, g.col)->sprite.get() != g.sprite.get()) continue;
    g.sprite->stopAllActions();
    g.sprite->setLocalZOrder(g.z);
    g.sprite->runAction(
        eng::Spawn::create({eng::MoveTo::create(kSendBackTime, Utility::get_X_and_Y(g.row, g.col)),
                            eng::ScaleTo::create(kSendBackTime, g.scale)}));
  }
}

// Three rows and three columns through the square around the touched cell, once the neighbours
// have gathered at its centre.
void tlWithStripe(GameScene* board) {
  int centreRow = GameScene::swapToRow, centreCol = GameScene::swapToCol;
  std::vector<std::pair<int, int>> square;
  for (int r = centreRow - 1; r <= centreRow + 1; ++r)
    for (int c = centreCol - 1; c <= centreCol + 1; ++c)
      if (onVisibleBoard(r, c)) square.emplace_back(r, c);

  Candy* centre = GameScene::candyAt(centreRow, centreCol);
  auto gathered = std::make_shared<std::vector<Gathered>>();
  gathered->push_back(
      {centreRow, centreCol, centre->sprite, centre->sprite->scaleX(), centre->sprite->localZOrder()});
  for (auto [r, c] : square) {
    Candy* neighbour = GameScene::candyAt(r, c);
    if (!neighbour->sprite || isObjectType(neighbour->type) || neighbour->isCandyEqual(*centre)) continue;
    gathered->push_back(
        {r, c, neighbour->sprite, neighbour->sprite->scaleX(), neighbour->sprite->localZOrder()});
  }

  // Every gathered neighbour ends with the blast; it must go off once, not once per neighbour.
  auto fired = std::make_shared<bool>(false);
  auto blast = [board, square, fired, gathered] {
    if (*fired) return;
    *fired = true;
    for (auto [r, c] : square) {
      board->_rowEliminatorAction(r, c);
      board->_columnEliminatorAction(r, c);
    }
    sendBack(*gathered);
    Utility::fill_Matrix = true;
  };

  eng::Vec2 middle = Utility::get_X_and_Y(centreRow, centreCol);
  centre->sprite->setLocalZOrder(200);
  centre->sprite->runAction(eng::ScaleTo::create(0.9, 2.0f));
  for (size_t i = 1; i < gathered->size(); ++i)
    (*gathered)[i].sprite->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(0.8, middle), eng::ScaleTo::create(0.65, 0.3f)}),
         eng::CallFunc::create(blast)}));
}

void tlComboCallback(GameScene* board) {
  SpecialKind kindTo = GameScene::candyAt(GameScene::swapToRow, GameScene::swapToCol)->specialType;
  SpecialKind kindFrom = GameScene::candyAt(GameScene::swapFromRow, GameScene::swapFromCol)->specialType;
  std::optional<TargetKind> kind = comboTarget(kindTo, kindFrom);
  if (kind == TargetKind::TLAndStripe || kind == TargetKind::TLPair) reportCombo(board, kind);
  if (kindTo == SpecialKind::TLBlast && kindFrom == SpecialKind::TLBlast) {
    board->_TLEliminatorAnimation(GameScene::swapToRow, GameScene::swapToCol, 3, 2);
    board->_TLEliminatorAnimation(GameScene::swapFromRow, GameScene::swapFromCol, 3, 2);
    Utility::fill_Matrix = true;
    return;
  }
  tlWithStripe(board);
}

}  // namespace

void GameScene::swap(int rowStep, int colStep) {
  // Only a settled board of an undecided level takes a move.
  if (!takesMoves() || !touchedRow || !touchedColumn) return;
  int tr = *touchedRow, tc = *touchedColumn;
  int nr = tr + rowStep, nc = tc + colStep;
  if (!swapAllowed(tr, tc, nr, nc)) return;

  Candy* touched = GameScene::candyAt(tr, tc);
  Candy* neighbour = GameScene::candyAt(nr, nc);
  bool bomb = touched->type == kColourBombType || neighbour->type == kColourBombType;

  swapToRow = tr;
  swapToCol = tc;
  swapFromRow = nr;
  swapFromCol = nc;
  swapCallback = eng::CallFunc::create([] {
    CommonActions::animateSprite(GameScene::candyAt(swapToRow, swapToCol),
                                 GameScene::candyAt(swapFromRow, swapFromCol));
  });

  auto combo = [this](void (*effect)(GameScene*)) {
    movesNbomb();
    gamePlayLayer->runAction(
        eng::Sequence::create({swapCallback.get(), eng::DelayTime::create(kComboDelay),
                               eng::CallFunc::create([this, effect] { effect(this); })}));
  };
  if (bomb) {
    combo(colourBombCallback);
  } else if (touched->specialType != SpecialKind::None && neighbour->specialType != SpecialKind::None) {
    bool tl = touched->specialType == SpecialKind::TLBlast || neighbour->specialType == SpecialKind::TLBlast;
    combo(tl ? tlComboCallback : stripedPairCallback);
  } else if (isMakeChain(tr, tc, nr, nc)) {
    isSwapped = true;
    movesNbomb();
    CommonActions::animateSprite(touched, neighbour);
  } else {
    playGameEffect("res/sound/no_match.wav");
    CommonActions::reverseAnimate(touched, neighbour);
  }
}

bool GameScene::swapAllowed(int row1, int col1, int row2, int col2) {
  if (!onVisibleBoard(row1, col1) || !onVisibleBoard(row2, col2)) return false;
  const int k1 = cellIndex(row1, col1), k2 = cellIndex(row2, col2);
  return movable(k1) && movable(k2) && pairMayMove(candy_List[k1], candy_List[k2]);
}

uint64_t GameScene::movableCells() {
  uint64_t cells = 0;
  for (int k = 0; k < kVisibleCells; ++k) cells |= uint64_t(movable(k)) << k;
  return cells;
}

bool GameScene::swapAllowedIn(uint64_t movableCells, int row1, int col1, int row2, int col2) {
  const int k1 = cellIndex(row1, col1), k2 = cellIndex(row2, col2);
  if (!((movableCells >> k1) & (movableCells >> k2) & 1)) return false;
  return pairMayMove(candy_List[k1], candy_List[k2]);
}

bool GameScene::isMakeChain(int row1, int col1, int row2, int col2) {
  swapCandyForChainDetection(row1, col1, row2, col2, false);
  bool found = false;
  for (int row = 0; row < NO_OF_ROW; ++row) {
    // Once a line is known, later rows only look at their first cell.
    int columns = found ? 1 : NO_OF_COLUMN;
    for (int col = 0; col < columns; ++col) {
      int type = GameScene::candyAt(row, col)->type;
      if (Utility::has_ChainatColumnRow(row, col, type)) {
        found = true;
        colorBombColor = type;
        break;
      }
    }
  }
  swapCandyForChainDetection(row1, col1, row2, col2, false);
  return found;
}

void GameScene::swapCandyForChainDetection(int row1, int col1, int row2, int col2, bool) {
  std::swap(GameScene::candyAt(row1, col1)->type, GameScene::candyAt(row2, col2)->type);
}
