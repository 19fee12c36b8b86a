#include "PausePanel.h"

#include "ScreenFit.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"

namespace {
// The two buttons stand in the panel's lower well, this far either side of its centre.
constexpr float kButtonSpread = 62;
constexpr float kButtonsBelowCentre = 28;

eng::Button* addButton(eng::Node* panel, const char* picture, float dx, std::function<void()> press) {
  eng::Button* button = eng::Button::create(picture, "", eng::TextureType::File);
  if (!button) return nullptr;
  button->setSwallowTouches(true);
  button->setAnchorPoint({0.5f, 0.5f});
  eng::Size s = panel->contentSize();
  button->setPosition(s.width / 2 + dx, s.height / 2 - kButtonsBelowCentre);
  button->addClickEventListener([press = std::move(press)](eng::RefCounted*) { press(); });
  panel->addChild(button, 1);
  return button;
}
}  // namespace

PausePanel* PausePanel::create(const std::function<void()>& resume, std::function<void()> leave) {
  return eng::createAutoreleased<PausePanel>(resume, std::move(leave));
}

bool PausePanel::init(const std::function<void()>& resume, std::function<void()> leave) {
  if (!eng::Layer::init()) return false;
  shade_ = eng::Sprite::createWithFile("black.png");
  if (shade_) {
    ScreenFit::cover(shade_);
    addChild(shade_, 0);
  }
  if (eng::Sprite* panel = eng::Sprite::createWithFile("pause_panel.png")) {
    panel->setPosition(ScreenFit::centre());
    addChild(panel, 1);
    addButton(panel, "resume_btn.png", -kButtonSpread, resume);
    addButton(panel, "leave_btn.png", kButtonSpread, std::move(leave));
  }
  // Nothing under the panel answers a touch or a key while it shows, but the back key, which
  // leaves the level as it always does. Enter and Space resume.
  auto* touches = eng::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  eng::director().eventDispatcher().addListener(touches, this);
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyPressed = [](eng::KeyCode code, eng::Event* event) {
    if (code != eng::KeyCode::Back) event->stopPropagation();
  };
  keys->onKeyReleased = [resume](eng::KeyCode code, eng::Event* event) {
    if (code == eng::KeyCode::Back) return;
    event->stopPropagation();
    if (code == eng::KeyCode::Enter || code == eng::KeyCode::Space) resume();
  };
  eng::director().eventDispatcher().addListener(keys, this);
  return true;
}

void PausePanel::onVisibleSizeChanged() { ScreenFit::cover(shade_); }
