/*
 * Turns image files or raw RGBA pixels into GL textures. Both loaders premultiply the colours by
 * alpha and pass the result to upload(), which checks the size and creates the texture; destroy()
 * releases it. The output texture is written only on success, so a failed load leaves it as it
 * was.
 */
#include "engine/gles2/GlTextures.h"

#include <stb_image.h>

#include <vector>

#include "engine/Log.h"

namespace eng::gles2 {

namespace {
// Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
// leaves a colour unchanged.
void premultiply(uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t* p = rgba + i * 4;
    unsigned a = p[3];
    for (int c = 0; c < 3; ++c) p[c] = uint8_t((p[c] * a + 127) / 255);
  }
}
}  // namespace

GlTextures::GlTextures(const Gl& gl) : gl_(gl) {
  GLint size = 0;
  gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  // The default limit stays if the query yields nothing.
  if (size > 0) maxSize_ = size;
}

bool GlTextures::loadFile(const std::string& fullPath, Texture& out) {
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels whatever the file has; an image without alpha gets 255.
  stbi_uc* pixels = stbi_load(fullPath.c_str(), &w, &h, &channels, 4);
  if (!pixels) return false;
  premultiply(pixels, size_t(w) * size_t(h));
  bool ok = upload(w, h, pixels, out);
  stbi_image_free(pixels);
  return ok;
}

bool GlTextures::loadPixels(int width, int height, const uint8_t* rgba, Texture& out) {
  if (width <= 0 || height <= 0 || !rgba) return false;
  // The caller's pixels are const, so premultiplying works on a copy.
  std::vector<uint8_t> copy(rgba, rgba + size_t(width) * size_t(height) * 4);
  premultiply(copy.data(), size_t(width) * size_t(height));
  return upload(width, height, copy.data(), out);
}

bool GlTextures::upload(int width, int height, uint8_t* pixels, Texture& out) {
  if (width > maxSize_ || height > maxSize_) {
    log("texture: %d x %d is larger than this GPU allows (%d)", width, height, maxSize_);
    return false;
  }
  GLuint name = 0;
  gl_.GenTextures(1, &name);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, name);
  // Sizes need not be powers of two, so no mipmaps and clamped edges (as WebGL 1 demands).
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  out.width = width;
  out.height = height;
  out.handle = name;
  return true;
}

void GlTextures::destroy(Texture& texture) {
  GLuint name = texture.handle;
  gl_.DeleteTextures(1, &name);
  // GL ignores the name 0, so destroying the texture again does nothing.
  texture.handle = 0;
}

}  // namespace eng::gles2
