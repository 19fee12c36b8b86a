#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/Types.h"

namespace eng {

class Texture;

/// One corner of a textured quad, in design coordinates (y up), with premultiplied colour.
struct Vertex {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
};

/// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
  Vertex corner[4];
};

struct RenderStats {
  int drawCalls = 0;
  int quads = 0;
};

/// What the node tree asks of a drawing backend. Calls arrive in tree and z order; the
/// backend may batch consecutive quads that share texture and blend.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame() = 0;
  /// `texture` null draws untextured (solid colour) quads.
  virtual void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count) = 0;
  /// Following draws write the stencil only; fragments with alpha <= threshold are discarded.
  virtual void beginStencil(float alphaThreshold) = 0;
  /// Following draws are masked: drawn where the stencil was written, or where it was not
  /// when `inverted`.
  virtual void useStencil(bool inverted) = 0;
  /// Ends the innermost masked region.
  virtual void endStencil() = 0;
  virtual void endFrame() = 0;
  /// Figures of the last finished frame.
  virtual RenderStats stats() const = 0;
};

}  // namespace eng
