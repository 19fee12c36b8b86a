// The simulator's speed shortcuts and the rules they keep. Every shortcut leaves a seeded game
// exactly as it is without it (SimTest.ShortcutsOffGiveTheSameGames and the kept replays check
// that); these are the only places that know about them, and what follows is all a new node
// property, action or rule must respect.
//
// 1. Actions may lag. With actionsMayLag on (the simulator passing over quiet frames, game code
//    running), an action is stepped only in a frame in which it may end or fire a callback
//    (Action::quietSteps, Action::skip, Action::stepUnseen); in between, its node shows an old
//    value. So:
//    - whatever an action sets is a Node::ActionDriven property or a Sprite's frame, read and
//      set only through Node::driven() / Node::drivenForChange() or Sprite::frame() /
//      Sprite::frameForChange(), which bring the node's actions up to date first
//      (tests/engine/LaggingStateTest.cpp fails on any other way in);
//    - the action manager brings a node's actions up to date before it changes them;
//    - an action that cannot tell how many of its steps are quiet answers 0 and is stepped
//      every frame, as before.
// 2. Quiet ticks lean on state events. The board tick is answered at once when nothing but its
//    own timer has fired since a tick that changed nothing. That is only sound while every
//    change to what the tick reads goes through an event counted here: an action started,
//    ended or removed, an instant action fired, a timer fired, a touch or key delivered, input
//    switched on or off, a change of screen. Per-frame updates that change only what is drawn
//    (particles, the selection mark) are not counted. A new way for game state to change
//    between frames must call noteStateEvent().
// 3. Decorations only show. Where nothing is drawn, GameScene::decorationsMade is off and the
//    game leaves out what only shows: a removal's tint, a clear's stripes, a special's
//    sparkles, particle systems; a found target's icon waits out its flight instead of flying
//    it and lands in the same frame. It never changes what a rule reads, an action's length,
//    a random draw or the order of callbacks.
#pragma once
#include <cstdint>

namespace eng {

class Node;

/// The count of state events (rule 2 above): between two equal readings only time has passed.
inline uint64_t stateEventCount = 0;
inline void noteStateEvent() { ++stateEventCount; }

/// True while the action manager lets actions lag behind (rule 1) and game code, not the
/// manager's own stepping, runs.
inline bool actionsMayLag = false;
/// Brings the node's lagging actions up to date (the action manager's).
void bringActionsUpToDate(const Node& node);

}  // namespace eng
