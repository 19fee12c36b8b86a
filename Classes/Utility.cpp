#include "Utility.h"

#include "GameConstants.h"
#include "LevelReadFromJson.h"
#include "ScreenFit.h"
#include "engine/Director.h"

std::vector<Candy*> Utility::all_CandyMatches;
bool Utility::fill_Matrix = false;

// A copy carries the two lists only; its reference count starts afresh.
Utility::Utility(const Utility& other)
    : eng::RefCounted(), horizontalMatches(other.horizontalMatches), verticalMatches(other.verticalMatches) {}

Utility::~Utility() = default;

eng::Vec2 Utility::get_X_and_Y(int row, int column) {
  eng::Director& d = eng::director();
  eng::Vec2 o = d.visibleOrigin();
  eng::Size s = d.visibleSize();
  const float board = NO_OF_COLUMN * kCellSize;
  const float half = kCellSize / 2;
  float x = o.x + (s.width - board) / 2 + column * kCellSize + half +
            LevelReadFromJson::drawing_Gap * kCellSize / 2;
  // The board keeps its place on the design area: a taller screen adds as much below it as
  // above.
  const float layout = ScreenFit::kLayoutHeight;
  float y = o.y + (s.height - layout) / 2 + (layout - board) * 0.4f + row * kCellSize + half;
  return {x, y};
}
