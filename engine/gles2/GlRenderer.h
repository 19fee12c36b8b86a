#pragma once
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/gles2/Gl.h"

namespace eng::gles2 {

/// Textured quads through GL ES 2 (only what WebGL 1 has too): consecutive quads with the same
/// texture, blend and stencil state go out in one draw call. Masks use one stencil bit per
/// nesting level, so up to eight clipping nodes can nest.
class GlRenderer : public Renderer {
 public:
  explicit GlRenderer(const Gl& gl) : gl_(gl) {}
  ~GlRenderer() override;
  /// Compiles the shaders and makes the buffers; false (logged) when the driver refuses.
  bool init();
  /// The drawable size in pixels; the design area is mapped onto it with the director's fit.
  void setViewport(int width, int height);

  void beginFrame() override;
  void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count) override;
  void beginStencil(float alphaThreshold) override;
  void useStencil(bool inverted) override;
  void endStencil() override;
  void endFrame() override;
  RenderStats stats() const override { return last_; }

 private:
  struct Program {
    GLuint id = 0;
    GLint projection = -1;
    GLint threshold = -1;
  };
  struct Mask {
    GLuint bit;
    bool inverted;
  };
  bool buildProgram(Program& out, const char* fragmentSource);
  void flush();
  void applyMaskTest();

  const Gl& gl_;
  Program plain_, alphaTest_;
  GLuint vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
  int width_ = 480, height_ = 800;
  float projection_[4] = {1, 1, 0, 0};

  std::vector<Vertex> vertices_;
  const Texture* batchTexture_ = nullptr;
  BlendFunc batchBlend_;
  bool writingStencil_ = false;
  float stencilThreshold_ = 1;
  std::vector<Mask> masks_;
  int droppedMasks_ = 0;  // levels beyond the stencil's bits: drawn unmasked
  RenderStats current_, last_;
};

}  // namespace eng::gles2
