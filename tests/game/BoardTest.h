// The shared set-up of the board suites: a fixture level's game screen, opened as the level grid
// opens it, with its board at hand.
#pragma once
#include "tests/game/GameTest.h"

class GameScene;

namespace game_testing {

class BoardTest : public GameTest {
 protected:
  // Fixture levels (tests/game/fixtures/Level) that several suites open.
  /// An open board of 20 moves and 5000 points, with one hole in the spawn rows at (9, 3).
  static constexpr int kOpenLevel = 40;
  /// An open board of 10 moves and 500 points: the end of the level comes soon.
  static constexpr int kShortLevel = 90;

  enum class Tick { Runs, Stopped };
  struct Opening {
    /// Waits out the level-start panel, which holds input for 4.9 s.
    bool pastPanel = true;
    /// Stopped: only the calls a test makes change the board.
    Tick tick = Tick::Runs;
  };

  /// Opens `level` and sets `board`; null (and a failure) when the screen cannot be made. The
  /// board statics a cascade leaves (the refill flag, the match lists, the last swap and the
  /// selection) must be clean on the new screen: the game resets them, and this only checks,
  /// so that a screen inheriting the last one's cascade fails here.
  GameScene* openBoard(int level, Opening opening);
  GameScene* openBoard(int level) { return openBoard(level, Opening{}); }

  GameScene* board = nullptr;
};

}  // namespace game_testing
