/*
 * Turns touches into clicks and swaps the sprite's frame between the normal and the pressed
 * picture. A touch that begins on the visible button is claimed, moves keep the picture in step
 * with the finger, and lifting it over the button ends in click(). cancelClick() breaks that path
 * through a flag that holds until the next touch begins.
 */
#include "engine/Button.h"

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

SpriteFrame* Button::findFrame(const std::string& name, TextureType type) {
  if (type == TextureType::Frame) {
    SpriteFrame* frame = director().spriteFrameCache().frame(name);
    if (!frame) log("button: no frame named %s", name.c_str());
    return frame;
  }
  Texture* texture = director().textureCache().load(name);
  if (!texture) {
    log("button: no picture %s", name.c_str());
    return nullptr;
  }
  // The frame spans the whole picture: one of 64 by 32 gives a rectangle from (0, 0) of that size.
  return SpriteFrame::create(texture, {{0, 0}, {float(texture->width), float(texture->height)}});
}

Button* Button::create(const std::string& normal, const std::string& pressed, TextureType type) {
  return createAutoreleased<Button>(normal, pressed, type);
}

bool Button::init(const std::string& normal, const std::string& pressed, TextureType type) {
  normalFrame_ = findFrame(normal, type);
  if (!normalFrame_) return false;
  // A missing pressed picture does not fail the button; it then keeps its normal one while held.
  if (!pressed.empty()) pressedFrame_ = findFrame(pressed, type);
  initWithFrame(normalFrame_.get());
  listener_ = TouchListener::create();
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    if (!isVisible() || !hits(touch->location())) return false;
    clickCancelled_ = false;
    showPressed(true);
    return true;
  };
  listener_->onTouchMoved = [this](Touch* touch, Event*) {
    // Sliding off shows the normal picture and sliding back the pressed one, unless the click was
    // cancelled.
    if (!clickCancelled_) showPressed(hits(touch->location()));
  };
  listener_->onTouchEnded = [this](Touch* touch, Event*) {
    showPressed(false);
    if (clickCancelled_ || !hits(touch->location())) return;
    click();
  };
  listener_->onTouchCancelled = [this](Touch*, Event*) { showPressed(false); };
  director().eventDispatcher().addListener(listener_, this);
  return true;
}

bool Button::loadTextureNormal(const std::string& name, TextureType type) {
  SpriteFrame* frame = findFrame(name, type);
  if (!frame) return false;
  normalFrame_ = frame;
  // While the pressed picture is up, the new normal one waits for showPressed(false).
  if (!pressed_ || !pressedFrame_) setSpriteFrame(frame);
  return true;
}

void Button::click() {
  if (!onClick_) return;
  // The handler may remove this button: keep it and the handler alive until it returns.
  Ref<Button> self(this);
  ClickHandler handler = onClick_;
  handler(this);
}

void Button::cancelClick() {
  clickCancelled_ = true;
  showPressed(false);
}

void Button::setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }

// The point is taken into the button's own space, where its area starts at (0, 0).
bool Button::hits(Vec2 worldPoint) const {
  Size s = contentSize();
  return Rect{{0, 0}, s}.contains(convertToNodeSpace(worldPoint));
}

void Button::showPressed(bool pressed) {
  pressed_ = pressed;
  if (pressedFrame_) setSpriteFrame(pressed ? pressedFrame_.get() : normalFrame_.get());
}

}  // namespace eng
