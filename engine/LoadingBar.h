#pragma once
#include <string>

#include "engine/Sprite.h"

namespace eng {

/// A picture shown up to a percentage of its width, filling from the left or the right.
class LoadingBar : public Node {
 public:
  enum class Direction { FromLeft, FromRight };
  /// Null (logged) when the picture cannot be loaded.
  static LoadingBar* create(const std::string& textureFile, float percent = 0);
  bool init(const std::string& textureFile, float percent);

  /// Clamped to 0..100.
  void setPercent(float percent);
  float percent() const { return percent_; }
  void setDirection(Direction d) { direction_ = d; }
  Direction direction() const { return direction_; }

  void draw(Renderer& renderer, const Affine& transform, float opacity) override;

 private:
  Ref<SpriteFrame> frame_;
  float percent_ = 0;
  Direction direction_ = Direction::FromLeft;
};

}  // namespace eng
