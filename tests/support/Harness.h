#pragma once
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/headless/Headless.h"

namespace testing_support {

/// Boots the director on the headless backend with the game's resource search paths, a fixed
/// seed and a clean state; tears everything down after the test.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void advance(double seconds) { clock.advance(seconds); }
  void stepFrames(int frames) { clock.stepFrames(frames); }
  void tap(eng::Vec2 at) { eng::headless::input::tap(at); }
  /// Finger down at `from`, moved in `steps` equal steps to `to`, lifted there.
  void drag(eng::Vec2 from, eng::Vec2 to, int steps = 4);

  eng::headless::Installed backend{};
  eng::headless::Clock clock;
};

}  // namespace testing_support
