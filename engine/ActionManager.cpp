#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Shortcuts.h"

namespace eng {

ActionManager::~ActionManager() {
  clear();
  for (Entry* e : spare_) delete e;
}

ActionManager::Entry* ActionManager::find(const Node* target) {
  return target ? target->actionEntry_ : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    log("ActionManager: addAction without %s", action ? "a target" : "an action");
    return;
  }
  if (action->target()) {
    log("ActionManager: action is already running; clone it to run it again");
    return;
  }
  Entry* entry = find(target);
  if (!entry) {
    if (spare_.empty()) {
      entry = new Entry();
    } else {
      entry = spare_.back();
      spare_.pop_back();
    }
    entry->target = target;
    entry->paused = paused;
    entry->due = UINT64_MAX;
    target->actionEntry_ = entry;
    entry->index = order_.size();
    order_.push_back(entry);
  }
  // It begins from where the target's other actions have it now.
  catchUp(*entry);
  noteStateEvent();
  // Two actions that set the same thing on one target meet: both are stepped every frame.
  const unsigned sets = action->sets();
  for (Entry::Slot& slot : entry->slots)
    if (!slot.removed && (slot.action->sets() & sets) != 0) setLagging(*entry, slot, false);
  Entry::Slot added;
  added.action = action;
  added.addedInFrame = added.steppedTo = frame_;
  entry->slots.push_back(std::move(added));
  ++entry->live;
  ++target->runningActions_;
  ++steppedEveryFrame_;
  ++entry->stepping;
  action->start(target);
  // Even its first step may wait: what it reads as it begins stays as it is until then.
  if (passingOver_ && dt_ > 0) plan(*entry, entry->slots.back(), dt_);
}

bool ActionManager::meetsAnother(const Entry& entry, const Entry::Slot& slot) {
  const unsigned sets = slot.action->sets();
  for (const Entry::Slot& other : entry.slots)
    if (&other != &slot && !other.removed && (other.action->sets() & sets) != 0) return true;
  return false;
}

void ActionManager::markRemoved(Entry& entry, Entry::Slot& slot) {
  if (slot.removed) return;
  noteStateEvent();
  if (!slot.lagging) {
    --steppedEveryFrame_;
    --entry.stepping;
  }
  slot.removed = true;
  --entry.live;
  --entry.target->runningActions_;
  entry.dirty = dirty_ = true;
  slot.action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->target());
  if (!entry) return;
  catchUp(*entry);
  for (size_t i = 0; i < entry->slots.size(); ++i) {
    if (entry->slots[i].action.get() == action) {
      markRemoved(*entry, entry->slots[i]);
      break;
    }
  }
  compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  catchUp(*entry);
  // Indexed: stopping an action can add new ones to this very list.
  for (size_t i = 0; i < entry->slots.size(); ++i) markRemoved(*entry, entry->slots[i]);
  compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  catchUp(*entry);
  for (size_t i = 0; i < entry->slots.size(); ++i) {
    Entry::Slot& slot = entry->slots[i];
    if (!slot.removed && slot.action->tag() == tag) {
      markRemoved(*entry, slot);
      break;
    }
  }
  compact();
}

Action* ActionManager::actionByTag(int tag, const Node* target) {
  const Entry* entry = find(target);
  if (!entry) return nullptr;
  for (const Entry::Slot& slot : entry->slots) {
    if (!slot.removed && slot.action->tag() == tag) return slot.action.get();
  }
  return nullptr;
}

size_t ActionManager::runningActionCount(const Node* target) {
  const Entry* entry = find(target);
  return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* entry = find(target)) {
    catchUp(*entry);
    noteStateEvent();
    entry->paused = true;
    for (Entry::Slot& slot : entry->slots) setLagging(*entry, slot, false);
  }
}

void ActionManager::resumeTarget(Node* target) {
  // Paused actions do not lag: they take their next step as any other and are planned again.
  if (Entry* entry = find(target)) {
    noteStateEvent();
    entry->paused = false;
  }
}

void ActionManager::setPassingOverQuietFrames(bool on) {
  catchUp();
  passingOver_ = on;
  actionsMayLag = on;
  for (Entry* entry : order_)
    for (Entry::Slot& slot : entry->slots) setLagging(*entry, slot, false);
}

void ActionManager::setLagging(Entry& entry, Entry::Slot& slot, bool lagging) {
  if (slot.lagging == lagging || slot.removed) return;
  slot.lagging = lagging;
  if (lagging) {
    --steppedEveryFrame_;
    --entry.stepping;
    nextDue_ = std::min(nextDue_, slot.due);
    entry.due = std::min(entry.due, slot.due);
  } else {
    ++steppedEveryFrame_;
    ++entry.stepping;
  }
}

void ActionManager::plan(Entry& entry, Entry::Slot& slot, double dt) {
  const int quiet = slot.action->quietSteps(dt);
  slot.due = frame_ + 1 + uint64_t(quiet);
  setLagging(entry, slot, quiet > 0 && !entry.paused && (entry.live == 1 || !meetsAnother(entry, slot)));
  if (slot.lagging) {
    nextDue_ = std::min(nextDue_, slot.due);
    entry.due = std::min(entry.due, slot.due);
  }
}

void ActionManager::bringTo(uint64_t frame, Entry::Slot& slot) {
  if (slot.removed || !slot.lagging || slot.steppedTo >= frame) return;
  stepTo(slot, frame, dt_);  // quiet: nothing it does reaches the lists
  slot.steppedTo = frame;
}

void ActionManager::stepTo(Entry::Slot& slot, uint64_t frame, double dt) {
  // A lagging slot's frames passed over come before its due frame: all these steps are quiet.
  // The first step of all is taken as any step, so that the action has begun before it is
  // skipped. Others owe nothing: paused frames are not stepped.
  uint64_t passed = slot.lagging ? frame - slot.steppedTo - 1 : 0;
  Action* action = slot.action.get();
  if (passed > 0 && slot.steppedTo == slot.addedInFrame) {
    action->stepUnseen(dt);  // quiet, and what it sets the last step sets again
    --passed;
  }
  if (passed > 0) action->skip(int(passed), dt);
  action->step(dt);  // may end it, or call back into the manager: the slot is not touched after
}

void ActionManager::catchUpNow() {
  for (Entry* entry : order_) bringUpToDate(*entry);
  if (!updating_) lagging_ = false;
}

void bringActionsUpToDate(const Node& node) { director().actionManager().catchUp(*node.actionEntry_); }

void ActionManager::bringUpToDate(Entry& entry) {
  if (entry.paused) return;
  // The steps taken here set what the node shows without asking the node to catch up again.
  const bool mayLag = actionsMayLag;
  actionsMayLag = false;
  if (!updating_) {
    for (Entry::Slot& slot : entry.slots) bringTo(frame_, slot);
    actionsMayLag = mayLag;
    return;
  }
  // Within a step, as frame-by-frame stepping would have them: what is stepped before the one
  // stepping now stands at this frame, what comes after it at the last one.
  for (size_t i = 0; i < entry.slots.size(); ++i) {
    Entry::Slot& slot = entry.slots[i];
    if (slot.addedInFrame == frame_) continue;
    if (entry.index != steppingTarget_) {
      bringTo(entry.index < steppingTarget_ ? frame_ : frame_ - 1, slot);
    } else if (i != steppingSlot_) {
      bringTo(i < steppingSlot_ ? frame_ : frame_ - 1, slot);
    }
  }
  actionsMayLag = mayLag;
}

void ActionManager::updateNow(double dt) {
  if (passingOver_ && dt != dt_) {
    catchUp();  // the frames passed over were all of the old length
    dt_ = dt;
  }
  ++frame_;
  if (passingOver_ && steppedEveryFrame_ == 0 && frame_ < nextDue_) {
    lagging_ = true;  // no action steps in this frame
    return;
  }
  updating_ = true;
  lagging_ = lagging_ || passingOver_;
  actionsMayLag = false;  // the manager's own steps; callbacks let it again
  nextDue_ = UINT64_MAX;
  // Lists may grow while we walk them (actions added by callbacks); those wait for the next
  // frame. Nothing is erased until compact(), so indices stay valid and the entry and its
  // references (target and action) stay alive through each step.
  const size_t targets = order_.size();
  for (size_t t = 0; t < targets; ++t) {
    Entry* entry = order_[t];
    // Most targets have only actions that lag, none of them due yet.
    if (entry->stepping == 0 && entry->due > frame_) {
      nextDue_ = std::min(nextDue_, entry->due);
      continue;
    }
    if (entry->paused) continue;
    // Found again below: what lags and waits, and whatever the steps plan.
    entry->due = UINT64_MAX;
    for (size_t i = 0; i < entry->slots.size() && !entry->paused; ++i) {
      Entry::Slot& slot = entry->slots[i];
      if (slot.removed) continue;
      // A lagging action steps only in a frame in which it may end or fire something.
      if (slot.lagging && (slot.due > frame_ || slot.addedInFrame == frame_)) {
        nextDue_ = std::min(nextDue_, slot.due);
        entry->due = std::min(entry->due, slot.due);
        continue;
      }
      if (slot.addedInFrame == frame_) continue;
      steppingTarget_ = t;
      steppingSlot_ = i;
      Action* action = slot.action.get();
      stepTo(slot, frame_, dt);
      Entry::Slot& stepped = entry->slots[i];  // a callback may have added to the list
      stepped.steppedTo = frame_;
      if (action->isDone()) {
        markRemoved(*entry, stepped);
      } else if (passingOver_ && !stepped.removed) {
        plan(*entry, stepped, dt);
      }
    }
  }
  updating_ = false;
  actionsMayLag = passingOver_;
  compact();
}

void ActionManager::clear() {
  for (size_t t = 0; t < order_.size(); ++t) {
    Entry* entry = order_[t];
    for (size_t i = 0; i < entry->slots.size(); ++i) markRemoved(*entry, entry->slots[i]);
  }
  compact();
}

template <class T>
void ActionManager::drop(Ref<T>& ref) {
  T* object = ref.get();
  object->retain();
  ref = Ref<T>();
  dropped_.push_back(object);
}

void ActionManager::compact() {
  if (updating_ || compacting_) return;
  compacting_ = true;
  while (dirty_) {
    dirty_ = false;
    size_t keptTargets = 0;
    for (Entry* entry : order_) {
      if (!entry->dirty) {
        entry->index = keptTargets;
        order_[keptTargets++] = entry;
        continue;
      }
      entry->dirty = false;
      auto& slots = entry->slots;
      size_t kept = 0;
      for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].removed) {
          drop(slots[i].action);
        } else {
          if (kept != i) slots[kept] = std::move(slots[i]);
          ++kept;
        }
      }
      slots.resize(kept);
      if (kept > 0) {
        entry->index = keptTargets;
        order_[keptTargets++] = entry;
        continue;
      }
      entry->target->actionEntry_ = nullptr;
      drop(entry->target);
      entry->live = 0;
      spare_.push_back(entry);
    }
    order_.resize(keptTargets);
    // Releasing may destroy nodes whose destructors come back here; their removals only mark
    // and set dirty_, and this loop sweeps again.
    while (!dropped_.empty()) {
      RefCounted* last = dropped_.back();
      dropped_.pop_back();
      last->release();
    }
  }
  compacting_ = false;
}

}  // namespace eng
