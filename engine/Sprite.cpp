/*
 * Creates sprites from pictures or cached frames and turns the current frame into one textured
 * quad per draw. The factories that take a source funnel into initWithFrame(), which takes the
 * anchor and then the size from the frame. makeQuad() later combines the node's size, the frame's
 * pixel rectangle, the flips and the tint with the transform it is handed.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::createWithFile(const std::string& file) {
  auto* s = new Sprite();
  if (!s->initWithFile(file)) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}

Sprite* Sprite::createWithFrameName(std::string_view frameName) {
  auto* s = new Sprite();
  if (!s->initWithFrameName(frameName)) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
  auto* s = new Sprite();
  if (!s->initWithFrame(frame)) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture* texture = director().textureCache().load(file);
  if (!texture) return false;
  Ref<SpriteFrame> frame =
      SpriteFrame::create(texture, {{0, 0}, {float(texture->width), float(texture->height)}});
  return initWithFrame(frame.get());
}

bool Sprite::initWithFrameName(std::string_view frameName) {
  SpriteFrame* frame = director().spriteFrameCache().frame(frameName);
  if (!frame) {
    log("sprite: no frame named %.*s", int(frameName.size()), frameName.data());
    return false;
  }
  return initWithFrame(frame);
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
  if (!frame) return false;
  setAnchorPoint(frame->anchor());
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Lagging actions catch up first, so that an overdue Animate step cannot replace the new frame
  // afterwards. A null frame leaves the sprite empty, with zero size.
  frameForChange() = frame;
  setContentSize(frame ? frame->rect().size : Size{});
}

bool Sprite::setSpriteFrame(std::string_view frameName) {
  SpriteFrame* frame = director().spriteFrameCache().frame(frameName);
  if (!frame) {
    log("sprite: no frame named %.*s", int(frameName.size()), frameName.data());
    return false;
  }
  setSpriteFrame(frame);
  return true;
}

bool Sprite::makeQuad(const Affine& t, float opacity, Quad& out) const {
  const Ref<SpriteFrame>& shown = frame();
  if (!shown || !shown->texture()) return false;
  const Texture* tex = shown->texture();
  Rect r = shown->rect();
  // The size comes from the node and the texture area from the frame, so changing the content size
  // stretches the picture.
  float w = contentSize().width, h = contentSize().height;
  float u0 = r.minX() / tex->width, u1 = r.maxX() / tex->width;
  float v0 = r.minY() / tex->height, v1 = r.maxY() / tex->height;  // v0 is the top row
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  Color3 c = color();
  // Rounds to nearest, for an opacity within 0 to 1: 0.5 gives 128, and a channel of 100 then
  // becomes (12800 + 127) / 255 = 50.
  auto alpha = uint8_t(opacity * 255.0f + 0.5f);
  // Premultiplied: the tint is scaled by the alpha, too.
  auto pm = [&](uint8_t ch) { return uint8_t((ch * alpha + 127) / 255); };
  Vec2 pos[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
  // Texture rows run downwards while y runs up, so the two bottom corners take v1.
  float us[4] = {u0, u1, u0, u1}, vs[4] = {v1, v1, v0, v0};
  for (int i = 0; i < 4; ++i)
    out.corner[i] = {pos[i].x, pos[i].y, us[i], vs[i], pm(c.r), pm(c.g), pm(c.b), alpha};
  return true;
}

void Sprite::draw(Renderer& renderer, const Affine& transform, float opacity) {
  Quad quad;
  // The quad lives on this call's stack, so the backend must use or copy it before returning.
  if (makeQuad(transform, opacity, quad)) renderer.drawQuads(frame()->texture(), blend_, &quad, 1);
}

}  // namespace eng
