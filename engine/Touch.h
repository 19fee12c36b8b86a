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

/// Key codes the game cares about; other keys arrive with their own numbers.
enum class KeyCode : int { None = 0, Back = 6, Enter = 35, Space = 59 };

}  // namespace eng
