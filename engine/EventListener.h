#pragma once
#include <functional>

#include "engine/RefCounted.h"
#include "engine/Touch.h"

namespace eng {

class Node;

/// Base of listeners; a listener belongs to one node and ends when that node is cleaned up.
class EventListener : public RefCounted {
 public:
  Node* node() const { return node_; }
  bool isAlive() const { return alive_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }

 protected:
  enum class Kind { Touch, Keyboard };
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  Node* node_ = nullptr;
  // The node's next live listener, older than this one: the node's own chain, so that a
  // removed node ends its listeners without a walk over everybody's.
  EventListener* nextOfNode_ = nullptr;
  size_t slot_ = 0;  // index in the dispatcher's list
  bool alive_ = true;
  bool enabled_ = true;
};

/// Single-touch listener. onTouchBegan returns true to claim the touch: only claiming
/// listeners get its moved and ended events. A swallowing listener that claims stops the
/// touch from reaching listeners below it.
class TouchListener : public EventListener {
 public:
  static constexpr Kind kKind = Kind::Touch;
  TouchListener() : EventListener(kKind) {}
  static TouchListener* create();
  bool init() { return true; }
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  void setSwallowTouches(bool s) { swallow_ = s; }
  bool swallowTouches() const { return swallow_; }
  /// The dispatcher declines for it, without asking, a touch that begins outside its node's
  /// bounding box (the point taken into the parent's space), except while `everywhere` (when
  /// given) answers true. Both are judged as the touch begins, before any listener answers:
  /// on a board of many small pieces a touch then asks only the pieces under it.
  void answerOnlyInsideNode(bool (*everywhere)() = nullptr) {
    insideOnly_ = true;
    everywhere_ = everywhere;
  }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  bool insideOnly_ = false;
  bool (*everywhere_)() = nullptr;
};

class KeyboardListener : public EventListener {
 public:
  static constexpr Kind kKind = Kind::Keyboard;
  KeyboardListener() : EventListener(kKind) {}
  static KeyboardListener* create();
  bool init() { return true; }
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace eng
