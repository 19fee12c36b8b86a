#include "app/SimGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "IslandPageView.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "app/SimDump.h"
#include "app/SimProbe.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/headless/Headless.h"
#include "host/DesktopHost.h"
#include "host/PlatformHost.h"

namespace sim {

namespace {

constexpr double kFrame = 1.0 / 60;
// The level-start panel takes 4.9 s; a board that has not settled long after is left as it is.
constexpr int kOpeningFrames = 20 * 60;
constexpr const char* kSheets[] = {"gameplayimages", "levelpageElements", "match", "panelplist",
                                   "panels",         "panelsnew",         "worlds"};

// What a start-up leaves behind for the first game, set again before every game so that a game
// plays the same whatever ran before it in this process.
void resetGameState(int level) {
  std::fill(std::begin(CandyChain::no_of_stars), std::end(CandyChain::no_of_stars), 0);
  std::fill(std::begin(CandyChain::bestScores), std::end(CandyChain::bestScores), 0);
  IslandPageView::unlockLevelNumber = level;
  IslandPageView::isLandOpenValue = 0;
  IslandPageView::levelNumberOpenValue = 0;
  MainPage::soundVolume = true;
  MainPage::silencedForVideo = false;
  isRevordShone = false;
  // The simulator counts a shuffle when an end check clears this; the board's other statics are
  // the game screen's to reset.
  GameScene::hintcounter = 0;
  GameScene::hintCheck = false;
  LevelReadFromJson::drawing_Gap = 0;
  eng::director().store().clear();
}

}  // namespace

bool bootEngine(const std::string& resourceRoot, std::string& error) {
  eng::Backend backend;
  backend.textures = std::make_unique<eng::headless::SizeOnlyTextures>();
  eng::director().installBackend(std::move(backend));  // no renderer: nothing is drawn
  eng::director().setDesignSize({480, 800});
  eng::director().setFrameSize({480, 800});
  eng::FileUtils& files = eng::director().fileUtils();
  files.setResourceRoot(resourceRoot);
  files.setSearchPaths({"res", "res/panelccs"});
  for (const char* sheet : kSheets) {
    std::string plist = std::string("res/assests/") + sheet + ".plist";
    if (!eng::director().spriteFrameCache().addSheet(plist)) {
      error = "cannot read the sprite sheet " + plist + " under " + resourceRoot;
      return false;
    }
  }
  eng::director().animationCache().addFile("res/assests/myanimatio.plist");
#ifdef __EMSCRIPTEN__
  // The editor's Web Worker: bots touch the board only, never a link, so the page's table stands.
  host::installTable(host::platformTable(""));
#else
  // No advertisement, page or video: every host call answers as the desktop does, opening nothing.
  host::installTable(host::desktopTable("", [](const std::string&) { return false; }));
#endif
  return true;
}

bool useLevelFile(int level, const std::string& path, std::string& error) {
  return LevelReadFromJson::replaceLevel(level, path, error);
}

void forgetLevelFile() { LevelReadFromJson::forgetReplacement(); }

std::string levelFileHash(int level) {
  std::string content;
  if (!LevelReadFromJson::levelText(level, content)) return "";
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : content) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The switches that open sets belong to the process, not to this object, and would outlast it.
// After a game with plainFrames, for example, quietTicksSkipped goes back from false to true here.
SimGame::~SimGame() {
  eng::ParticleSystem::setMovingParticles(true);
  GameScene::quietTicksSkipped = true;
  GameScene::decorationsMade = true;
  eng::director().actionManager().setPassingOverQuietFrames(false);
}

bool SimGame::open(const LevelSetup& setup, uint64_t seed, std::string& error) {
  eng::director().endScenes();
  // The lines of the opening name a rejected level file; no other line is read.
  log_.clear();
  log_.keepOnly("Level file ");
  resetGameState(setup.level);
  // Seeded before the scene is created, so that random draws made while building the board come
  // from this seed too.
  eng::Random::seed(seed);
  seed_ = seed;
  frame_ = 0;
  shuffles_ = 0;
  Controller::levelNo = setup.level;
  eng::Scene* scene = Controller::createScene();
  if (!scene) {
    error = "level " + std::to_string(setup.level) + " cannot be played: its file is missing";
    for (const std::string& line : log_.lines())
      if (size_t why = line.find(" rejected: ");
          line.rfind("Level file ", 0) == 0 && why != std::string::npos) {
        // "Level file " and " rejected: " are both 11 characters long. In "Level file Level/7.json
        // rejected: no cells" the second starts at 23, so the name is the 12 characters from 11
        // and the reason starts at 34. A file given by the caller is named by its own path, not by
        // that of the copy.
        std::string file = setup.levelFile.empty() ? line.substr(11, why - 11) : setup.levelFile;
        error = "level file " + file + ": " + line.substr(why + 11);
        break;
      }
    return false;
  }
  // The scene is autoreleased: a board that does not fit leaves it to the pool.
  if (setup.board && !applyBoard(*setup.board, error)) return false;
  // Building the scene was the last step whose log lines are read, so from here lines are kept
  // only with plainFrames. The switches below are set before the scene runs, so the opening frames
  // already follow them.
  log_.setKeeping(plainFrames);
  eng::ParticleSystem::setCachingConfigs(!plainFrames);
  eng::ParticleSystem::setMovingParticles(plainFrames);
  GameScene::quietTicksSkipped = !plainFrames;
  GameScene::decorationsMade = plainFrames;
  eng::director().actionManager().setPassingOverQuietFrames(!plainFrames);
  eng::director().runWithScene(scene);
  for (int i = 0; i < kOpeningFrames && !boardAtRest(); ++i) stepFrame();
  // Only a missing board is a failure. One still unsettled after the 1200 opening frames is
  // accepted, so callers cannot take a true result to mean that the board is at rest.
  if (!board()) {
    error = "level " + std::to_string(setup.level) + ": the game screen was not built";
    return false;
  }
  return true;
}

// Runs one frame and then counts it, so an input sent between two steps carries the number of
// frames already run.
void SimGame::stepFrame() {
  // The end check clears hintCheck when it searches for a move; finding none, it shuffles.
  const bool searchDue = GameScene::hintCheck;
  eng::director().runFrame(kFrame);
  ++frame_;
  // The flag must go from true to false within this one frame to count as a search, so a flag that
  // was already false adds nothing. The board is fetched again because the frame may have changed
  // the scene.
  if (searchDue && !GameScene::hintCheck) {
    GameScene* scene = board();
    if (scene && !scene->hintPair) ++shuffles_;
  }
}

// The event is noted with the current frame before it is passed on. playReplay relies on this
// stamp: it steps to the same count and sends the event before the next frame.
void SimGame::touch(Phase phase, eng::Vec2 at) {
  if (recording) {
    InputEvent::What what = phase == Phase::Down   ? InputEvent::What::Down
                            : phase == Phase::Move ? InputEvent::What::Move
                                                   : InputEvent::What::Up;
    recording->push_back({frame_, what, at.x, at.y});
  }
  ScriptTarget::touch(phase, at);
}

void SimGame::keyBack() {
  // A key has no position; the zeros only fill the fields.
  if (recording) recording->push_back({frame_, InputEvent::What::KeyBack, 0, 0});
  ScriptTarget::keyBack();
}

void SimGame::dump() {
  if (dumps)
    dumps->push_back(dumpBoard(seed_));
  else
    std::printf("%s\n", dumpBoard(seed_).c_str());
}

}  // namespace sim
