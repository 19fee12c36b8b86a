#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Animation.h"
#include "engine/RefCounted.h"
#include "engine/SpriteFrameCache.h"

namespace eng {

/// Named frame animations, filled from animation files (schema in res/FORMATS.md).
class AnimationCache {
 public:
  /// Loads every animation of the file; frames come from the sprite-frame cache. An animation
  /// with a missing frame is skipped (logged). False when the file cannot be read.
  bool addFile(const std::string& plistFile);
  void add(const std::string& name, Animation* animation) {
    animations_[name] = animation;
    stamp_ = nextCacheStamp();
  }
  /// The animation of that name, or null.
  Animation* animation(std::string_view name) const;
  size_t size() const { return animations_.size(); }
  void clear() {
    animations_.clear();
    stamp_ = nextCacheStamp();
  }
  /// See SpriteFrameCache::stamp.
  uint64_t stamp() const { return stamp_; }

 private:
  std::unordered_map<std::string, Ref<Animation>, NameHash, std::equal_to<>> animations_;
  uint64_t stamp_ = nextCacheStamp();
};

}  // namespace eng
