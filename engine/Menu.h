#pragma once
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Scene.h"

namespace eng {

class MenuItemImage;

/// A full-screen layer of menu items: a touch that starts on an item is swallowed, and the
/// item is activated when the touch ends on it.
class Menu : public Layer {
 public:
  static Menu* create();
  bool init() override;

 private:
  MenuItemImage* itemAt(Vec2 worldPoint);
  Ref<MenuItemImage> selected_;  // held, so an item removed mid-touch is not left dangling
};

/// A menu entry shown as a picture file, with another picture while selected.
class MenuItemImage : public Sprite {
 public:
  using Callback = std::function<void(RefCounted* sender)>;
  /// Null (logged) when a picture cannot be found.
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
  bool init(const std::string& normal, const std::string& selected, Callback callback);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void activate();

 private:
  Ref<SpriteFrame> normalFrame_;
  Ref<SpriteFrame> selectedFrame_;
  Callback callback_;
  bool selected_ = false;
};

}  // namespace eng
