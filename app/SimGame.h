// One game of the simulator: the real game screen of a level in the headless backend, nothing
// drawn, stepped in the game's own 1/60 s frames, touched as a player would.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SimBoard.h"
#include "app/SimScript.h"
#include "engine/Log.h"

namespace sim {

/// Which level is played and from what.
struct LevelSetup {
  int level = 1;
  std::string levelFile;  // read as level `level` in place of its shipped file; "" for that
  std::optional<BoardCodes> board;
};

/// An input event as the game received it, stamped with the frame it came before.
struct InputEvent {
  uint64_t frame = 0;
  enum class What { Down, Move, Up, KeyBack } what = What::Down;
  float x = 0, y = 0;
};

/// Boots the engine for the simulator, once per process: the headless backend with nothing
/// drawn and no sound, the game's search paths under `resourceRoot` and its sheets. False with
/// `error` when the sheets cannot be read.
bool bootEngine(const std::string& resourceRoot, std::string& error);
/// Makes the game read the bytes of `path` (read now, at most 1 MB) whenever it reads level
/// `level`; false with `error` when the file cannot be read or is too big.
bool useLevelFile(int level, const std::string& path, std::string& error);
/// Undoes useLevelFile.
void forgetLevelFile();
/// A hash of the file the game reads as level `level` (16 hex digits); "" when there is none.
std::string levelFileHash(int level);

class SimGame : public ScriptTarget {
 public:
  SimGame() = default;
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;
  /// Leaves the engine as it found it: particles move again for whatever draws next.
  ~SimGame() override;

  /// Ends whatever game ran before, resets the game's state as at start-up, seeds the random
  /// generator with `seed`, opens the level's game screen and plays it until the level-start
  /// panel has gone and the board takes its first move. False with `error` when the level
  /// cannot be opened or the board does not fit it.
  bool open(const LevelSetup& setup, uint64_t seed, std::string& error);

  void stepFrame() override;
  void touch(Phase phase, eng::Vec2 at) override;
  void keyBack() override;
  /// Prints the dump as one line on stdout, or keeps it in `dumps` when that is set.
  void dump() override;

  /// Frames stepped since open began.
  uint64_t frame() const { return frame_; }
  uint64_t seed() const { return seed_; }
  /// Shuffles the game has announced since open: end checks that found no move.
  int shuffles() const { return shuffles_; }
  std::vector<std::string>* dumps = nullptr;
  /// When set, every input event is appended here.
  std::vector<InputEvent>* recording = nullptr;
  /// The simulator's shortcuts off (log lines formatted and kept, effect files read each
  /// time, particles moved, every board tick worked through), for tests that compare the fast
  /// path against plain stepping.
  bool plainFrames = false;

 private:
  uint64_t frame_ = 0;
  uint64_t seed_ = 0;
  int shuffles_ = 0;
  // The game's log lines, kept out of the JSON on stdout; dropped at every open.
  eng::LogCapture log_;
};

}  // namespace sim
