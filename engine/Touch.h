#pragma once
#include "engine/Types.h"

namespace eng {

/// One finger (or the mouse button) on the screen, in design coordinates.
class Touch {
 public:
  int id() const { return id_; }
  Vec2 location() const { return location_; }
  Vec2 previousLocation() const { return previous_; }
  Vec2 startLocation() const { return start_; }

 private:
  friend class EventDispatcher;
  int id_ = 0;
  Vec2 location_, previous_, start_;
};

/// Passed to handlers; a handler may stop it so that no later listener sees it.
class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

/// Key codes the game cares about; other keys are not delivered. Escape and Backspace arrive as
/// Back, the keypad's Enter as Enter.
enum class KeyCode : int {
  None = 0,
  Back = 6,
  LeftArrow = 26,
  RightArrow = 27,
  UpArrow = 28,
  DownArrow = 29,
  Enter = 35,
  Space = 59,
  A = 124,
  D = 127,
  S = 142,
  W = 146,
};

}  // namespace eng
