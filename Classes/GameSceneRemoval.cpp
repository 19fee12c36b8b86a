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
  int kind;
  bool bomb;  // the special is a colour bomb, whatever the line's colour
};

bool onSwappedCell(int row, int col) {
  return (row == GameScene::swapToRow && col == GameScene::swapToCol) ||
         (row == GameScene::swapFromRow && col == GameScene::swapFromCol);
}

}  // namespace

void GameScene::removeMatchedCandy() {
  const SpecialLine specialLines[] = {
      {CandyChain::ColorBombList, colorBombPrefix, 4, true},
      {CandyChain::T_LCandyList, tandlPrefix, 3, false},
      {CandyChain::row_Eliminator, columnPrefix, 2, false},
      {CandyChain::column_Eliminator, rowPrefix, 1, false},
  };
  for (const SpecialLine& line : specialLines) {
    // Effects may change the board under the walk; the chains are taken as they stand now.
    const std::vector<CandyChain::Group> chains = line.chains;
    const bool shape = line.kind == 3;
    for (const CandyChain::Group& chain : chains) {
      for (size_t i = 0; i < chain.size(); ++i) {
        Candy* c = chain[i];
        const int row = c->row, col = c->column;
        const int colour = line.bomb ? kColourBombType : c->type;
        if (c->specialType) _handleSpecialCandy(c->specialType, row, col);
        if (shape) {
          auto& positions = CandyChain::specialCandyPositions;
          for (auto it = positions.begin(); it != positions.end(); ++it) {
            if (!(*it)->isCandyEqual(*c)) continue;
            generateSpecialCandy(c, line.prefix, line.kind, colour);
            positions.erase(it);
            break;
          }
        } else if ((isSwapped && onSwappedCell(row, col)) || (!isSwapped && i == 0)) {
          // After a swap the special stands where the player moved; in a cascade at the line's start.
          generateSpecialCandy(c, line.prefix, line.kind, colour);
          continue;
        }
        if (!c->specialType && c->sprite) checkRemovingCandy(c);
      }
    }
  }

  for (const auto* plain : {&CandyChain::candyhorizonatallist, &CandyChain::candyverticalList}) {
    const std::vector<CandyChain::Group> chains = *plain;
    for (const CandyChain::Group& chain : chains) {
      for (Candy* c : chain) {
        if (c->specialType)
          _handleSpecialCandy(c->specialType, c->row, c->column);
        else if (c->sprite)
          checkRemovingCandy(c);
      }
    }
  }

  isSwapped = false;
  if (Utility::fill_Matrix) {
    objectFilling(gamePlayLayer);
    Utility::fill_Matrix = false;
  }
}
