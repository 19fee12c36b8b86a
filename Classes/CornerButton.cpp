#include "CornerButton.h"

#include "engine/Director.h"

namespace {
// 51 units across, its centre this far from the corner: clear of the board's bottom edge even
// on the shortest screens (480:800), and wide enough for a fingertip.
constexpr float kScale = 0.8f;
constexpr eng::Vec2 kFromCorner{40, 36};
}  // namespace

eng::Button* CornerButton::add(eng::Node* parent, const char* picture, int z, std::function<void()> press) {
  eng::Button* button = eng::Button::create(picture, "", eng::TextureType::File);
  if (!button) return nullptr;
  button->setSwallowTouches(true);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setScale(kScale);
  button->addClickEventListener([press = std::move(press)](eng::RefCounted*) { press(); });
  place(button);
  parent->addChild(button, z);
  return button;
}

void CornerButton::place(eng::Node* button) {
  if (!button) return;
  eng::Vec2 o = eng::director().visibleOrigin();
  button->setPosition(o + kFromCorner);
}
