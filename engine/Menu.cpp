/*
 * Turns a touch into a choice among picture items. The listener keeps the item under the finger in
 * selected_, moves the highlight as the finger slides, and on release activates the item still
 * held there; after sliding off to empty space, release does nothing. An item swaps its frame to
 * show selection and runs its callback when activated.
 */
#include "engine/Menu.h"

#include <utility>

#include "engine/Director.h"
#include "engine/EventListener.h"

namespace eng {

Menu* Menu::create() { return createAutoreleased<Menu>(); }

bool Menu::init() {
  if (!Layer::init()) return false;
  auto* listener = TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event*) {
    selected_ = itemAt(touch->location());
    if (selected_) selected_->setSelected(true);
    return bool(selected_);
  };
  listener->onTouchMoved = [this](Touch* touch, Event*) {
    MenuItemImage* under = itemAt(touch->location());
    // Still on the same item, or still on none: no frame to swap.
    if (under == selected_.get()) return;
    if (selected_) selected_->setSelected(false);
    selected_ = under;
    if (selected_) selected_->setSelected(true);
  };
  listener->onTouchEnded = [this](Touch*, Event*) {
    // selected_ is emptied first, so the menu is already back to no selection while the callback
    // runs.
    Ref<MenuItemImage> item = std::exchange(selected_, Ref<MenuItemImage>());
    if (!item) return;
    item->setSelected(false);
    item->activate();
  };
  listener->onTouchCancelled = [this](Touch*, Event*) {
    if (Ref<MenuItemImage> item = std::exchange(selected_, Ref<MenuItemImage>())) item->setSelected(false);
  };
  director().eventDispatcher().addListener(listener, this);
  return true;
}

// An item's bounding box is in the menu's own space, so the point is converted through the menu,
// not the item.
MenuItemImage* Menu::itemAt(Vec2 worldPoint) {
  const std::vector<Node*>& items = children();
  // The item drawn on top wins.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    if (item && item->isVisible() && item->boundingBox().contains(convertToNodeSpace(worldPoint)))
      return item;
  }
  return nullptr;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
  return createAutoreleased<MenuItemImage>(normal, selected, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, Callback callback) {
  normalFrame_ = Button::findFrame(normal, TextureType::File);
  selectedFrame_ = Button::findFrame(selected, TextureType::File);
  // Both pictures are required, as setSelected swaps between them without a check.
  if (!normalFrame_ || !selectedFrame_) return false;
  callback_ = std::move(callback);
  initWithFrame(normalFrame_.get());
  return true;
}

void MenuItemImage::setSelected(bool selected) {
  selected_ = selected;
  setSpriteFrame(selected ? selectedFrame_.get() : normalFrame_.get());
}

void MenuItemImage::activate() {
  if (!callback_) return;
  // The callback may remove this item: keep it and the callback alive until it returns.
  Ref<MenuItemImage> self(this);
  Callback callback = callback_;
  callback(this);
}

}  // namespace eng
