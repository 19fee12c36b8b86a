#pragma once
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace eng {

/// A node that draws one texture rectangle (a whole picture or a sprite-sheet frame),
/// tinted by its colour and opacity, with its own blend function.
class Sprite : public Node {
 public:
  /// An empty sprite: no texture, nothing drawn until it gets a frame.
  static Sprite* create();
  /// From a picture file found through the search paths; null when it cannot be loaded.
  static Sprite* createWithFile(const std::string& file);
  /// From a frame of the sprite-frame cache; null when there is no such frame.
  static Sprite* createWithFrameName(std::string_view frameName);
  static Sprite* createWithFrame(SpriteFrame* frame);

  bool init() override { return true; }
  bool initWithFile(const std::string& file);
  bool initWithFrameName(std::string_view frameName);
  bool initWithFrame(SpriteFrame* frame);

  /// Shows another frame; the content size follows the frame, the anchor stays.
  void setSpriteFrame(SpriteFrame* frame);
  /// Looks the frame up in the cache; false (and logged) when it is missing.
  bool setSpriteFrame(std::string_view frameName);
  SpriteFrame* spriteFrame() const { return frame().get(); }
  Texture* texture() const { return frame() ? frame()->texture() : nullptr; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }
  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }

  void draw(Renderer& renderer, const Affine& transform, float opacity) override;
  /// The quad this sprite would draw under `transform`; false when it has no frame.
  bool makeQuad(const Affine& transform, float opacity, struct Quad& out) const;

 private:
  // The frame is action-driven too (Animate sets it): read and set only through these.
  const Ref<SpriteFrame>& frame() const {
    actionsUpToDate();
    return frame_;
  }
  Ref<SpriteFrame>& frameForChange() {
    actionsUpToDate();
    return frame_;
  }
  Ref<SpriteFrame> frame_;
  BlendFunc blend_ = BlendFunc::normal();
  bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
