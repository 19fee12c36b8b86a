/*
 * Turns a caller's frame list into one autoreleased object that holds a reference to each frame.
 */
#include "engine/Animation.h"

#include "engine/Log.h"

namespace eng {

Animation* Animation::create(std::vector<SpriteFrame*> frames, float delay, unsigned loops) {
  if (frames.empty()) {
    log("Animation: no frames");
    return nullptr;
  }
  auto* animation = new Animation();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i]) {
      log("Animation: missing frame at position %zu", i);
      // Deleting it also releases the frames already taken.
      delete animation;
      return nullptr;
    }
    animation->frames_.emplace_back(frames[i]);
  }
  // A negative delay counts as 0.
  animation->delay_ = delay < 0 ? 0 : delay;
  animation->loops_ = loops;
  animation->autorelease();
  return animation;
}

}  // namespace eng
