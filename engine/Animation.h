#pragma once
#include <vector>

#include "engine/RefCounted.h"
#include "engine/SpriteFrame.h"

namespace eng {

/// A named frame animation's data: the frames in order, how long each shows and how many
/// times the whole runs. The Animate action plays it; many sprites can share one.
class Animation : public RefCounted {
 public:
  /// Null (and logged) when there are no frames or one of them is missing.
  static Animation* create(std::vector<SpriteFrame*> frames, float delay, unsigned loops = 1);

  const std::vector<Ref<SpriteFrame>>& frames() const { return frames_; }
  /// Seconds each frame shows.
  float delay() const { return delay_; }
  unsigned loops() const { return loops_; }
  /// Seconds for every frame of every loop.
  double duration() const { return static_cast<double>(delay_) * frames_.size() * loops_; }
  /// When set, the sprite shows the frame it had before once the animation ends.
  bool restoreOriginalFrame() const { return restore_; }
  void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

 private:
  Animation() = default;
  std::vector<Ref<SpriteFrame>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

}  // namespace eng
