#pragma once
#include <functional>
#include <string>

#include "engine/Sprite.h"

namespace eng {

class TouchListener;

/// Where a widget's picture comes from: a picture file or a frame of the sprite-frame cache.
enum class TextureType { File, Frame };

/// A picture that calls its click handler when a touch begins and ends on it. While pressed it
/// shows its pressed picture, when it has one.
class Button : public Sprite {
 public:
  /// Null (logged) when the normal picture cannot be found; an empty `pressed` means none.
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        TextureType type = TextureType::File);
  bool init(const std::string& normal, const std::string& pressed, TextureType type);

  /// Shows another normal picture; false (logged) when it cannot be found, the old one stays.
  bool loadTextureNormal(const std::string& name, TextureType type = TextureType::File);
  using ClickHandler = std::function<void(RefCounted* sender)>;
  void addClickEventListener(ClickHandler onClick) { onClick_ = std::move(onClick); }
  /// Swallowing: a touch that starts on the button reaches nothing below it.
  void setSwallowTouches(bool swallow);
  bool isPressed() const { return pressed_; }
  /// Calls the click handler as a tap would (the keyboard's Enter); a button without one does nothing.
  void click();
  /// Forgets the touch in progress: lifting the finger will not click (a swipe took it over).
  void cancelClick();

  /// The picture `name` as a frame; null (logged) when it cannot be found.
  static SpriteFrame* findFrame(const std::string& name, TextureType type);

 private:
  bool hits(Vec2 worldPoint) const;
  void showPressed(bool pressed);

  Ref<SpriteFrame> normalFrame_;
  Ref<SpriteFrame> pressedFrame_;
  TouchListener* listener_ = nullptr;  // held by the dispatcher
  ClickHandler onClick_;
  bool pressed_ = false;
  bool clickCancelled_ = false;
};

}  // namespace eng
