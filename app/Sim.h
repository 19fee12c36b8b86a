// `sugar-isles sim`: headless play of levels by a bot or a script, JSON out.
#pragma once
#include <string>

namespace sim {

/// Runs the simulator on the words after "sim"; the process exit status (2 for bad input, with
/// one line on stderr and nothing on stdout).
int runSim(int argc, const char* const* args, const std::string& resourceRoot);

}  // namespace sim
