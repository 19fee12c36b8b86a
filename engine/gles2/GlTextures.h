#pragma once
#include "engine/Texture.h"
#include "engine/gles2/Gl.h"

namespace eng::gles2 {

/// Decodes PNG and JPEG files (stb_image) and uploads them as GL textures with premultiplied
/// alpha; pixels handed in from memory are taken as straight alpha and premultiplied the same way.
class GlTextures : public TextureFactory {
 public:
  explicit GlTextures(const Gl& gl);
  bool loadFile(const std::string& fullPath, Texture& out) override;
  bool loadPixels(int width, int height, const uint8_t* rgba, Texture& out) override;
  void destroy(Texture& texture) override;

 private:
  bool upload(int width, int height, uint8_t* premultiplied, Texture& out);
  const Gl& gl_;
  int maxSize_ = 2048;
};

}  // namespace eng::gles2
