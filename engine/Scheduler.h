#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

/// Timed callbacks and per-frame updates, keyed by (target, key). Order is deterministic:
/// per-frame updates first, in the order they were scheduled, then timers in the order they
/// were scheduled. Callbacks may schedule and unschedule anything, their own entry included;
/// entries added during an update first run on the next frame.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = ~0u;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Fires after `delay`, then every `interval`, `repeat` + 1 times in all. Replaces an entry
  /// of the same target and key (keeping its place in the order).
  void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                const std::string& key, bool paused);
  void unschedule(const void* target, const std::string& key);
  bool isScheduled(const void* target, const std::string& key) const;
  /// Calls `update(dt)` of the node once per frame.
  void scheduleUpdate(Node* node, bool paused);
  void unscheduleUpdate(const void* target);
  /// Ends every timer and the per-frame update of the target.
  void unscheduleAll(const void* target);
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  /// Time scale applied to every dt (1 = real time).
  void setTimeScale(float s) { timeScale_ = s; }

  /// Advances every entry by `dt` seconds. A timer whose interval is shorter than `dt` fires
  /// as often as its interval fits, carrying the remainder, so a 0.02 s tick fires 50 times
  /// per second whatever the frame rate.
  void update(double dt);
  void clear();

 private:
  struct Timer {
    Callback callback;
    const void* target;
    std::string key;
    double interval;
    double delay;
    double elapsed = 0;
    unsigned remaining;  // fires left after the first; kRepeatForever for ever
    bool delayed;        // still waiting for the first delay
    bool paused;
    bool dead = false;
  };
  struct Updater {
    Node* node;
    bool paused;
    bool dead = false;
  };
  std::vector<Timer> timers_;
  std::vector<Updater> updaters_;
  std::vector<Timer> pendingTimers_;
  std::vector<Updater> pendingUpdaters_;
  bool updating_ = false;
  bool someDead_ = false;  // an entry waits to be erased
  float timeScale_ = 1;
  Timer* findLive(const void* target, const std::string& key);
};

}  // namespace eng
