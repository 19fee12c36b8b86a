#pragma once
#include <string>
#include <unordered_map>

#include "engine/RefCounted.h"
#include "engine/SpriteFrame.h"

namespace eng {

/// Named frames, filled from sprite-sheet files (schema in res/FORMATS.md).
class SpriteFrameCache {
 public:
  /// Loads a sheet and its page picture; false (logged) when either is missing or malformed.
  bool addSheet(const std::string& plistFile);
  void addFrame(const std::string& name, SpriteFrame* frame);
  /// The frame of that name, or null.
  SpriteFrame* frame(const std::string& name) const;
  size_t size() const { return frames_.size(); }
  void clear() { frames_.clear(); }

 private:
  std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
};

}  // namespace eng
