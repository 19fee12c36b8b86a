#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/headless/Headless.h"

namespace fuzzing {

namespace fs = std::filesystem;

const std::string& scratchFolder() {
  static const std::string folder = [] {
    // Memory-backed where there is one: every input is written to a file and the store fsyncs.
    std::error_code shm;
    fs::path base = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("sugar-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Level");
    // The pictures the seed files name lie beside them in res/; so they do here.
    std::error_code ec;
    fs::path res = fs::path(SUGAR_SOURCE_DIR) / "res";
    for (const fs::path& folder :
         {res, res / "assests", fs::path(SUGAR_SOURCE_DIR) / "tests/engine/fixtures"})
      for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".png") fs::create_symlink(e.path(), dir / e.path().filename(), ec);
    fs::create_directory_symlink(res / "particle", dir / "particle", ec);
    return dir.string();
  }();
  return folder;
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = scratchFolder() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return path;
}

void bootHeadless(bool sheets) {
  static bool booted = false;
  if (booted) return;
  booted = true;
  eng::headless::install();
  // Scenes and pooled objects end before the statics they use do.
  std::atexit([] { eng::director().reset(); });
  eng::FileUtils& files = eng::director().fileUtils();
  files.setResourceRoot(SUGAR_SOURCE_DIR);
  files.setSearchPaths({scratchFolder(), "res", "res/panelccs"});
  eng::Random::seed(1);
  if (!sheets) return;
  eng::LogCapture quiet;
  for (const char* sheet :
       {"gameplayimages", "levelpageElements", "match", "panelplist", "panels", "panelsnew", "worlds"})
    eng::director().spriteFrameCache().addSheet(std::string("res/assests/") + sheet + ".plist");
}

}  // namespace fuzzing
