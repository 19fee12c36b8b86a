#pragma once
#include <algorithm>
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Types.h"

class Candy;

/// Board geometry and the match search with the flags the removal step reads.
class Utility : public eng::RefCounted {
 public:
  Utility() = default;
  Utility(const Utility& other);
  ~Utility() override;

  /// Screen centre of a cell, for any row and column (spawn rows and border corners too).
  static eng::Vec2 get_X_and_Y(int row, int column);
  /// Sorts every line on the visible board into the match lists of CandyChain; when it finds
  /// any, fill_Matrix comes 0.32 s later.
  static void detectHorz_VertMatches();
  /// Whether the visible board holds a line, as detectHorz_VertMatches would find it; changes
  /// nothing (no list, no flag, no action).
  static bool hasLine();
  /// The candies of the lines the search would find in the runs through the two visible cells,
  /// each counted once. On a board whose only lines run through them, that is every line.
  static int candiesInLinesThrough(int row1, int col1, int row2, int col2);
  /// A visible cell whose candy has a sprite.
  static bool check_valid_RowColumn_Swap(int row, int column);
  /// Whether a candy of colour `type` standing in the cell would be in a line of three or more;
  /// the cell's own content is not looked at.
  static bool has_ChainatColumnRow(int row, int column, int type);

  template <typename T>
  static bool contains(const std::vector<T>& list, T item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

  void detectHorizontalMatches();
  void detectVerticalMatches();
  void createhorizontalList(const Utility& copy);
  void createVerticalList(const Utility& copy);
  void createTLlist(Candy* crossing);

  // Every candy of every line of the last search: vertical lines first, then horizontal.
  static std::vector<Candy*> all_CandyMatches;
  // Lets the removal step start gravity; gravity clears it.
  static bool fill_Matrix;

  std::vector<Candy*> horizontalMatches;
  std::vector<Candy*> verticalMatches;
};
