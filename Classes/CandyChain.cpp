#include "CandyChain.h"

std::vector<CandyChain::Group> CandyChain::candyhorizonatallist;
std::vector<CandyChain::Group> CandyChain::candyverticalList;
std::vector<CandyChain::Group> CandyChain::row_Eliminator;
std::vector<CandyChain::Group> CandyChain::column_Eliminator;
std::vector<CandyChain::Group> CandyChain::ColorBombList;
std::vector<CandyChain::Group> CandyChain::T_LCandyList;
std::vector<Candy*> CandyChain::specialCandyPositions;

int CandyChain::no_of_stars[kLevelCount] = {};
int CandyChain::bestScores[kLevelCount] = {};
