/*
 * Runs per-frame node updates and timers from lists that update() walks by index. During the walk
 * new entries go to pending lists and ended ones are only marked dead, so scheduling or
 * unscheduling from a callback moves nothing in the main lists. Once the walk is over, dead
 * entries are erased and pending ones appended. Targets are raw pointers that nothing here
 * retains, so a target has to be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Shortcuts.h"

namespace eng {

namespace {
// Frame times are sums of 1/60 s and intervals arrive as floats (0.02f is a hair under 0.02);
// the tolerance keeps a timer from slipping a frame either way.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::Timer* Scheduler::findLive(const void* target, const std::string& key) {
  for (auto* list : {&timers_, &pendingTimers_})
    for (Timer& t : *list)
      if (!t.dead && t.target == target && t.key == key) return &t;
  return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key, bool paused) {
  Timer timer{std::move(callback),
              target,
              key,
              std::max(0.0, double(interval)),
              std::max(0.0, double(delay)),
              0,
              repeat,
              delay > 0,
              paused};
  if (Timer* existing = findLive(target, key)) {
    // Outside a walk the entry is overwritten in place and keeps its position in the firing order;
    // during one, the replacement joins the end and first runs next frame.
    if (!updating_) {
      *existing = std::move(timer);
      return;
    }
    // Its callback may be the one running right now: retire it rather than overwrite it.
    existing->dead = someDead_ = true;
  }
  (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  if (Timer* t = findLive(target, key)) t->dead = someDead_ = true;
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  return const_cast<Scheduler*>(this)->findLive(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* node, bool paused) {
  // A second request for the same node is dropped, its `paused` value included.
  for (auto* list : {&updaters_, &pendingUpdaters_})
    for (Updater& u : *list)
      if (!u.dead && u.node == node) return;
  (updating_ ? pendingUpdaters_ : updaters_).push_back({node, paused});
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto* list : {&updaters_, &pendingUpdaters_})
    for (Updater& u : *list)
      if (u.node == target) u.dead = someDead_ = true;
}

void Scheduler::unscheduleAll(const void* target) {
  for (auto* list : {&timers_, &pendingTimers_})
    for (Timer& t : *list)
      if (t.target == target) t.dead = someDead_ = true;
  unscheduleUpdate(target);
}

void Scheduler::pauseTarget(const void* target) {
  // Counted whether or not an entry matches the target.
  noteStateEvent();
  for (auto* list : {&timers_, &pendingTimers_})
    for (Timer& t : *list)
      if (t.target == target) t.paused = true;
  for (auto* list : {&updaters_, &pendingUpdaters_})
    for (Updater& u : *list)
      if (u.node == target) u.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  noteStateEvent();
  for (auto* list : {&timers_, &pendingTimers_})
    for (Timer& t : *list)
      if (t.target == target) t.paused = false;
  for (auto* list : {&updaters_, &pendingUpdaters_})
    for (Updater& u : *list)
      if (u.node == target) u.paused = false;
}

void Scheduler::update(double dt) {
  dt *= timeScale_;
  updating_ = true;
  for (size_t i = 0; i < updaters_.size(); ++i) {
    if (updaters_[i].dead || updaters_[i].paused) continue;
    updaters_[i].node->update(float(dt));
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (t.dead || t.paused) continue;
    t.elapsed += dt;
    // Runs the callback and tells whether the timer may fire again this frame. A repeat of 2 gives
    // three calls: `remaining` goes 2, 1, 0, and the call made at 0 retires the timer.
    auto fire = [&](double passed) {
      noteStateEvent();
      t.callback(float(passed));
      // The callback may have unscheduled or replaced this very timer.
      if (t.dead) return false;
      if (t.remaining == kRepeatForever) return true;
      if (t.remaining == 0) {
        t.dead = someDead_ = true;
        return false;
      }
      --t.remaining;
      return true;
    };
    bool firedNow = false;
    if (t.delayed) {
      if (t.elapsed + kEpsilon < t.delay) continue;
      // Time past the delay counts towards the first interval: delay 0.05, interval 0.02 and dt
      // 0.08 fire once for the delay, once for the interval, and carry 0.01.
      t.elapsed -= t.delay;
      t.delayed = false;
      firedNow = true;
      if (!fire(t.delay)) continue;
    }
    if (t.interval <= 0) {
      // At most once a frame.
      if (!firedNow) fire(dt);
      t.elapsed = 0;
      continue;
    }
    // `paused` is tested again each round, as a callback can pause its own timer halfway through
    // catching up.
    while (!t.dead && !t.paused && t.elapsed + kEpsilon >= t.interval) {
      t.elapsed -= t.interval;
      if (!fire(t.interval)) break;
    }
  }
  updating_ = false;
  // Most frames end nothing and schedule nothing: the lists are left as they are.
  if (someDead_) {
    someDead_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(updaters_, [](const Updater& u) { return u.dead; });
  }
  if (!pendingTimers_.empty()) {
    // A pending timer may have been ended before it ever ran.
    for (Timer& t : pendingTimers_)
      if (!t.dead) timers_.push_back(std::move(t));
    pendingTimers_.clear();
  }
  if (!pendingUpdaters_.empty()) {
    for (Updater& u : pendingUpdaters_)
      if (!u.dead) updaters_.push_back(u);
    pendingUpdaters_.clear();
  }
}

void Scheduler::clear() {
  someDead_ = false;
  timers_.clear();
  updaters_.clear();
  pendingTimers_.clear();
  pendingUpdaters_.clear();
}

}  // namespace eng
