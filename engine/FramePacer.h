#pragma once

namespace eng {

/// Paces a frame loop at a fixed rate against a clock in seconds. Each frame is due one interval
/// after the last one was due, not after it ran: the part of a sleep that overshoots its
/// deadline is made up by the next frame instead of lost, so whole-millisecond sleeps keep the
/// rate exact on average. A loop that falls more than a few frames behind (a stalled window)
/// starts over from the present instead of running the missed frames back to back.
class FramePacer {
 public:
  /// The next frame is due one interval after `now`, and covers the time from `now`.
  void restart(double now, double interval);
  /// Whole milliseconds to sleep before the next frame is due, at least 1; 0 when it is due.
  int millisecondsToWait(double now) const;
  /// A frame runs at `now`: the time it covers (since the last frame ran, or the restart); the
  /// next one is due one interval after this one was.
  double frameRuns(double now, double interval);

 private:
  double due_ = 0;
  double lastRun_ = 0;
};

}  // namespace eng
