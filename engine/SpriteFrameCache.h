#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/RefCounted.h"
#include "engine/SpriteFrame.h"

namespace eng {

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
  void clear() { frames_.clear(); }

 private:
  std::unordered_map<std::string, Ref<SpriteFrame>, NameHash, std::equal_to<>> frames_;
};

}  // namespace eng
