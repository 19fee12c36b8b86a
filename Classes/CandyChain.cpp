/*
 * Gives the shared match lists and the per-level results their single storage. The groups hold
 * plain pointers and keep no candy alive.
 */
#include "CandyChain.h"

std::vector<CandyChain::Group> CandyChain::candyhorizonatallist;
std::vector<CandyChain::Group> CandyChain::candyverticalList;
std::vector<CandyChain::Group> CandyChain::row_Eliminator;
std::vector<CandyChain::Group> CandyChain::column_Eliminator;
std::vector<CandyChain::Group> CandyChain::ColorBombList;
std::vector<CandyChain::Group> CandyChain::T_LCandyList;
std::vector<Candy*> CandyChain::specialCandyPositions;

// Hands out pointers, so clearing through them empties the real lists. `specialCandyPositions` is
// not among them.
std::array<std::vector<CandyChain::Group>*, 6> CandyChain::lineLists() {
  return {&candyhorizonatallist, &candyverticalList, &row_Eliminator,
          &column_Eliminator,    &ColorBombList,     &T_LCandyList};
}

int CandyChain::no_of_stars[kLevelCount] = {};
int CandyChain::bestScores[kLevelCount] = {};
