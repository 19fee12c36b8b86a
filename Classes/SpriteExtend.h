#pragma once
#include "engine/Sprite.h"

/// A sprite that can turn towards a point (the colour bomb's beam).
class SpriteExtend : public eng::Sprite {
 public:
  /// An empty sprite; an animation gives it frames later.
  static SpriteExtend* create();
  ~SpriteExtend() override;

  /// Degrees that turn the sprite, anchored at (1, 0.5), to reach from its position to `point`;
  /// also kept in rotationAngle. Does not rotate the sprite.
  float rotateNodeToPoint(eng::Vec2 point);

  float rotationAngle = 0;
};
