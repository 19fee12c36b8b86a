#pragma once
#include <string>

#include "engine/RefCounted.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace eng {

/// A named rectangle of a texture, in pixels with the origin at the top-left corner.
class SpriteFrame : public RefCounted {
 public:
  static SpriteFrame* create(Texture* texture, Rect pixels, Vec2 anchor = {0.5f, 0.5f});
  Texture* texture() const { return texture_.get(); }
  Rect rect() const { return rect_; }
  Vec2 anchor() const { return anchor_; }

 private:
  Ref<Texture> texture_;
  Rect rect_;
  Vec2 anchor_{0.5f, 0.5f};
};

}  // namespace eng
