// sugar-isles in the browser: resources come preloaded at /res, saved progress lives in the
// browser's IndexedDB. The page's address may carry "?level=N" (open that level first, as
// --level does) and "?seed=N" (a fixed random seed, as --seed does). "?editor=1" plays the level
// the editor page left in the browser's storage as level N, with progress kept nowhere.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameConstants.h"
#include "SavedProgress.h"
#include "app/GameEntry.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/web/Platform.h"
#include "engine/web/SaveFolder.h"

namespace {

constexpr const char* kSaveFolder = "/save";
constexpr const char* kEditorFolder = "/editor";
// The number an edited level plays as unless the address gives one: an ordinary level.
constexpr int kEditorLevel = 12;

// clang-format off
EM_JS(char*, sugar_query_value, (const char* key), {
  var value = new URLSearchParams(window.location.search).get(UTF8ToString(key));
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

// The level the editor hands to Play, or null.
EM_JS(char*, sugar_editor_level, (), {
  var text = null;
  try { text = window.localStorage.getItem("sugar-isles-editor-play"); } catch (e) {}
  if (!text) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// A whole decimal number from the address, or nothing (logged when it is there but malformed).
std::optional<uint64_t> queryNumber(const char* key) {
  char* text = sugar_query_value(key);
  if (!text) return std::nullopt;
  std::string value = text;
  std::free(text);
  char* end = nullptr;
  unsigned long long n = std::strtoull(value.c_str(), &end, 10);
  if (value.empty() || value[0] == '-' || *end != '\0') {
    eng::log("ignoring %s=%s in the address: not a whole number", key, value.c_str());
    return std::nullopt;
  }
  return n;
}

// Another tab's progress, just read back into the save folder, folded into this tab's and written.
void mergeOtherTabs() {
  eng::KeyValueStore& store = eng::director().store();
  eng::KeyValueStore stored;
  if (stored.readCopy(store.path())) SavedProgress::mergeStored(stored);
  store.flush();
}

// The editor's level goes in a folder searched before res/, as the level's own file.
bool useEditorLevel(int level) {
  char* text = sugar_editor_level();
  if (!text) {
    eng::log("editor: no level to play");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::string(kEditorFolder) + "/Level", ec);
  std::ofstream out(std::string(kEditorFolder) + "/Level/" + std::to_string(level) + ".json",
                    std::ios::binary);
  out << text;
  std::free(text);
  if (ec || !out.flush()) {
    eng::log("editor: the level cannot be written to %s", kEditorFolder);
    return false;
  }
  eng::FileUtils& files = eng::director().fileUtils();
  std::vector<std::string> paths = files.searchPaths();
  paths.insert(paths.begin(), kEditorFolder);
  files.setSearchPaths(paths);
  return true;
}

// From the editor, the progress store lives in memory only: a level played there saves nothing.
void start(bool fromEditor) {
  eng::KeyValueStore& store = eng::director().store();
  if (fromEditor) {
    store.open(std::string(kEditorFolder) + "/progress.store");
  } else {
    store.open(std::string(kSaveFolder) + "/progress.store");
    store.setFlushListener(eng::web::syncSaveFolder);
  }

  LaunchOptions options;
  options.seed = queryNumber("seed");
  if (auto level = queryNumber("level")) {
    // A level that does not exist opens the menu: a page must never be left without a screen.
    if (*level >= 1 && *level <= uint64_t(kLevelCount))
      options.level = int(*level);
    else
      eng::log("There is no level %llu (levels are 1 to %d); opening the menu", (unsigned long long)*level,
               kLevelCount);
  }
  if (fromEditor) {
    if (!options.level) options.level = kEditorLevel;
    if (!useEditorLevel(*options.level)) options.level.reset();
  } else {
    options.dataDir = kSaveFolder;
  }
  if (options.seed)
    eng::Random::seed(*options.seed);
  else
    eng::Random::seedFromClock();
  // The page lives on after main returns; so does the game.
  static std::unique_ptr<eng::Application> app = createGameApplication(options);
  eng::web::run(*app);
}

}  // namespace

int main() {
  eng::FileUtils& files = eng::director().fileUtils();
  files.setResourceRoot("/");
  files.setSearchPaths({"res", "res/panelccs"});
  if (queryNumber("editor"))
    start(true);
  else
    eng::web::mountSaveFolder(
        kSaveFolder, [] { start(false); }, mergeOtherTabs);
  return 0;
}
