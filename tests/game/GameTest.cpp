/*
 * Puts the game's static state into a known condition before each test and offers ways to open or
 * read a level. SetUp runs the headless base first, then loads the sprite sheets and resets the
 * level, sound and host settings. openLevel and readAs both store the level number in a static
 * before they call the game code that builds or reads the level.
 */
#include "tests/game/GameTest.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "engine/AnimationCache.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"

namespace game_testing {

std::string editedLevel(const std::string& text, const std::function<void(rapidjson::Document&)>& edit) {
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  edit(doc);
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  doc.Accept(writer);
  return out.GetString();
}

void GameTest::SetUp() {
  HeadlessTest::SetUp();
  eng::director().fileUtils().setSearchPaths({"tests/game/fixtures", "res", "res/panelccs"});
  for (const char* sheet :
       {"gameplayimages", "levelpageElements", "match", "panelplist", "panels", "panelsnew", "worlds"})
    ASSERT_TRUE(eng::director().spriteFrameCache().addSheet(std::string("res/assests/") + sheet + ".plist"));
  std::fill(std::begin(CandyChain::no_of_stars), std::end(CandyChain::no_of_stars), 0);
  LevelReadFromJson::drawing_Gap = 0;
  GameScene::currentLevelNumber = 1;
  MainPage::soundVolume = true;
  MainPage::silencedForVideo = false;
  // With an empty table no host method is found until a test installs its own.
  host::installTable({});
}

void GameTest::TearDown() {
  HeadlessTest::TearDown();
  LevelReadFromJson::drawing_Gap = 0;
}

Controller* GameTest::openLevel(int level) {
  Controller::levelNo = level;
  eng::Scene* scene = Controller::createScene();
  if (!scene) return nullptr;
  eng::director().runWithScene(scene);
  // The scene may not be the running one right after runWithScene, so one frame is stepped to let
  // the switch happen.
  if (eng::director().runningScene() != scene) stepFrames(1);
  return dynamic_cast<Controller*>(scene->children().front());
}

bool GameTest::readAs(int level, const std::string& file) {
  GameScene::currentLevelNumber = level;
  return LevelReadFromJson::read_Json(file);
}

}  // namespace game_testing
