#pragma once
#include <string>
#include <unordered_map>

#include "engine/RefCounted.h"
#include "engine/Texture.h"

namespace eng {

/// Loaded pictures by full path; the cache holds one reference to each.
class TextureCache {
 public:
  ~TextureCache() { clear(); }
  /// The texture of a picture file found through the search paths; null (logged) when the
  /// file is missing or cannot be decoded.
  Texture* load(const std::string& file);
  /// A texture from RGBA8 pixels, not cached by name (labels own theirs).
  Texture* fromPixels(int width, int height, const uint8_t* rgba);
  /// Drops textures that nothing but the cache holds.
  void removeUnused();
  size_t size() const { return textures_.size(); }
  void clear();

 private:
  std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace eng
