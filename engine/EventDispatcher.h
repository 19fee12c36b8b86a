#pragma once
#include <vector>

#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace eng {

class Node;

/// Delivers touches and keys to listeners by scene-graph priority: the listener whose node is
/// drawn on top is asked first. Only listeners of nodes in the running scene are asked.
/// Handlers may add or remove listeners and nodes; the change takes effect at once for removals
/// and from the next event for additions.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  /// Registers the listener for `node` (the dispatcher holds a reference).
  void addListener(EventListener* listener, Node* node);
  void removeListener(EventListener* listener);
  void removeListenersForNode(const Node* node);
  /// Off: touches and keys are dropped as a whole. A touch claimed before keeps its claimers,
  /// so its later events reach them once dispatching is on again.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // Input from the backend, in design coordinates. One touch id at a time is tracked.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  void keyPressed(KeyCode code);
  void keyReleased(KeyCode code);

  void clear();

 private:
  struct ActiveTouch {
    Touch touch;
    std::vector<TouchListener*> claimers;  // retained
  };
  /// The listeners of kind L that `asked` lets answer, topmost first, each retained once.
  template <class L, class Asked>
  std::vector<L*> listenersInPriorityOrder(Asked asked);
  /// True when `p` (in the parent's space) lies clearly outside the node's bounding box; false
  /// says nothing. Cheaper than the box, which a moved node computes afresh.
  static bool surelyOutside(const Node& node, Vec2 p);
  /// The touch listeners to ask about a touch beginning at `location`.
  std::vector<TouchListener*> touchListenersAt(Vec2 location);
  static void rankTopmostFirst(Node* node, int& next);
  void finishTouch(int id, Vec2 location, bool cancelled);
  ActiveTouch* findTouch(int id);
  void compact();
  void retire(EventListener* listener);
  void dropHoles(bool all);

  // Retained, in order of registration; a released listener leaves a null until enough gather
  // to be worth closing up.
  std::vector<EventListener*> listeners_;
  size_t holes_ = 0;
  std::vector<EventListener*> retired_;  // still in listeners_, released by compact()
  std::vector<ActiveTouch> touches_;
  // Scratch of listenersInPriorityOrder, kept to spare an allocation per event.
  std::vector<std::pair<int, EventListener*>> ranked_;
  std::vector<int> rankStarts_;
  bool enabled_ = true;
  int dispatching_ = 0;
};

}  // namespace eng
