// A second game screen of the level, played out of sight: the player bot tries each swap on it
// from a snapshot of the board on show and reads the board the swap settles into. It has its
// own world (scene, actions, timers, input) and its own game statics, swapped in while it
// plays, and its refills come from the bot's own draws: the game on show is left exactly as
// it was, its hidden rows and its random numbers unread.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "BoardSnapshot.h"
#include "ScreenStatics.h"
#include "app/SimBot.h"
#include "app/SimGame.h"
#include "engine/Director.h"

namespace sim {

class LookAhead {
 public:
  LookAhead(const LevelSetup& setup, bool plainFrames);
  LookAhead(const LookAhead&) = delete;
  LookAhead& operator=(const LookAhead&) = delete;
  /// Ends its screen in its own world.
  ~LookAhead();

  /// What a swap tried out of sight came to.
  struct Result {
    BoardSnapshot board;    // as it settled
    bool settled = false;   // it came to rest with the level still undecided by a bomb
    bool complete = false;  // score and every target reached
    bool refused = false;   // the game did not take the swap
  };

  /// While a Session lives, the screen out of sight is the one run; its end brings the game on
  /// show back, its random numbers as they were. Nothing of the game on show may be touched
  /// meanwhile.
  class Session {
   public:
    explicit Session(LookAhead& owner);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();
    /// Plays `move` on `from` with the hidden rows' plain candies and every refill drawn from
    /// `draws`; false only when the screen out of sight cannot be opened.
    bool play(const BoardSnapshot& from, const Move& move, uint64_t draws, Result& out);

   private:
    LookAhead& owner_;
    std::mt19937_64 shownRandom_;
  };

 private:
  bool open();
  void end();

  LevelSetup setup_;
  bool plainFrames_;
  bool opened_ = false;
  std::unique_ptr<eng::World> world_ = std::make_unique<eng::World>();
  ScreenStatics statics_;
};

}  // namespace sim
