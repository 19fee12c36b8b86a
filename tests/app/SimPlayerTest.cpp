// The player bot on exact boards: it plays for what the level asks rather than for the most
// candies, its games are the same for a seed with or without the simulator's shortcuts, and its
// look-ahead leaves the game on show as it was (a recorded game plays back the same).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Candy.h"
#include "GameScene.h"
#include "app/SimBoard.h"
#include "app/SimBot.h"
#include "app/SimDump.h"
#include "app/SimGame.h"
#include "app/SimLookAhead.h"
#include "app/SimProbe.h"
#include "app/SimReplay.h"
#include "app/SimRun.h"
#include "engine/Random.h"
#include "tests/app/SimFixture.h"

namespace {

using sim::BoardCodes;
using simtest::cell;
using simtest::noPairs;
using Cells = std::set<std::pair<int, int>>;

constexpr int kLevel = 50;
#define FIXTURE(name) SUGAR_SOURCE_DIR "/tests/app/fixtures/" name
// Plain cells and a score of 50; the first asks for three candies of colour 2, the second for
// the lock at (6, 6).
const char* const kColourTarget = FIXTURE("colour_target_board.json");
const char* const kLockTarget = FIXTURE("lock_target_board.json");
// Plain cells, a score no game reaches, and one swap of two line specials.
const char* const kLinePair = FIXTURE("line_pair_board.json");

// A line of five across the top row (colour 4) by (6, 2) up: only the top row is refilled,
// by candies the bot cannot see.
void lineOfFiveAtTheTop(BoardCodes& codes) {
  for (int col : {0, 1, 3, 4}) cell(codes, 7, col) = 4;
  cell(codes, 6, 2) = 4;
}

// Besides the line of five, a line of three across row 6 (colour 2, through (6, 6)) by (7, 7)
// down.
BoardCodes fiveOrThree() {
  BoardCodes codes = noPairs();
  lineOfFiveAtTheTop(codes);
  cell(codes, 6, 6) = 2;
  return codes;
}

// Besides the line of five, a line of four across row 1 (colour 2) by (2, 2) down, over the
// stripe the test puts at (0, 2).
BoardCodes fiveOrFourOverAStripe() {
  BoardCodes codes = noPairs();
  lineOfFiveAtTheTop(codes);
  cell(codes, 1, 1) = cell(codes, 1, 3) = 2;
  return codes;
}

Cells swapOf(const sim::Move& m) { return {{m.row, m.col}, {m.row + m.rowStep, m.col + m.colStep}}; }

class SimPlayerTest : public simtest::SimFixture {
 protected:
  void open(const char* level, const BoardCodes& codes) {
    std::string error;
    ASSERT_TRUE(sim::useLevelFile(kLevel, level, error)) << error;
    setup = {kLevel, level, codes};
    ASSERT_TRUE(game.open(setup, 7, error)) << error;
    ASSERT_TRUE(sim::board());
  }

  // The swaps a bot of that kind chooses on the board on show, over several of its seeds.
  std::set<Cells> choices(sim::BotKind kind) {
    std::set<Cells> seen;
    for (uint64_t seed = 1; seed <= 6; ++seed)
      if (auto m = sim::Bot(kind, seed, &setup).choose()) seen.insert(swapOf(*m));
    return seen;
  }

  sim::SimGame game;
  sim::LevelSetup setup;
};

TEST_F(SimPlayerTest, TakesTheSwapThatFinishesATargetOverOneThatClearsMore) {
  const Cells five{{6, 2}, {7, 2}}, three{{6, 7}, {7, 7}};
  for (const char* level : {kColourTarget, kLockTarget}) {
    SCOPED_TRACE(level);
    open(level, fiveOrThree());
    EXPECT_EQ(choices(sim::BotKind::Greedy), std::set<Cells>{five});
    EXPECT_EQ(choices(sim::BotKind::Player), std::set<Cells>{three});
    // The look-ahead left the board on show alone: the swap it chose wins the level.
    sim::playSwap(game, 7, 7, -1, 0);
    ASSERT_TRUE(sim::settle(game));
    for (int i = 0; i < 60; ++i) game.stepFrame();
    EXPECT_EQ(sim::outcome(), sim::Outcome::Won);
    sim::forgetLevelFile();
  }
}

TEST_F(SimPlayerTest, BuildsTheAskedPairOfSpecialsSideBySide) {
  open(kLinePair, fiveOrFourOverAStripe());
  GameScene* scene = sim::board();
  Candy* stripe = GameScene::candyAt(0, 2);
  ASSERT_TRUE(scene->generateSpecialCandy(stripe, rowPrefix, SpecialKind::RowEliminator, stripe->type));
  EXPECT_EQ(choices(sim::BotKind::Greedy), (std::set<Cells>{{{6, 2}, {7, 2}}}));
  EXPECT_EQ(choices(sim::BotKind::Player), (std::set<Cells>{{{1, 2}, {2, 2}}}));
  // Played, the new special stands beside the stripe, and the bot swaps the two next.
  sim::playSwap(game, 2, 2, -1, 0);
  ASSERT_TRUE(sim::settle(game));
  EXPECT_NE(GameScene::candyAt(1, 2)->specialType, SpecialKind::None);
  auto next = sim::Bot(sim::BotKind::Player, 1, &setup).choose();
  ASSERT_TRUE(next);
  EXPECT_EQ(swapOf(*next), (Cells{{0, 2}, {1, 2}}));
}

// A board restored on the screen out of sight, hidden rows and random numbers included, plays
// a swap exactly as the screen on show does: the look-ahead runs the game's own rules on the
// game's own state. On a level with stones, locks, chains, bombs and objects, after some moves.
TEST_F(SimPlayerTest, ARestoredBoardPlaysASwapAsTheBoardOnShow) {
  const char* const blockers = SUGAR_SOURCE_DIR "/tests/game/fixtures/Level/30.json";
  std::string error;
  ASSERT_TRUE(sim::useLevelFile(30, blockers, error)) << error;
  setup = {30, blockers, std::nullopt};
  ASSERT_TRUE(game.open(setup, 5, error)) << error;
  sim::Bot greedy(sim::BotKind::Greedy, 5);
  sim::LookAhead lookAhead(setup, false);
  for (int move = 0; move < 8; ++move) {
    SCOPED_TRACE(move);
    ASSERT_TRUE(sim::settle(game));
    auto m = greedy.choose();
    ASSERT_TRUE(m);
    const BoardSnapshot shown = sim::board()->snapshot();
    const std::mt19937_64 random = eng::Random::generator();
    BoardSnapshot tried;
    {
      sim::LookAhead::Session session(lookAhead);
      sim::LookAhead::Result opened;
      ASSERT_TRUE(session.play(shown, *m, 1, opened));  // opens the screen out of sight
      sim::board()->restore(shown);
      EXPECT_EQ(sim::board()->snapshot().cells, shown.cells);
      eng::Random::generator() = random;
      sim::playSwap(game, m->row, m->col, m->rowStep, m->colStep);
      ASSERT_TRUE(sim::settle(game));
      tried = sim::board()->snapshot();
    }
    sim::playSwap(game, m->row, m->col, m->rowStep, m->colStep);
    ASSERT_TRUE(sim::settle(game));
    const BoardSnapshot played = sim::board()->snapshot();
    EXPECT_EQ(tried.cells, played.cells);
    EXPECT_EQ(tried.stones, played.stones);
    EXPECT_EQ(tried.remaining, played.remaining);
    EXPECT_EQ(tried.score, played.score);
    EXPECT_EQ(tried.moves, played.moves);
  }
}

// The same seed gives the same game, with the shortcuts or without, and a recorded game plays
// back to the same end: the look-ahead changes nothing of the game on show.
TEST_F(SimPlayerTest, GamesAreTheSameForASeedAndPlayBackFromTheirReplay) {
  const char* const blockers = SUGAR_SOURCE_DIR "/tests/game/fixtures/Level/30.json";
  const sim::LevelSetup setups[] = {{60, "", std::nullopt}, {30, blockers, std::nullopt}};
  for (const sim::LevelSetup& level : setups) {
    SCOPED_TRACE(level.level);
    std::string error;
    if (!level.levelFile.empty()) {
      ASSERT_TRUE(sim::useLevelFile(level.level, level.levelFile, error)) << error;
    }
    const uint64_t seed = 4;
    sim::GameResult results[3];
    std::vector<sim::InputEvent> events;
    uint64_t endFrame = 0;
    for (int run = 0; run < 3; ++run) {
      sim::SimGame one;
      one.plainFrames = run == 2;
      if (run == 0) one.recording = &events;
      results[run] = sim::playBotGame(one, level, sim::BotKind::Player, seed, true);
      ASSERT_TRUE(results[run].error.empty()) << results[run].error;
      if (run == 0) endFrame = one.frame();
    }
    for (int run : {1, 2}) {
      EXPECT_EQ(results[run].trace, results[0].trace) << "run " << run;
      EXPECT_EQ(results[run].frames, results[0].frames) << "run " << run;
      EXPECT_EQ(results[run].won, results[0].won) << "run " << run;
    }
    const std::string end =
        results[0].trace.substr(results[0].trace.rfind('\n', results[0].trace.size() - 2) + 1);
    sim::SimGame again;
    ASSERT_TRUE(
        sim::playReplay({level, sim::levelFileHash(level.level), seed, events, endFrame}, again, error))
        << error;
    EXPECT_EQ(sim::dumpBoard(seed) + "\n", end);
    sim::forgetLevelFile();
  }
}

}  // namespace
