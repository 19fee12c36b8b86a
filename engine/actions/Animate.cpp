/*
 * Picks a sprite's picture from the normalised time. start remembers the sprite and the frame it
 * was showing, update turns the time into a frame index, and stop lets both go. Without a sprite,
 * update and stop leave the picture alone.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
  if (!animation) {
    log("Animate: missing animation");
    return nullptr;
  }
  return autoreleased(new Animate(animation));
}

void Animate::start(Node* target) {
  FiniteAction::start(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  if (!sprite_) log("Animate: target is not a sprite");
  original_ = sprite_ ? sprite_->spriteFrame() : nullptr;
}

void Animate::stop() {
  // Runs before sprite_ and original_ are cleared, since show needs both.
  if (sprite_ && !isDone() && animation_->restoreOriginalFrame()) show(original_.get());
  sprite_ = nullptr;
  original_ = nullptr;
  FiniteAction::stop();
}

void Animate::show(SpriteFrame* frame) {
  // Updates in a row often fall on the same frame; setting it again is skipped.
  if (sprite_->spriteFrame() != frame) sprite_->setSpriteFrame(frame);
}

void Animate::update(float t) {
  if (!sprite_) return;
  const auto& frames = animation_->frames();
  const size_t total = frames.size() * animation_->loops();
  // A total of 0 (no frames or no loops) has to leave here: below, total - 1 would wrap and the
  // modulo could divide by zero.
  if (t >= 1 || total == 0) {
    if (animation_->restoreOriginalFrame()) {
      show(original_.get());
    } else if (!frames.empty()) {
      show(frames.back().get());
    }
    return;
  }
  // Frame k shows from k/total of the way; easing can send t back, so count from t each time.
  double at = std::floor(std::fmax(0.0f, t) * static_cast<double>(total));
  // With 4 frames and 2 loops, total is 8: t = 0.7 gives 5.6, so k = 5, the second frame of the
  // second loop.
  size_t k = std::min(static_cast<size_t>(at), total - 1);
  show(frames[k % frames.size()].get());
}

Animate* Animate::clone() const { return create(animation_.get()); }

}  // namespace eng
