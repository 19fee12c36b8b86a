#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/StateEvents.h"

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
    target->actionEntry_ = entry;
    order_.push_back(entry);
  }
  noteStateEvent();
  entry->slots.push_back(Entry::Slot{action, frame_, false});
  ++entry->live;
  ++target->runningActions_;
  action->start(target);
}

void ActionManager::markRemoved(Entry& entry, Entry::Slot& slot) {
  if (slot.removed) return;
  noteStateEvent();
  slot.removed = true;
  --entry.live;
  --entry.target->runningActions_;
  dirty_ = true;
  slot.action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->target());
  if (!entry) return;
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
  // Indexed: stopping an action can add new ones to this very list.
  for (size_t i = 0; i < entry->slots.size(); ++i) markRemoved(*entry, entry->slots[i]);
  compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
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
    noteStateEvent();
    entry->paused = true;
  }
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* entry = find(target)) {
    noteStateEvent();
    entry->paused = false;
  }
}

void ActionManager::update(double dt) {
  ++frame_;
  updating_ = true;
  // Lists may grow while we walk them (actions added by callbacks); those wait for the next
  // frame. Nothing is erased until compact(), so indices stay valid and the entry and its
  // references (target and action) stay alive through each step.
  const size_t targets = order_.size();
  for (size_t t = 0; t < targets; ++t) {
    Entry* entry = order_[t];
    for (size_t i = 0; i < entry->slots.size() && !entry->paused; ++i) {
      if (entry->slots[i].removed || entry->slots[i].addedInFrame == frame_) continue;
      Action* action = entry->slots[i].action.get();
      action->step(dt);
      if (action->isDone()) markRemoved(*entry, entry->slots[i]);
    }
  }
  updating_ = false;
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
