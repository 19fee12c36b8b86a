// The shipped levels: every file the level grid can start is read by the game's reader and
// drawn with frames that exist.
#include <string>

#include "Candy.h"
#include "GameConstants.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "tests/game/GameTest.h"

namespace {

using LevelCatalogueTest = game_testing::GameTest;

// The first log line that tells of a fault while a level is read and its board is built.
std::string faultIn(const eng::LogCapture& log) {
  for (const std::string& line : log.lines())
    if (line.find("rejected") != std::string::npos || line.find("no frame named") != std::string::npos ||
        line.find("cannot") != std::string::npos)
      return line;
  return "";
}

TEST_F(LevelCatalogueTest, EveryLevelIsReadAndDrawnWithFramesThatExist) {
  // The shipped files only, not the test fixtures of the same numbers.
  eng::director().fileUtils().setSearchPaths({"res", "res/panelccs"});
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    eng::LogCapture log;
    ASSERT_NE(openLevel(level), nullptr);
    // The board is drawn at once: stones, objects, bombs, overlays and target icons are up.
    advance(0.1);
    EXPECT_EQ(faultIn(log), "");
    ASSERT_NE(GameScene::gamePlayLayer, nullptr);
    int candies = 0, cells = 0;
    for (int k = 0; k < NO_OF_ROW * NO_OF_COLUMN; ++k) {
      if (GameScene::tile_Array[k]->value == 0) continue;
      ++cells;
      candies += GameScene::candy_List[k] && GameScene::candy_List[k]->sprite;
    }
    EXPECT_EQ(candies, cells) << "a cell of the board has no piece";
  }
}

}  // namespace
