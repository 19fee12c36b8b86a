#pragma once
#include "engine/Node.h"

namespace eng {

/// The root of one screen. Its content size is the design size and its origin the design
/// area's bottom-left corner.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

/// A new scene whose one child is `content` (a screen's layer); null when `content` is null.
Scene* sceneHolding(Node* content);

/// A full-screen container node; screens derive from it. Its position places its bottom-left
/// corner, and it scales and turns about its centre (its anchor), so a panel laid out on the
/// screen grows and shrinks in place.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  /// Called on a screen's own layer when the visible area changes (a resized window, a turned
  /// phone), so it can lay itself out again. Nothing by default.
  virtual void onVisibleSizeChanged() {}
};

}  // namespace eng
