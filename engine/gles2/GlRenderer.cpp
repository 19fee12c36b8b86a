/*
 * Gathers textured quads into batches and draws them through GL, with nested clipping kept in the
 * stencil buffer. After init has succeeded, beginFrame resets the per-frame state, drawQuads
 * appends corners to vertices_, and flush sends them as one indexed draw. Queued quads have not
 * reached GL yet, so a change of texture, blend or stencil state flushes first. A mask runs
 * through beginStencil, its shape, useStencil, its content and endStencil, with masks_ as the
 * stack of open levels. The counts in current_ can be read from outside once endFrame copies them
 * to last_.
 */
#include "engine/gles2/GlRenderer.h"

#include <cmath>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"

namespace eng::gles2 {

namespace {

// 16-bit indices reach 65536 corners; a batch stays well inside that.
constexpr size_t kMaxQuadsPerBatch = 8192;
constexpr size_t kStencilBits = 8;

const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
}
)";

const char* kPlainFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// A discarded fragment does not write the stencil either, so a mask takes the outline of its
// picture rather than of its quads. Alpha equal to the threshold is dropped too: at 0.5, 0.5 goes
// and 0.51 stays.
const char* kAlphaTestFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float u_threshold;
void main() {
  vec4 color = texture2D(u_texture, v_texCoord) * v_color;
  if (color.a <= u_threshold) discard;
  gl_FragColor = color;
}
)";

GLenum toGl(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

}  // namespace

// Ids stay 0 until init makes the object, so a renderer whose init stopped halfway deletes just
// what exists. Both buffers come from one call, so testing the first covers the pair.
GlRenderer::~GlRenderer() {
  if (plain_.id) gl_.DeleteProgram(plain_.id);
  if (alphaTest_.id) gl_.DeleteProgram(alphaTest_.id);
  GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
  if (vertexBuffer_) gl_.DeleteBuffers(2, buffers);
  if (white_) gl_.DeleteTextures(1, &white_);
}

bool GlRenderer::buildProgram(Program& out, const char* fragmentSource) {
  // GLSL ES 1.00 and desktop GLSL 1.20 read the same bodies; only the version line differs.
  const char* preamble = gl_.es ? "#version 100\n" : "#version 120\n";
  auto compile = [&](GLenum kind, const char* body) -> GLuint {
    GLuint shader = gl_.CreateShader(kind);
    const char* parts[2] = {preamble, body};
    gl_.ShaderSource(shader, 2, parts, nullptr);
    gl_.CompileShader(shader);
    GLint ok = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char info[512] = {};
      gl_.GetShaderInfoLog(shader, sizeof info, nullptr, info);
      log("renderer: shader does not compile: %s", info);
      gl_.DeleteShader(shader);
      return 0;
    }
    return shader;
  };
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) gl_.DeleteShader(vs);
    if (fs) gl_.DeleteShader(fs);
    return false;
  }
  GLuint program = gl_.CreateProgram();
  gl_.AttachShader(program, vs);
  gl_.AttachShader(program, fs);
  // Locations take effect at linking, so they are bound before it. Fixing them to 0, 1 and 2 in
  // both programs lets flush set up the attributes the same way for either.
  gl_.BindAttribLocation(program, 0, "a_position");
  gl_.BindAttribLocation(program, 1, "a_texCoord");
  gl_.BindAttribLocation(program, 2, "a_color");
  gl_.LinkProgram(program);
  gl_.DeleteShader(vs);
  gl_.DeleteShader(fs);
  GLint ok = 0;
  gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    gl_.GetProgramInfoLog(program, sizeof info, nullptr, info);
    log("renderer: shaders do not link: %s", info);
    gl_.DeleteProgram(program);
    return false;
  }
  out.id = program;
  out.projection = gl_.GetUniformLocation(program, "u_projection");
  out.threshold = gl_.GetUniformLocation(program, "u_threshold");
  // Uniform1i acts on the program in use. The sampler stays on unit 0, where flush binds its
  // texture.
  gl_.UseProgram(program);
  gl_.Uniform1i(gl_.GetUniformLocation(program, "u_texture"), 0);
  return true;
}

bool GlRenderer::init() {
  if (!buildProgram(plain_, kPlainFragment) || !buildProgram(alphaTest_, kAlphaTestFragment)) return false;

  // The index pattern is the same for every batch, so it is uploaded once. Quad 1 starts at corner
  // 4 and gets 4, 5, 6, 6, 5, 7.
  std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
  for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
    // Corners come as BL, BR, TL, TR: two triangles BL-BR-TL and TL-BR-TR.
    auto base = GLushort(q * 4);
    GLushort* i = &indices[q * 6];
    i[0] = base;
    i[1] = GLushort(base + 1);
    i[2] = GLushort(base + 2);
    i[3] = GLushort(base + 2);
    i[4] = GLushort(base + 1);
    i[5] = GLushort(base + 3);
  }
  GLuint buffers[2];
  gl_.GenBuffers(2, buffers);
  vertexBuffer_ = buffers[0];
  indexBuffer_ = buffers[1];
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);

  // Untextured quads (fades, plain shapes) sample one white texel.
  const uint8_t white[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  // The default minifying filter wants mipmaps; without them the texture would count as incomplete
  // and not sample as white.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  vertices_.reserve(kMaxQuadsPerBatch * 4);
  return true;
}

void GlRenderer::setViewport(int width, int height) {
  width_ = width;
  height_ = height;
}

void GlRenderer::beginFrame() {
  current_ = {};
  vertices_.clear();
  masks_.clear();
  droppedMasks_ = 0;
  writingStencil_ = false;

  // The visible part of the design area fills the whole drawable.
  Director& d = director();
  Vec2 o = d.visibleOrigin();
  Size s = d.visibleSize();
  // Example: a visible origin of 40 and a width of 400 give scale 0.005 and offset -1.2, so x = 40
  // lands on -1 and x = 440 on 1.
  projection_[0] = 2 / s.width;
  projection_[1] = 2 / s.height;
  projection_[2] = -1 - 2 * o.x / s.width;
  projection_[3] = -1 - 2 * o.y / s.height;

  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_STENCIL_TEST);
  gl_.Enable(GL_BLEND);
  // A clear obeys the write masks, and drawing leaves the stencil one at 0, so both are opened
  // first.
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.StencilMask(0xFF);
  gl_.ClearColor(0, 0, 0, 1);
  gl_.ClearStencil(0);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);  // the bars too: a clear ignores the viewport
  gl_.StencilMask(0);
  // The director's viewport is in its frame's pixels; the drawable may have another size.
  Rect v = d.viewport();
  Size frame = d.frameSize();
  float sx = frame.width > 0 ? float(width_) / frame.width : 1,
        sy = frame.height > 0 ? float(height_) / frame.height : 1;
  gl_.Viewport(GLint(std::lround(v.origin.x * sx)), GLint(std::lround(v.origin.y * sy)),
               GLsizei(std::lround(v.size.width * sx)), GLsizei(std::lround(v.size.height * sy)));
}

// The texture is kept by pointer and read in flush, so it must live until then.
void GlRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count) {
  if (count == 0) return;
  // The shape of a level without a stencil bit is skipped: beginStencil did not turn colour off
  // for it, so it would show as a picture.
  if (writingStencil_ && !masks_.empty() && masks_.back().bit == 0) return;
  if (!vertices_.empty() && (texture != batchTexture_ || !(blend == batchBlend_))) flush();
  batchTexture_ = texture;
  batchBlend_ = blend;
  for (size_t i = 0; i < count; ++i) {
    if (vertices_.size() >= kMaxQuadsPerBatch * 4) flush();
    vertices_.insert(vertices_.end(), quads[i].corner, quads[i].corner + 4);
  }
}

void GlRenderer::flush() {
  if (vertices_.empty()) return;
  // At a threshold of 1 the test would discard every fragment, so the plain program runs and the
  // whole quad marks the stencil.
  bool alphaTest = writingStencil_ && stencilThreshold_ < 1;
  const Program& program = alphaTest ? alphaTest_ : plain_;
  gl_.UseProgram(program.id);
  gl_.Uniform4f(program.projection, projection_[0], projection_[1], projection_[2], projection_[3]);
  if (alphaTest) gl_.Uniform1f(program.threshold, stencilThreshold_);

  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, batchTexture_ && batchTexture_->handle ? batchTexture_->handle : white_);
  gl_.BlendFunc(toGl(batchBlend_.src), toGl(batchBlend_.dst));

  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl_.EnableVertexAttribArray(0);
  gl_.EnableVertexAttribArray(1);
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
  gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));

  size_t quads = vertices_.size() / 4;
  gl_.DrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
  ++current_.drawCalls;
  current_.quads += int(quads);
  vertices_.clear();
}

void GlRenderer::beginStencil(float alphaThreshold) {
  flush();
  // The first level gets bit 1, the third bit 4, the ninth 0. Counting the dropped masks limits
  // the message to one a frame.
  GLuint bit = masks_.size() < kStencilBits ? 1u << masks_.size() : 0;
  if (!bit && droppedMasks_++ == 0)
    log("renderer: clipping nested deeper than %zu levels draws unmasked", kStencilBits);
  masks_.push_back({bit, false});
  writingStencil_ = true;
  stencilThreshold_ = alphaThreshold;
  if (!bit) return;
  gl_.Enable(GL_STENCIL_TEST);
  gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // Only this level's bit is cleared and written; the outer levels keep their shapes.
  gl_.StencilMask(bit);
  gl_.Clear(GL_STENCIL_BUFFER_BIT);
  // Each fragment of the shape passes, whatever the outer levels hold; those count later, when
  // applyMaskTest compares all the bits at once.
  gl_.StencilFunc(GL_ALWAYS, GLint(bit), bit);
  gl_.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

// The flush comes first so that the queued shape is still drawn with colour off and its stencil
// bit writable.
void GlRenderer::useStencil(bool inverted) {
  flush();
  if (masks_.empty()) return;
  masks_.back().inverted = inverted;
  writingStencil_ = false;
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.StencilMask(0);
  applyMaskTest();
}

// Content still queued needs this level's test, so it is flushed before the pop; then the outer
// levels' test returns.
void GlRenderer::endStencil() {
  flush();
  if (masks_.empty()) return;
  masks_.pop_back();
  writingStencil_ = false;
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.StencilMask(0);
  applyMaskTest();
}

void GlRenderer::applyMaskTest() {
  // Content passes where every open level agrees: its bit set, or clear when inverted.
  GLuint ref = 0, mask = 0;
  // Example: bits 1, 2 and 4 with the second inverted give mask 7 and ref 5. A dropped level has
  // bit 0 and adds nothing, so its content is clipped by the outer levels alone.
  for (const Mask& m : masks_) {
    mask |= m.bit;
    if (!m.inverted) ref |= m.bit;
  }
  if (mask == 0) {
    gl_.Disable(GL_STENCIL_TEST);
    return;
  }
  gl_.Enable(GL_STENCIL_TEST);
  gl_.StencilFunc(GL_EQUAL, GLint(ref), mask);
  gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// The flush must come before the copy, or the last batch would be missing from the counts.
void GlRenderer::endFrame() {
  flush();
  last_ = current_;
}

}  // namespace eng::gles2
