/*
 * Boots the headless director with the game's resource paths and a fixed seed, resets it
 * afterwards, and turns a drag into touches.
 */
#include "tests/support/Harness.h"

#include "engine/FileUtils.h"
#include "engine/Random.h"

namespace testing_support {

void HeadlessTest::SetUp() {
  backend = eng::headless::install();
  eng::FileUtils& files = eng::director().fileUtils();
  files.setResourceRoot(SUGAR_SOURCE_DIR);
  files.setSearchPaths({"res", "res/panelccs"});
  eng::Random::seed(1);
}

void HeadlessTest::TearDown() { eng::director().reset(); }

void HeadlessTest::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
  using namespace eng::headless::input;
  touchDown(from);
  // With 4 steps the moves land at 1/4, 1/2, 3/4 and the full way.
  for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (float(i) / float(steps)));
  touchUp(to);
}

}  // namespace testing_support
