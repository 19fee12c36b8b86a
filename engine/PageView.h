#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Sprite;
class TouchListener;

/// Pages side by side that a horizontal swipe turns one at a time, over a background picture,
/// with a row of dots under them marking the page shown. A swipe longer than a tap stops the
/// buttons under the finger from clicking.
class PageView : public Node {
 public:
  /// A page view of `size` whose origin is its bottom-left corner.
  static PageView* create(Size size);
  bool init(Size size);

  /// A picture file covering the whole view, scaled evenly (what overflows the view's shape
  /// reaches past its edges); false (logged) when it cannot be found.
  bool setBackGroundImage(const std::string& file);
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setIndicatorEnabled(bool enabled);
  void setIndicatorSelectedIndexColor(Color3 color);

  /// Appends `page` to the right of the last one.
  void addPage(Node* page);
  size_t pageCount() const { return pages_.size(); }
  Node* page(size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }
  /// Shows page `index` at once; an index out of range shows the nearest page.
  void setCurrentPageIndex(int index);
  int currentPageIndex() const { return current_; }

 private:
  class Indicator;
  void onDrag(float dx);
  void onRelease(float dx);
  void showOffset(float dx);

  Node* container_ = nullptr;       // child; holds the pages
  Indicator* indicator_ = nullptr;  // child
  Node* touchCatcher_ = nullptr;    // topmost child, so it sees touches before the pages' buttons
  std::vector<Node*> pages_;        // children of the container
  int current_ = 0;
  bool touchEnabled_ = false;
  bool dragging_ = false;
};

}  // namespace eng
