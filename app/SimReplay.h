// Replays: the seed, the level file's hash, the starting board and every input event with its
// frame. Played back, they give the same game frame for frame.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SimGame.h"

namespace sim {

struct Replay {
  LevelSetup setup;
  std::string levelHash;  // of the level file the game read
  uint64_t seed = 0;
  std::vector<InputEvent> events;
  uint64_t endFrame = 0;  // the frame the recording stopped at
};

/// False with `error` when the file cannot be written.
bool writeReplay(const std::string& path, const Replay& replay, std::string& error);
/// False with `error` naming the file and the line it could not read.
bool readReplay(const std::string& path, Replay& out, std::string& error);

/// Opens the game as recorded (the level file must hash as recorded), feeds the events at their
/// frames and stops at the recorded end. False with `error` when the level cannot be opened,
/// its file has changed, or an event lies before the game could take it.
bool playReplay(const Replay& replay, SimGame& game, std::string& error);

}  // namespace sim
