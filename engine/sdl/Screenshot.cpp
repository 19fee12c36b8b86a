// The one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/sdl/Platform.h"

namespace eng::sdl {

bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
  if (file.empty() || width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
    return false;
  return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace eng::sdl
