#include "AppDelegate.h"

#include <algorithm>
#include <filesystem>

#include "Controller.h"
#include "GameConstants.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "host/DesktopHost.h"

namespace {

const char* const kSheets[] = {
    "res/assests/gameplayimages.plist", "res/assests/levelpageElements.plist",
    "res/assests/match.plist",          "res/assests/panelplist.plist",
    "res/assests/panels.plist",         "res/assests/panelsnew.plist",
    "res/assests/worlds.plist",
};
const char* const kAnimations[] = {"res/assests/myanimatio.plist", "res/assests/levelpageanimation.plist"};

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
  std::filesystem::path absolute = std::filesystem::absolute(found, error);
  return error ? found : absolute.string();
}

}  // namespace

AppDelegate::AppDelegate(int startLevel) : startLevel_(startLevel) {}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::onLaunched() {
  eng::Director& d = eng::director();
  d.setFrameInterval(1.0 / 60);
  addSearchPathOnce(d.fileUtils(), "res");
  addSearchPathOnce(d.fileUtils(), "res/panelccs");
  d.setDesignSize(designSize);
  host::installTable(host::desktopTable(privacyPage()));

  if (startLevel_ < 1 || startLevel_ > kLevelCount) {
    eng::log("There is no level %d (levels are 1 to %d)", startLevel_, kLevelCount);
    return false;
  }
  // Until the loading screen exists, the resources load here, in its order.
  for (const char* sheet : kSheets) d.spriteFrameCache().addSheet(sheet);
  for (const char* file : kAnimations) d.animationCache().addFile(file);

  Controller::levelNo = startLevel_;
  eng::Scene* scene = Controller::createScene();
  if (!scene) return false;
  d.runWithScene(scene);
  return true;
}

void AppDelegate::onBackground() { eng::director().stopFrameLoop(); }

void AppDelegate::onForeground() { eng::director().startFrameLoop(); }
