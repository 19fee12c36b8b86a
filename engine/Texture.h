#pragma once
#include <cstdint>
#include <string>

#include "engine/RefCounted.h"

namespace eng {

/// A picture known to the backend. The headless backend knows only its size; a GPU backend
/// keeps its texture object in `handle`.
class Texture : public RefCounted {
 public:
  ~Texture() override;
  int width = 0;
  int height = 0;
  uint32_t handle = 0;
  std::string path;  // full path, or empty for textures made from pixels
};

/// What a backend does with pictures. Pixels are RGBA8, rows top to bottom.
class TextureFactory {
 public:
  virtual ~TextureFactory() = default;
  virtual bool loadFile(const std::string& fullPath, Texture& out) = 0;
  virtual bool loadPixels(int width, int height, const uint8_t* rgba, Texture& out) = 0;
  virtual void destroy(Texture& texture) = 0;
};

}  // namespace eng
