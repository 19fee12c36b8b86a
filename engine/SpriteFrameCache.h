#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/RefCounted.h"
#include "engine/SpriteFrame.h"

namespace eng {

/// A number no other state of any name cache has had: it changes with every addition,
/// replacement or clearing, so that a pointer taken while it stays the same is still held.
inline uint64_t nextCacheStamp() {
  static uint64_t last = 0;
  return ++last;
}

/// Lets the name caches be asked with a literal or a view, without building a string per ask.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// Named frames, filled from sprite-sheet files (schema in res/FORMATS.md).
class SpriteFrameCache {
 public:
  /// Loads a sheet and its page picture; false (logged) when either is missing or malformed.
  bool addSheet(const std::string& plistFile);
  void addFrame(const std::string& name, SpriteFrame* frame);
  /// The frame of that name, or null.
  SpriteFrame* frame(std::string_view name) const;
  size_t size() const { return frames_.size(); }
  void clear() {
    frames_.clear();
    stamp_ = nextCacheStamp();
  }
  uint64_t stamp() const { return stamp_; }

 private:
  std::unordered_map<std::string, Ref<SpriteFrame>, NameHash, std::equal_to<>> frames_;
  uint64_t stamp_ = nextCacheStamp();
};

}  // namespace eng
