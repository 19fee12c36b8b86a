#pragma once
#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace eng {
class Button;
class PageView;
}  // namespace eng

/// Keyboard play of a screen's buttons: an arrow key moves a gold ring to the nearest button in
/// its direction, Enter or Space presses the button under it. Until the first arrow key the ring
/// is hidden and rests on the main button, so Enter alone presses that one. Touches and clicks
/// go on working beside it. Add it to the screen after its buttons.
class KeyboardFocus : public eng::Node {
 public:
  static KeyboardFocus* create();
  bool init() override;

  /// A button whose press does what a tap on it does; the first main one is focused at start.
  void add(eng::Node* button, std::function<void()> press, bool main = false);
  void add(eng::Button* button, bool main = false);
  /// Buttons on the pages of `pages`: focusing one shows its page.
  void followPages(eng::PageView* pages) { pages_ = pages; }

  /// The button the ring rests on; null when there is none.
  eng::Node* focused() const;
  bool isShown() const { return shown_; }

 private:
  struct Item {
    eng::Ref<eng::Node> node;
    std::function<void()> press;
  };
  void keyPressed(eng::KeyCode code, eng::Event* event);
  void moveFocus(eng::Vec2 direction);
  void focus(size_t index);
  void showPageOf(const eng::Node* node);

  std::vector<Item> items_;
  size_t current_ = 0;
  bool hasMain_ = false;
  bool shown_ = false;
  eng::Ref<eng::Sprite> ring_;
  eng::PageView* pages_ = nullptr;  // a sibling on the same screen
};
