// Shared set-up of the game tests: the real sheets, fresh level statics, and a way to open the
// game screen of a level the way the level grid does.
#pragma once
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "tests/support/Harness.h"

class Controller;

namespace game_testing {

/// The level file `text` with `edit` made to its document, written out as JSON again.
std::string editedLevel(const std::string& text, const std::function<void(rapidjson::Document&)>& edit);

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
