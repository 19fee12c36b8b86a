// The simulator for the level editor's check, run in a Web Worker: the same games as
// `sugar-isles sim`, one call a batch, JSON out through the module's print.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Sim.h"

extern "C" {

/// Runs `sim` on the words of `line` (split at spaces); the exit status. The summary is printed.
EMSCRIPTEN_KEEPALIVE int sugar_sim_run(const char* line) {
  std::istringstream in(line ? line : "");
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<const char*> args;
  for (const std::string& w : words) args.push_back(w.c_str());
  return sim::runSim(int(args.size()), args.data(), "/");
}
}
