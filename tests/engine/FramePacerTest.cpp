// The window's frame pacing, on a clock the test moves: sleeps of whole milliseconds that wake
// up late and frames that take time to draw.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FramePacer.h"

namespace {

constexpr double kInterval = 1.0 / 60;

// The window's loop over a made-up clock: a sleep of n ms lasts n ms plus `oversleep`, a frame
// takes `work` seconds, and at `stallAt` one frame takes `stall` seconds more.
struct Loop {
  double oversleep = 0, work = 0, stallAt = -1, stall = 0;
  double now = 0, covered = 0;
  int frames = 0, sleeps = 0, framesInARowAfterStall = 0;

  void run(double seconds) {
    eng::FramePacer pacer;
    pacer.restart(now, kInterval);
    bool stalled = false, counting = false;
    while (now < seconds) {
      if (int ms = pacer.millisecondsToWait(now)) {
        now += ms / 1000.0 + oversleep;
        ++sleeps;
        counting = false;
        continue;
      }
      covered += pacer.frameRuns(now, kInterval);
      ++frames;
      if (counting) ++framesInARowAfterStall;
      now += work;
      if (!stalled && stallAt >= 0 && now >= stallAt) {
        now += stall;
        stalled = counting = true;
      }
    }
  }
};

TEST(FramePacerTest, LateWakingSleepsKeepSixtyFramesASecond) {
  struct Case {
    const char* what;
    double oversleep, work;
  };
  const Case cases[] = {{"exact sleeps, no work", 0, 0},
                        {"sleeps 0.3 ms late, 2 ms frames", 0.0003, 0.002},
                        {"sleeps 0.9 ms late, 15 ms frames", 0.0009, 0.015},
                        {"frames of exactly one interval", 0.0005, kInterval}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loop loop;
    loop.oversleep = c.oversleep;
    loop.work = c.work;
    loop.run(10.0);
    EXPECT_NEAR(loop.frames, 600, 1);
    // The game's clock keeps up with the real one.
    EXPECT_NEAR(loop.covered, loop.now - c.work, 2 * kInterval);
  }
}

TEST(FramePacerTest, AStallIsNotMadeUpByABurstOfFrames) {
  Loop loop;
  loop.oversleep = 0.0003;
  loop.work = 0.002;
  loop.stallAt = 3.0;
  loop.stall = 0.5;
  loop.run(10.0);
  // The loop owes 30 frames after the stall; it runs at most a few at once, then paces again.
  EXPECT_LE(loop.framesInARowAfterStall, 5);
  EXPECT_NEAR(loop.frames, 600 - 30, 6);
}

TEST(FramePacerTest, AfterARestartTheFirstFrameCoversOnlyTheTimeSinceIt) {
  eng::FramePacer pacer;
  pacer.restart(0, kInterval);
  EXPECT_EQ(pacer.millisecondsToWait(0), 16);
  EXPECT_EQ(pacer.millisecondsToWait(0.0165), 1) << "never a sleep of 0 before the frame is due";
  EXPECT_NEAR(pacer.frameRuns(0.017, kInterval), 0.017, 1e-12);
  // The loop stops for 5 s (a minimised window) and starts again.
  pacer.restart(5.0, kInterval);
  EXPECT_GT(pacer.millisecondsToWait(5.0), 0);
  EXPECT_NEAR(pacer.frameRuns(5.0 + kInterval, kInterval), kInterval, 1e-12);
}

}  // namespace
