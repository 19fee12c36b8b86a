#pragma once
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Types.h"

class Candy;

/// Board geometry and the match search with the flags the removal step reads.
class Utility : public eng::RefCounted {
 public:
  ~Utility() override;

  /// Screen centre of a cell, for any row and column (spawn rows and border corners too).
  static eng::Vec2 get_X_and_Y(int row, int column);
  /// Sorts every line on the visible board into the match lists of CandyChain.
  static void detectHorz_VertMatches();

  // Every candy of every line of the last search: vertical lines first, then horizontal.
  static std::vector<Candy*> all_CandyMatches;
  // Lets the removal step start gravity; gravity clears it.
  static bool fill_Matrix;

  std::vector<Candy*> horizontalMatches;
  std::vector<Candy*> verticalMatches;
};
