/*
 * Shows the left or right part of one picture, as wide as the percentage asks. Loading sets the
 * content size to the whole texture, so progress changes just the quad that draw builds, not the
 * layout.
 */
#include "engine/LoadingBar.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace eng {

LoadingBar* LoadingBar::create(const std::string& textureFile, float percent) {
  auto* bar = new LoadingBar();
  if (!bar->init(textureFile, percent)) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

bool LoadingBar::init(const std::string& textureFile, float percent) {
  Texture* texture = director().textureCache().load(textureFile);
  if (!texture) return false;
  frame_ = SpriteFrame::create(texture, {{0, 0}, {float(texture->width), float(texture->height)}});
  setContentSize({float(texture->width), float(texture->height)});
  setAnchorPoint({0.5f, 0.5f});
  setPercent(percent);
  return true;
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::draw(Renderer& renderer, const Affine& t, float opacity) {
  if (percent_ <= 0) return;
  const Texture* tex = frame_->texture();
  float w = contentSize().width, h = contentSize().height, shown = w * percent_ / 100;
  // At 25 percent of a 200 wide picture, FromRight gives x 150 to 200 and u 0.75 to 1: the picture
  // is uncovered, not squeezed.
  float x0 = direction_ == Direction::FromLeft ? 0 : w - shown, x1 = x0 + shown;
  float u0 = x0 / tex->width, u1 = x1 / tex->width;
  Color3 c = color();
  auto a = uint8_t(opacity * 255.0f + 0.5f);
  // Colour is premultiplied by alpha, with rounding: channel 200 at alpha 128 gives 100.
  auto pm = [&](uint8_t ch) { return uint8_t((ch * a + 127) / 255); };
  Vec2 p[4] = {t.apply({x0, 0}), t.apply({x1, 0}), t.apply({x0, h}), t.apply({x1, h})};
  // v runs against y, so the bottom corners take 1.
  float us[4] = {u0, u1, u0, u1}, vs[4] = {1, 1, 0, 0};
  Quad q;
  for (int i = 0; i < 4; ++i) q.corner[i] = {p[i].x, p[i].y, us[i], vs[i], pm(c.r), pm(c.g), pm(c.b), a};
  renderer.drawQuads(tex, BlendFunc::normal(), &q, 1);
}

}  // namespace eng
