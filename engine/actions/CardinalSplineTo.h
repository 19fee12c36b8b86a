#pragma once
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace eng {

/// Moves the target along a smooth curve through the given points, first to last, spending
/// equal time between neighbours. The curve starts on the first point (not where the target
/// is) and ends exactly on the last. Tension 0 gives the Catmull-Rom curve; 1 gives straight
/// lines with stops at the points.
class CardinalSplineTo : public FiniteAction {
 public:
  /// Null (and logged) when there are no points.
  static CardinalSplineTo* create(double duration, std::vector<Vec2> points, float tension);
  void update(float t) override;
  CardinalSplineTo* clone() const override;
  /// The point on the curve at normalised time t.
  Vec2 pointAt(float t) const;

 private:
  CardinalSplineTo(double duration, std::vector<Vec2> points, float tension)
      : FiniteAction(duration), points_(std::move(points)), tension_(tension) {
    setSets(property::kPosition);
  }
  std::vector<Vec2> points_;
  float tension_;
};

}  // namespace eng
