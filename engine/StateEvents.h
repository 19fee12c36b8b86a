// A count of the events through which a game's state can change between two frames: an action
// started, ended or removed, an instant action fired, a timer fired, input delivered or input
// switched, a change of screen. Between two readings that agree, only time has passed: actions'
// and timers' clocks and the pictures they move. Per-frame updates (particles, the selection
// mark) are not counted: they change only what is drawn.
#pragma once
#include <cstdint>

namespace eng {

inline uint64_t stateEventCount = 0;

inline void noteStateEvent() { ++stateEventCount; }

}  // namespace eng
