// Moves per second of the simulator's bots on the real game screen, one core: level 5, a level
// with stones, ice, chains, bombs and objects to collect, and shipped levels 60, 110 and 170;
// the player bot (whose every move tries each swap out of sight) also on a level asking for a
// pair of line specials, which makes it look two moves ahead.
// Run pinned, e.g. `taskset -c 3 ./build/bench/bench_simbench`; frames per move and the cost of
// a frame (processor seconds per million frames) say whether a change made frames cheaper or
// fewer.
#include <benchmark/benchmark.h>

#include <string>

#include "app/SimGame.h"
#include "app/SimRun.h"
#include "engine/Director.h"

namespace {

void playLevel(benchmark::State& state, int level, const char* file, sim::BotKind bot) {
  std::string error;
  if (!sim::bootEngine(SUGAR_SOURCE_DIR, error) || (file && !sim::useLevelFile(level, file, error))) {
    state.SkipWithError(error.c_str());
    return;
  }
  sim::LevelSetup setup{level, file ? file : "", std::nullopt};
  sim::SimGame game;
  uint64_t seed = 1, moves = 0, frames = 0;
  for (auto _ : state) {
    sim::GameResult r = sim::playBotGame(game, setup, bot, seed++, false);
    if (!r.error.empty()) state.SkipWithError(r.error.c_str());
    moves += uint64_t(r.movesPlayed);
    frames += r.frames;
  }
  state.counters["moves_per_second"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
  state.counters["frames_per_move"] = moves ? double(frames) / double(moves) : 0.0;
  state.counters["s_per_million_frames"] =
      benchmark::Counter(double(frames) / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  sim::forgetLevelFile();
  eng::director().reset();
}

const char* const kBlockers = SUGAR_SOURCE_DIR "/tests/game/fixtures/Level/30.json";
// Plain cells, 30 moves, a score no game reaches, and one swap of two line specials asked for.
const char* const kLinePair = SUGAR_SOURCE_DIR "/tests/app/fixtures/line_pair_board.json";

void BM_RandomLevel5(benchmark::State& s) { playLevel(s, 5, nullptr, sim::BotKind::Random); }
void BM_GreedyLevel5(benchmark::State& s) { playLevel(s, 5, nullptr, sim::BotKind::Greedy); }
void BM_RandomBlockers(benchmark::State& s) { playLevel(s, 30, kBlockers, sim::BotKind::Random); }
void BM_GreedyBlockers(benchmark::State& s) { playLevel(s, 30, kBlockers, sim::BotKind::Greedy); }
void BM_RandomShipped(benchmark::State& s) { playLevel(s, int(s.range(0)), nullptr, sim::BotKind::Random); }
void BM_GreedyShipped(benchmark::State& s) { playLevel(s, int(s.range(0)), nullptr, sim::BotKind::Greedy); }
void BM_PlayerLevel5(benchmark::State& s) { playLevel(s, 5, nullptr, sim::BotKind::Player); }
void BM_PlayerBlockers(benchmark::State& s) { playLevel(s, 30, kBlockers, sim::BotKind::Player); }
void BM_PlayerPair(benchmark::State& s) { playLevel(s, 50, kLinePair, sim::BotKind::Player); }
void BM_PlayerShipped(benchmark::State& s) { playLevel(s, int(s.range(0)), nullptr, sim::BotKind::Player); }
BENCHMARK(BM_RandomLevel5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyLevel5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomBlockers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyBlockers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomShipped)->Arg(60)->Arg(110)->Arg(170)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyShipped)->Arg(60)->Arg(110)->Arg(170)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerLevel5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerBlockers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerShipped)->Arg(60)->Arg(110)->Arg(170)->Unit(benchmark::kMillisecond);

}  // namespace
