#include "app/Sim.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/SimOptions.h"
#include "app/SimReplay.h"
#include "app/SimRun.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace sim {

namespace {

int fail(const std::string& error) {
  std::fprintf(stderr, "sugar-isles sim: %s\n", error.c_str());
  return 2;
}

// Reads the level as the game would, so that a missing or rejected file is reported before
// anything is played.
bool checkLevel(const LevelSetup& setup, std::string& error) {
  // The file has to be in place before the probe opens the level, and it stays there for the games
  // that follow.
  if (!setup.levelFile.empty() && !useLevelFile(setup.level, setup.levelFile, error)) return false;
  SimGame probe;
  return probe.open(setup, 1, error);
}

int runScriptGame(const SimOptions& options, const LevelSetup& setup) {
  std::vector<ScriptStep> steps;
  std::string error;
  if (!readScriptFile(options.scriptFile, {}, steps, error)) return fail(error);
  // Declared before the game, which keeps a pointer to it while recording, so that the list
  // outlives the game.
  std::vector<InputEvent> events;
  SimGame game;
  game.plainFrames = options.plainFrames;
  if (!options.recordFile.empty()) game.recording = &events;
  if (!game.open(setup, options.seed, error)) return fail(error);
  if (!runScript(steps, game, error)) return fail(error);
  if (options.recordFile.empty()) return 0;
  // Built only once the script has ended, as game.frame() then gives the full length. A script
  // that fails leaves no recording.
  Replay replay{setup, levelFileHash(setup.level), options.seed, events, game.frame()};
  if (!writeReplay(options.recordFile, replay, error)) return fail(error);
  return 0;
}

int runReplay(const SimOptions& options) {
  Replay replay;
  std::string error;
  if (!readReplay(options.replayFile, replay, error)) return fail(error);
  // A level file given on the command line wins over the one named in the replay, so it must be
  // set before useLevelFile reads the setup.
  if (!options.levelFile.empty()) replay.setup.levelFile = options.levelFile;
  if (!replay.setup.levelFile.empty() && !useLevelFile(replay.setup.level, replay.setup.levelFile, error))
    return fail(error);
  SimGame game;
  game.plainFrames = options.plainFrames;
  if (!playReplay(replay, game, error)) return fail(error);
  game.dump();
  return 0;
}

int runBotGames(const SimOptions& options, const LevelSetup& setup) {
  std::string error;
  std::FILE* trace = nullptr;
  if (!options.traceFile.empty() && !(trace = std::fopen(options.traceFile.c_str(), "w")))
    return fail("trace " + options.traceFile + ": cannot be written");
  auto start = std::chrono::steady_clock::now();
  std::vector<GameResult> results;
  bool played = false;
  if (!options.recordFile.empty()) {
    // One game, recorded as it is played.
    std::vector<InputEvent> events;
    SimGame game;
    game.plainFrames = options.plainFrames;
    game.recording = &events;
    results.push_back(playBotGame(game, setup, options.bot, options.seed, trace != nullptr, options.patient));
    Replay replay{setup, levelFileHash(setup.level), options.seed, events, game.frame()};
    played = writeReplay(options.recordFile, replay, error);
  } else {
    played = playGames(setup, options, results, error);
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (trace) {
    for (const GameResult& r : results) std::fputs(r.trace.c_str(), trace);
    // A long write fails in fputs itself and leaves fclose nothing to fail on.
    const bool written = !std::ferror(trace);
    if ((std::fclose(trace) != 0 || !written) && played) {
      played = false;
      error = "trace " + options.traceFile + ": cannot be written";
    }
  }
  if (!played) return fail(error);
  std::printf("%s\n", summaryJson(options, results, wall).c_str());
  return 0;
}

int runBooted(const SimOptions& options) {
  // Decided first because a replay brings its own level and board; the level, board and script
  // options are not consulted.
  if (!options.replayFile.empty()) return runReplay(options);
  std::string error;

  LevelSetup setup;
  setup.level = options.level;
  setup.levelFile = options.levelFile;
  if (!options.boardFile.empty()) {
    BoardCodes codes{};
    if (!readBoardFile(options.boardFile, codes, error)) return fail(error);
    setup.board = codes;
  }
  if (!checkLevel(setup, error)) return fail(error);
  if (!options.scriptFile.empty()) return runScriptGame(options, setup);
  return runBotGames(options, setup);
}

}  // namespace

int runSim(int argc, const char* const* args, const std::string& resourceRoot) {
  SimOptions options;
  std::string error;
  if (!parseSimOptions(argc, args, options, error)) {
    std::fprintf(stderr, "sugar-isles sim: %s\n%s\n", error.c_str(), simUsage());
    return 2;
  }
  // The game's own log lines would drown the JSON; they are kept out of sight.
  eng::LogCapture quiet;
  int status = bootEngine(resourceRoot, error) ? runBooted(options) : fail(error);
  // What was printed is the result: a summary or dump that did not reach stdout is a failure.
  if (status == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout)))
    status = fail("standard output cannot be written");
  forgetLevelFile();
  // The game screen goes while the game's statics still stand.
  eng::director().reset();
  return status;
}

}  // namespace sim
