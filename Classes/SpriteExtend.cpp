/*
 * Derives a sprite's turn from the line between it and a point.
 */
#include "SpriteExtend.h"

#include <cmath>

SpriteExtend* SpriteExtend::create() { return eng::createAutoreleased<SpriteExtend>(); }

SpriteExtend::~SpriteExtend() = default;

float SpriteExtend::rotateNodeToPoint(eng::Vec2 point) {
  eng::Vec2 d = position() - point;
  // A point 10 straight above gives d = (0, -10), so -90, returned as 90.
  float angle = std::atan2(d.y, d.x) * 57.29578f;
  rotationAngle = -angle;
  return rotationAngle;
}
