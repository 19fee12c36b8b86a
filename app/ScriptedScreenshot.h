// Screenshots of a scripted game: the simulator's script played on the rendered game screen.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Application.h"

namespace shots {

struct ScriptedRun {
  std::string scriptFile;
  std::string outFile;    // written when the script has ended
  std::string boardFile;  // exact starting colours; "" keeps the level's own
  int level = 1;
  uint64_t seed = 0;  // the seed the game was started with, for `dump`
};

/// Renders `app` offscreen, which must open the game screen of `run.level`, until the
/// level-start panel has gone and the board has settled, then plays the script in 1/60 s frames:
/// the simulator's lines, and `shot FILE`, which writes the frame of that moment as PNG. 0 when
/// every picture was written; 1 with a one-line error on stderr otherwise (a bad script or
/// board is reported before anything runs).
int runScriptedScreenshot(eng::Application& app, const ScriptedRun& run);

}  // namespace shots
