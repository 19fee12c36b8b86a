#pragma once
#include <array>
#include <vector>

#include "GameConstants.h"

class Candy;

/// The match lists of the last search and the player's stars and best scores per level.
class CandyChain {
 public:
  using Group = std::vector<Candy*>;

  static std::vector<Group> candyhorizonatallist;
  static std::vector<Group> candyverticalList;
  static std::vector<Group> row_Eliminator;
  static std::vector<Group> column_Eliminator;
  static std::vector<Group> ColorBombList;
  static std::vector<Group> T_LCandyList;
  static std::vector<Candy*> specialCandyPositions;
  /// The six line lists above, for those that clear or test them all.
  static std::array<std::vector<Group>*, 6> lineLists();

  // Indexed by level number - 1.
  static int no_of_stars[kLevelCount];
  static int bestScores[kLevelCount];
};
