#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/RefCounted.h"

namespace eng {

class Action;
class Node;

/// The action manager's record of one node with actions; the node points at it, so that
/// finding a node's actions costs nothing.
struct ActionEntry {
  struct Slot {
    Ref<Action> action;
    uint64_t addedInFrame = 0;
    uint64_t steppedTo = 0;  // the last frame whose step it has taken
    uint64_t due = 0;        // the first frame whose step may end it or fire something
    bool lagging = false;    // passed over in quiet frames
    bool removed = false;
  };
  Ref<Node> target;
  std::vector<Slot> slots;
  size_t live = 0;   // slots not removed
  size_t index = 0;  // its place in the manager's order
  // Live slots that do not lag, and no later than the first frame in which a lagging one must
  // step: until then, with none of the former, the frame's walk passes the whole entry by.
  size_t stepping = 0;
  uint64_t due = UINT64_MAX;
  bool paused = false;
  bool dirty = false;  // has removed slots
};

/// Runs every action of every node, once per frame. It holds a reference to each action and to
/// each node that has actions. Adding or removing actions from inside an action step (a
/// callback, remove-self) is safe: removals take effect at once, actions added during the
/// update start stepping on the next frame. Targets are stepped in the order they first got
/// actions, and each target's actions in the order they were added.
///
/// With passing over switched on (the simulator), an action is stepped only in the frames in
/// which it may end or fire something, unless another action on its target sets the same
/// things; in the others it lags, and is caught up later, its clock exactly where frame-by-frame
/// stepping leaves it. Lagging is not seen: a node brings its actions up to date before what
/// they move is read or set, and the manager before it changes them.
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
  /// The target leads to its own record, so asking needs no manager.
  static Action* actionByTag(int tag, const Node* target);
  static size_t runningActionCount(const Node* target);
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  /// Steps every unpaused action by `dt` seconds; finished actions are stopped and dropped.
  void update(double dt) {
    // Most frames of the simulator step nothing: they are counted here without a call.
    if (passingOver_ && dt == dt_ && steppedEveryFrame_ == 0 && frame_ + 1 < nextDue_) {
      ++frame_;
      lagging_ = true;
      return;
    }
    updateNow(dt);
  }
  /// Drops everything (the director's shutdown).
  void clear();
  void setPassingOverQuietFrames(bool on);
  /// Brings lagging actions up to date: to the last frame stepped or, from within a step (a
  /// callback), to where frame-by-frame stepping would have them. At once when none lags.
  void catchUp() {
    if (lagging_) catchUpNow();
  }
  bool passesOverQuietFrames() const { return passingOver_; }

  /// True when `test(node)` holds for one of the nodes with running actions, asked in the order
  /// they got them. Cheaper than asking every node of a tree, as most nodes stand still.
  template <class Test>
  bool anyTarget(Test test) const;

 private:
  using Entry = ActionEntry;

  static Entry* find(const Node* target);
  void updateNow(double dt);
  void catchUpNow();
  /// catchUp() for one target's actions, before the manager changes them or they are read.
  void catchUp(Entry& entry) {
    if (lagging_) bringUpToDate(entry);
  }
  friend void bringActionsUpToDate(const Node& node);
  void bringUpToDate(Entry& entry);
  void bringTo(uint64_t frame, Entry::Slot& slot);
  /// Takes the step of `frame`, after passing over the frames since the slot's last step.
  void stepTo(Entry::Slot& slot, uint64_t frame, double dt);
  static bool meetsAnother(const Entry& entry, const Entry::Slot& slot);
  void plan(Entry& entry, Entry::Slot& slot, double dt);
  void setLagging(Entry& entry, Entry::Slot& slot, bool lagging);
  void markRemoved(Entry& entry, Entry::Slot& slot);
  void compact();
  template <class T>
  void drop(Ref<T>& ref);

  // One entry per target with actions, in the order they arrived; each target points at its own.
  // Entries are recycled through `spare_` so that steady play allocates nothing.
  std::vector<Entry*> order_;
  std::vector<Entry*> spare_;
  // References dropped by compact(), released only once the lists are consistent again:
  // releasing a node or a callback can call back into the manager.
  // Each holds one reference.
  std::vector<RefCounted*> dropped_;
  uint64_t frame_ = 0;
  double dt_ = 0;  // the step of the frames passed over
  // Live actions that do not lag, and the first frame in which a lagging one must step: until
  // then, with none of the former, a frame steps nothing.
  size_t steppedEveryFrame_ = 0;
  uint64_t nextDue_ = 0;
  size_t steppingTarget_ = 0, steppingSlot_ = 0;
  bool passingOver_ = false;
  bool lagging_ = false;  // some action may be behind
  bool updating_ = false;
  bool compacting_ = false;
  bool dirty_ = false;
};

template <class Test>
bool ActionManager::anyTarget(Test test) const {
  for (const Entry* entry : order_)
    if (entry->live > 0 && test(entry->target.get())) return true;
  return false;
}

}  // namespace eng
