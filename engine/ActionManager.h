#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/RefCounted.h"

namespace eng {

class Action;
class Node;

/// Runs every action of every node, once per frame. It holds a reference to each action and to
/// each node that has actions. Adding or removing actions from inside an action step (a
/// callback, remove-self) is safe: removals take effect at once, actions added during the
/// update start stepping on the next frame. Targets are stepped in the order they first got
/// actions, and each target's actions in the order they were added.
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  /// Starts the action on the target. `paused` applies only when the target has no actions yet;
  /// otherwise the target keeps its current state. An action already running is refused.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  /// Removes the first running action of the target with that tag.
  void removeActionByTag(int tag, Node* target);
  Action* actionByTag(int tag, const Node* target) const;
  size_t runningActionCount(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  /// Steps every unpaused action by `dt` seconds; finished actions are stopped and dropped.
  void update(double dt);
  /// Drops everything (the director's shutdown).
  void clear();

 private:
  struct Slot {
    Ref<Action> action;
    uint64_t addedInFrame = 0;
    bool removed = false;
  };
  struct Entry {
    Ref<Node> target;
    std::vector<Slot> slots;
    size_t live = 0;  // slots not removed
    bool paused = false;
  };

  Entry* find(const Node* target) const;
  void markRemoved(Entry& entry, Slot& slot);
  void compact();
  template <class T>
  void drop(Ref<T>& ref);

  // One entry per target with actions; `order_` keeps them in the order they arrived, the map
  // only finds them. Entries are recycled through `spare_` so that steady play allocates nothing.
  std::unordered_map<const Node*, Entry*> entries_;
  std::vector<Entry*> order_;
  std::vector<Entry*> spare_;
  // References dropped by compact(), released only once the lists are consistent again:
  // releasing a node or a callback can call back into the manager.
  // Each holds one reference.
  std::vector<RefCounted*> dropped_;
  uint64_t frame_ = 0;
  bool updating_ = false;
  bool compacting_ = false;
  bool dirty_ = false;
};

}  // namespace eng
