#pragma once
#include "engine/Action.h"
#include "engine/Animation.h"

namespace eng {

class Sprite;

/// Plays a frame animation on a sprite, frame by frame over the animation's duration. On any
/// other kind of node it does nothing (and says so in the log).
class Animate : public FiniteAction {
 public:
  /// Null (and logged) when the animation is missing.
  static Animate* create(Animation* animation);
  void start(Node* target) override;
  /// Stopped early, a restoring animation still puts the original frame back.
  void stop() override;
  void update(float t) override;
  Animate* clone() const override;
  Animation* animation() const { return animation_.get(); }

 private:
  explicit Animate(Animation* animation) : FiniteAction(animation->duration()), animation_(animation) {
    setSets(property::kPicture);
  }
  void show(SpriteFrame* frame);

  Ref<Animation> animation_;
  Sprite* sprite_ = nullptr;
  Ref<SpriteFrame> original_;
};

}  // namespace eng
