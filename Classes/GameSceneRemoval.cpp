// The removal step: one candy of each long line or shape becomes a special, specials caught in a
// line go off, every other candy of the lines takes a hit.
#include <algorithm>
#include <string>
#include <vector>

#include "Candy.h"
#include "CandyChain.h"
#include "GameScene.h"
#include "Utility.h"

namespace {

// A line that leaves a special, with the picture prefix and kind it leaves.
struct SpecialLine {
  const std::vector<CandyChain::Group>& chains;
  const char* prefix;
  SpecialKind kind;
  bool bomb;  // the special is a colour bomb, whatever the line's colour
};

bool onSwappedCell(int row, int col) {
  return (row == GameScene::swapToRow && col == GameScene::swapToCol) ||
         (row == GameScene::swapFromRow && col == GameScene::swapFromCol);
}

// The crossing candy of a shape; its entry is used up, so a second shape through it makes none.
bool takeShapeCentre(Candy& candy) {
  auto& positions = CandyChain::specialCandyPositions;
  for (auto it = positions.begin(); it != positions.end(); ++it) {
    if (!(*it)->isCandyEqual(candy)) continue;
    positions.erase(it);
    return true;
  }
  return false;
}

}  // namespace

void GameScene::removeMatchedCandy() {
  const ScoreBatch batch(*this);
  const SpecialLine specialLines[] = {
      {CandyChain::ColorBombList, colorBombPrefix, SpecialKind::ColourBomb, true},
      {CandyChain::T_LCandyList, tandlPrefix, SpecialKind::TLBlast, false},
      {CandyChain::row_Eliminator, columnPrefix, SpecialKind::ColumnEliminator, false},
      {CandyChain::column_Eliminator, rowPrefix, SpecialKind::RowEliminator, false},
  };
  // A special earned in this step stays on the board: neither a crossing line nor a special
  // its own line sets off may fire or remove it.
  madeThisStep_.clear();
  auto fireOrHit = [this](Candy* c) {
    if (madeThisStep(c)) return;
    if (c->specialType != SpecialKind::None)
      _handleSpecialCandy(c->specialType, c->row, c->column);
    else if (c->sprite)
      checkRemovingCandy(c);
  };

  for (const SpecialLine& line : specialLines) {
    if (line.chains.empty()) continue;
    // Effects may change the board under the walk; the chains are taken as they stand now.
    const std::vector<CandyChain::Group> chains = line.chains;
    const bool shape = line.kind == SpecialKind::TLBlast;
    for (const CandyChain::Group& chain : chains) {
      // After a swap the special stands where the player moved; in a cascade at the line's start.
      Candy* chosen = nullptr;
      for (size_t i = 0; i < chain.size() && !chosen; ++i) {
        Candy* c = chain[i];
        if (madeThisStep(c)) continue;
        if (shape ? takeShapeCentre(*c)
                  : (isSwapped && onSwappedCell(c->row, c->column)) || (!isSwapped && i == 0))
          chosen = c;
      }
      // The special is made before the rest of its line goes, so that a special the line holds
      // goes off around it. One standing on the chosen cell goes off and leaves the new one there.
      if (chosen) {
        const int colour = line.bomb ? kColourBombType : chosen->type;
        if (generateSpecialCandy(chosen, line.prefix, line.kind, colour))
          madeThisStep_.push_back(chosen);
        else if (shape || chosen->specialType != SpecialKind::None)
          // A locked crossing candy takes its hit like the rest; a locked special still fires.
          fireOrHit(chosen);
      }
      for (Candy* c : chain)
        if (c != chosen) fireOrHit(c);
    }
  }

  for (const auto* plain : {&CandyChain::candyhorizonatallist, &CandyChain::candyverticalList}) {
    if (plain->empty()) continue;
    const std::vector<CandyChain::Group> chains = *plain;
    for (const CandyChain::Group& chain : chains)
      for (Candy* c : chain) fireOrHit(c);
  }
  madeThisStep_.clear();

  isSwapped = false;
  if (Utility::fill_Matrix) {
    objectFilling(gamePlayLayer);
    Utility::fill_Matrix = false;
  }
}

bool GameScene::madeThisStep(const Candy* candy) const {
  return std::find(madeThisStep_.begin(), madeThisStep_.end(), candy) != madeThisStep_.end();
}
