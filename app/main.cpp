// sugar-isles: the game. Modes are picked by the command line; every mode reports bad input in
// one line and exits non-zero.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "LevelReadFromJson.h"
#include "app/CheckLevel.h"
#include "app/CommandLine.h"
#include "app/GameEntry.h"
#include "app/Sim.h"
#include "engine/DataFolder.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Termination.h"
#ifdef SUGAR_HAVE_WINDOW
#include "app/ScriptedScreenshot.h"
#include "engine/sdl/Platform.h"
#endif

namespace fs = std::filesystem;

namespace {

// The folder that holds res/: beside the binary or above it (a build tree inside the source
// tree), else the source tree the binary was built from.
std::string findResourceRoot(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "res", ec)) return dir.string();
    if (dir == dir.parent_path()) break;
  }
  return SUGAR_SOURCE_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  // TERM ends a run with no window at once; a window closes as if asked to.
  if (argc > 1 && std::string_view(argv[1]) == "sim") {
    eng::handleTerm(eng::OnTerm::Exit);
    return sim::runSim(argc - 2, argv + 2, findResourceRoot(argv[0]));
  }
  if (argc > 1 && std::string_view(argv[1]) == "check-level") return runCheckLevel(argc - 2, argv + 2);
  CommandLine args;
  std::string error;
  if (!parseCommandLine(argc, argv, args, error)) {
    std::fprintf(stderr, "sugar-isles: %s\n%s\n", error.c_str(), usageLine());
    return 2;
  }
  if (args.mode == CommandLine::Mode::Version) {
    std::printf("sugar-isles %s\n", SUGAR_VERSION);
    return 0;
  }
  if (args.mode == CommandLine::Mode::Help) {
    std::printf("%s\n", usageLine());
    return 0;
  }

  eng::handleTerm(args.mode == CommandLine::Mode::Screenshot ? eng::OnTerm::Exit : eng::OnTerm::Quit);

  eng::FileUtils& files = eng::director().fileUtils();
  files.setResourceRoot(findResourceRoot(argv[0]));
  files.setSearchPaths({"res", "res/panelccs"});

  // A script gives the same pictures on every run: its game has a fixed seed unless told.
  const bool scripted = !args.scriptFile.empty();
  if (scripted && !args.seed) args.seed = 1;
  if (args.seed)
    eng::Random::seed(*args.seed);
  else
    eng::Random::seedFromClock();

  // A screenshot starts from no progress and keeps none, unless given a data folder: the
  // player's own progress neither changes its pictures nor is changed by it.
  std::string dataDir = args.dataDir;
  if (dataDir.empty() && args.mode == CommandLine::Mode::Play)
    dataDir = eng::defaultDataFolder("sugar-isles");
  if (!dataDir.empty()) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
      std::fprintf(stderr, "sugar-isles: cannot use '%s' as the data folder: %s\n", dataDir.c_str(),
                   ec ? ec.message().c_str() : "it is not a folder");
      return 1;
    }
    // Found now, not at the first win, when the progress would be lost.
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0) {
      std::fprintf(stderr, "sugar-isles: cannot use '%s' as the data folder: %s\n", dataDir.c_str(),
                   std::strerror(errno));
      return 1;
    }
    eng::director().store().open((fs::path(dataDir) / "progress.store").string());
  }

  // The level is read from the file wherever the game reads it; its games save no progress.
  if (!args.levelFile.empty() && !LevelReadFromJson::replaceLevel(*args.level, args.levelFile, error)) {
    std::fprintf(stderr, "sugar-isles: %s\n", error.c_str());
    return 1;
  }

  std::unique_ptr<eng::Application> app =
      args.demo ? createDemoApplication() : createGameApplication({args.level, args.seed, dataDir});
#ifdef SUGAR_HAVE_WINDOW
  if (scripted)
    return shots::runScriptedScreenshot(
        *app, {args.scriptFile, args.screenshotFile, args.boardFile, *args.level, *args.seed});
  if (args.mode == CommandLine::Mode::Screenshot)
    return eng::sdl::runScreenshot(*app, {args.screenshotFile, args.after, args.stats});
  return eng::sdl::runWindow(*app, {args.stats});
#else
  std::fprintf(stderr, "sugar-isles: this build has no window or GL renderer (SDL2 was not found)\n");
  return 1;
#endif
}
