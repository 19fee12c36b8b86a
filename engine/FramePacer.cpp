#include "engine/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Behind by more than this many frames, the loop is set to the present again.
constexpr double kFramesToCatchUp = 4;
}  // namespace

void FramePacer::restart(double now, double interval) {
  due_ = now + interval;
  lastRun_ = now;
}

int FramePacer::millisecondsToWait(double now) const {
  if (now >= due_) return 0;
  // A sleep ends late, never early: rounding down only costs one more short sleep.
  return std::max(1, int(std::floor((due_ - now) * 1000)));
}

double FramePacer::frameRuns(double now, double interval) {
  const double covered = now - lastRun_;
  lastRun_ = now;
  due_ += interval;
  if (now - due_ > kFramesToCatchUp * interval) due_ = now + interval;
  return covered;
}

}  // namespace eng
