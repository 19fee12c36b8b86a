// The removal step: one candy of each long line or shape becomes a special, specials caught in a
// line go off, every other candy of the lines takes a hit.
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
  // A special earned in this step stays on the board: a crossing line must neither fire nor
  // remove it.
  std::vector<Candy*> earned;
  auto fireOrHit = [this, &earned](Candy* c) {
    if (Utility::contains(earned, c)) return;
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
      for (size_t i = 0; i < chain.size(); ++i) {
        Candy* c = chain[i];
        if (Utility::contains(earned, c)) continue;
        const int row = c->row, col = c->column;
        // After a swap the special stands where the player moved; in a cascade at the line's start.
        const bool chosen =
            shape ? takeShapeCentre(*c) : (isSwapped && onSwappedCell(row, col)) || (!isSwapped && i == 0);
        if (!chosen) {
          fireOrHit(c);
          continue;
        }
        const int colour = line.bomb ? kColourBombType : c->type;
        // A special standing on the chosen cell goes off and leaves the new one in its place.
        if (generateSpecialCandy(c, line.prefix, line.kind, colour)) {
          earned.push_back(c);
        } else if (shape || c->specialType != SpecialKind::None) {
          // A locked crossing candy takes its hit like the rest; a locked special still fires.
          fireOrHit(c);
        }
      }
    }
  }

  for (const auto* plain : {&CandyChain::candyhorizonatallist, &CandyChain::candyverticalList}) {
    if (plain->empty()) continue;
    const std::vector<CandyChain::Group> chains = *plain;
    for (const CandyChain::Group& chain : chains)
      for (Candy* c : chain) fireOrHit(c);
  }

  isSwapped = false;
  if (Utility::fill_Matrix) {
    objectFilling(gamePlayLayer);
    Utility::fill_Matrix = false;
  }
}
