#include "AppDelegate.h"

#include <algorithm>
#include <filesystem>

#include "Controller.h"
#include "GameConstants.h"
#include "Loading.h"
#include "MainPage.h"
#include "SavedProgress.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/PlatformHost.h"

namespace {

void addSearchPathOnce(eng::FileUtils& files, const char* path) {
  const auto& paths = files.searchPaths();
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) files.addSearchPath(path);
}

std::string privacyPage() {
  std::string found = eng::director().fileUtils().fullPath("privacy.html");
  if (found.empty()) {
    eng::log("host: privacy.html is missing");
    return "";
  }
  std::error_code error;
  // With an error code this overload reports failure instead of throwing; the path as found then
  // serves.
  std::filesystem::path absolute = std::filesystem::absolute(found, error);
  return error ? found : absolute.string();
}

}  // namespace

AppDelegate::AppDelegate(std::optional<int> startLevel) : startLevel_(startLevel) {}

AppDelegate::~AppDelegate() = default;

eng::SurfaceAttributes AppDelegate::surfaceAttributes() const { return {8, 8, 8, 8, 24, 8}; }

bool AppDelegate::onLaunched() {
  eng::Director& d = eng::director();
  d.setFrameInterval(1.0 / 60);
  addSearchPathOnce(d.fileUtils(), "res");
  addSearchPathOnce(d.fileUtils(), "res/panelccs");
  d.setDesignSize(designSize);
  host::installTable(host::platformTable(privacyPage()));

  eng::Scene* game = nullptr;
  if (startLevel_) {
    if (*startLevel_ < 1 || *startLevel_ > kLevelCount) {
      eng::log("There is no level %d (levels are 1 to %d)", *startLevel_, kLevelCount);
      return false;
    }
    // The island map reads the progress before any level is played; going straight to a level
    // must too, or its win would save an empty table over every other level's stars.
    SavedProgress::load();
    // Built now, so that a level that cannot be played stops the start-up before any loading;
    // its pictures are only needed once the loading screen has handed over.
    Controller::levelNo = *startLevel_;
    game = Controller::createScene();
    if (!game) return false;
  }
  eng::Scene* loading = Loading::createScene(game);
  if (!loading) return false;
  d.runWithScene(loading);
  return true;
}

void AppDelegate::onBackground() {
  if (away_) return;
  away_ = true;
  eng::director().stopFrameLoop();
  eng::AudioEngine& audio = eng::director().audio();
  // Asked before the pause below, which would otherwise make the answer false.
  musicWasPlaying_ = audio.isBackgroundMusicPlaying();
  audio.pauseAllEffects();
  audio.pauseBackgroundMusic();
}

void AppDelegate::onForeground() {
  if (!away_) return;
  away_ = false;
  // Comes before the mute check, so a muted game runs on too.
  eng::director().startFrameLoop();
  // Muted, the effects were paused before we went away and stay so.
  if (!MainPage::soundVolume) return;
  eng::AudioEngine& audio = eng::director().audio();
  audio.resumeAllEffects();
  if (musicWasPlaying_) audio.resumeBackgroundMusic();
}
