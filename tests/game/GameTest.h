// Shared set-up of the game tests: the real sheets, fresh level statics, and a way to open the
// game screen of a level the way the level grid does.
#pragma once
#include <string>

#include "tests/support/Harness.h"

class Controller;

namespace game_testing {

class GameTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Shows the game screen of `level` (fixture levels under tests/game/fixtures/Level win over
  /// res/Level); the Controller, or null when the screen could not be made.
  Controller* openLevel(int level);
  /// Reads `file` as level `level` would be read.
  bool readAs(int level, const std::string& file);
};

}  // namespace game_testing
