/*
 * Places the target on a smooth curve worked out from t alone, with nothing kept between updates.
 * pointAt finds the segment t falls in and blends its two end points with a tangent at each.
 */
#include "engine/actions/CardinalSplineTo.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

CardinalSplineTo* CardinalSplineTo::create(double duration, std::vector<Vec2> points, float tension) {
  if (points.empty()) {
    log("CardinalSplineTo: no points");
    return nullptr;
  }
  return autoreleased(new CardinalSplineTo(duration, std::move(points), tension));
}

Vec2 CardinalSplineTo::pointAt(float t) const {
  // Needs at least one point, which create ensures; with none the subtraction would wrap.
  const size_t segments = points_.size() - 1;
  if (segments == 0 || t >= 1) return points_.back();
  if (t <= 0) return points_.front();
  float along = t * static_cast<float>(segments);
  // With 5 points there are 4 segments: t = 0.6 gives along = 2.4, so i = 2 and u = 0.4, between
  // points_[2] and points_[3].
  size_t i = std::min(static_cast<size_t>(along), segments - 1);
  float u = along - static_cast<float>(i);
  // Ends borrow their own point as the missing neighbour, so the curve starts and stops there.
  Vec2 p0 = points_[i == 0 ? 0 : i - 1];
  Vec2 p1 = points_[i];
  Vec2 p2 = points_[i + 1];
  Vec2 p3 = points_[std::min(i + 2, segments)];
  // Tension 0 gives s = 0.5; tension 1 gives 0, so both tangents vanish.
  float s = (1 - tension_) / 2;
  Vec2 m1 = (p2 - p0) * s;
  Vec2 m2 = (p3 - p1) * s;
  float u2 = u * u, u3 = u2 * u;
  // At u = 0 only p1 has weight, at u = 1 only p2. Neighbouring segments use the same tangent at
  // their shared point, so the curve has no kink there.
  return p1 * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + p2 * (-2 * u3 + 3 * u2) + m2 * (u3 - u2);
}

void CardinalSplineTo::update(float t) { target_->setPosition(pointAt(t)); }

CardinalSplineTo* CardinalSplineTo::clone() const { return create(duration_, points_, tension_); }

}  // namespace eng
