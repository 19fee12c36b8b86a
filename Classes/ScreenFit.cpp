/*
 * The visible area is asked for at each call, so results go stale when the screen changes size.
 */
#include "ScreenFit.h"

#include <algorithm>

#include "engine/Director.h"

float ScreenFit::topY(float fraction) {
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  // From origin 0 and height 900, fraction 0.9 gives 900 - 80 = 820.
  return o.y + s.height - (1 - fraction) * kLayoutHeight;
}

eng::Vec2 ScreenFit::centre() {
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  return {o.x + s.width / 2, o.y + s.height / 2};
}

void ScreenFit::cover(eng::Node* picture) {
  if (!picture) return;
  eng::Size s = eng::director().visibleSize();
  eng::Size own = picture->contentSize();
  picture->setPosition(centre());
  if (own.width <= 0 || own.height <= 0) return;
  picture->setScale(std::max({1.0f, s.width / own.width, s.height / own.height}));
}
