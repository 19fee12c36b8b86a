/*
 * Keeps a list of buttons and one current index, and turns key presses into moves of that index or
 * calls of the stored press function. keyPressed() is the entry: an arrow goes through
 * moveFocus(), which picks a target by its position, to focus(), which turns to the right page and
 * hangs the ring on the button. Items are only ever added, so current_ stays a valid index once
 * the list has one.
 */
#include "KeyboardFocus.h"

#include <cmath>
#include <optional>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/PageView.h"

namespace {

constexpr const char* kRingFrame = "focus_ring.png";
// The ring's loop in its frame: radius 52 of 128, drawn this far outside the button's edge.
constexpr float kRingRadius = 52;
constexpr float kRingMargin = 7;
constexpr int kRingZ = 100;

std::optional<eng::Vec2> directionOf(eng::KeyCode code) {
  switch (code) {
    case eng::KeyCode::LeftArrow:
      return eng::Vec2{-1, 0};
    case eng::KeyCode::RightArrow:
      return eng::Vec2{1, 0};
    case eng::KeyCode::UpArrow:
      return eng::Vec2{0, 1};
    case eng::KeyCode::DownArrow:
      return eng::Vec2{0, -1};
    default:
      return std::nullopt;
  }
}

// World space makes buttons under different parents comparable, such as those on separate pages.
eng::Vec2 centreOf(const eng::Node& node) {
  eng::Size s = node.contentSize();
  return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace

KeyboardFocus* KeyboardFocus::create() { return eng::createAutoreleased<KeyboardFocus>(); }

bool KeyboardFocus::init() {
  // The reference in ring_ keeps the sprite alive while it hangs on no button. Without a picture
  // it stays null and focus() still moves the index.
  ring_ = eng::Sprite::createWithFrameName(kRingFrame);
  if (!ring_) eng::log("keyboard focus: no frame %s; the focus moves unseen", kRingFrame);
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyPressed = [this](eng::KeyCode code, eng::Event* event) { keyPressed(code, event); };
  eng::director().eventDispatcher().addListener(keys, this);
  return true;
}

// Only the first main button sets current_; with no main one it stays 0, the button added first. A
// null button is skipped, so callers can pass on a failed creation unchecked.
void KeyboardFocus::add(eng::Node* button, std::function<void()> press, bool main) {
  if (!button) return;
  items_.push_back({button, std::move(press)});
  if (main && !hasMain_) {
    hasMain_ = true;
    current_ = items_.size() - 1;
  }
}

void KeyboardFocus::add(eng::Button* button, bool main) {
  add(
      button, [button] { button->click(); }, main);
}

eng::Node* KeyboardFocus::focused() const {
  return current_ < items_.size() ? items_[current_].node.get() : nullptr;
}

void KeyboardFocus::keyPressed(eng::KeyCode code, eng::Event* event) {
  // The empty check also guards the items_[current_] accesses further down.
  if (items_.empty() || !isVisible()) return;
  if (std::optional<eng::Vec2> direction = directionOf(code)) {
    event->stopPropagation();
    // The first arrow shows where the focus is; the next ones move it.
    if (shown_)
      moveFocus(*direction);
    else
      focus(current_);
    return;
  }
  if (code != eng::KeyCode::Enter && code != eng::KeyCode::Space) return;
  event->stopPropagation();
  // The press may replace the screen and this node with it.
  eng::Ref<KeyboardFocus> self(this);
  // A copy is called, so the function stays whole even if the press changes the list.
  std::function<void()> press = items_[current_].press;
  if (press) press();
}

void KeyboardFocus::moveFocus(eng::Vec2 direction) {
  eng::Vec2 from = centreOf(*items_[current_].node);
  std::optional<size_t> best;
  float bestScore = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i == current_) continue;
    eng::Vec2 d = centreOf(*items_[i].node) - from;
    // The direction is a unit vector along one axis, so this is the distance ahead and the next
    // value the distance sideways. For the right arrow, a button at (100, 0) scores 100 and one at
    // (60, 40) scores 60 + 2 * 40 = 140, so the first wins. Buttons level with the current one or
    // behind it are skipped, and a tie keeps the one added earlier.
    float along = d.x * direction.x + d.y * direction.y;
    float across = std::abs(d.x * direction.y - d.y * direction.x);
    if (along <= 1) continue;
    // Straight ahead beats a nearer button off to the side.
    float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  if (best) focus(*best);
}

void KeyboardFocus::focus(size_t index) {
  current_ = index;
  shown_ = true;
  eng::Node* button = items_[index].node.get();
  showPageOf(button);
  if (!ring_) return;
  // The ring must leave its old button before it can become a child of the new one. As a child it
  // follows the button's own movement and scaling.
  ring_->removeFromParent();
  eng::Size s = button->contentSize();
  ring_->setPosition(s.width / 2, s.height / 2);
  // Round buttons get a circle, the wide island pictures an oval.
  ring_->setScaleX((s.width / 2 + kRingMargin) / kRingRadius);
  // A button 90 high gives (45 + 7) / 52 = 1, the ring at its own size.
  ring_->setScaleY((s.height / 2 + kRingMargin) / kRingRadius);
  button->addChild(ring_.get(), kRingZ);
}

// Climbs from the button through its parents until one of them is a page, so a button may sit at
// any depth. One that is on no page leaves the view where it is.
void KeyboardFocus::showPageOf(const eng::Node* node) {
  if (!pages_) return;
  for (size_t i = 0; i < pages_->pageCount(); ++i)
    for (const eng::Node* n = node; n; n = n->parent())
      if (n == pages_->page(i)) {
        if (pages_->currentPageIndex() != int(i)) pages_->setCurrentPageIndex(int(i));
        return;
      }
}
