#include "app/SimRun.h"

#include <poll.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "app/SimBot.h"
#include "app/SimDump.h"
#include "app/SimPatience.h"
#include "app/SimProbe.h"
#include "engine/FileUtils.h"

namespace sim {

namespace {

// Waits until the bot may move or the game is over; false on a soft-lock. Like a player who
// sees every target and the score reached, it leaves a won board to the game's end check.
bool waitForTurn(SimGame& game, uint64_t since) {
  for (;;) {
    GameScene* scene = board();
    // Through most frames input is off and no result panel is open: neither answer can come.
    if (scene && (inputOn() || scene->resultPanelOpened())) {
      // A shown panel also counts as a turn, so the caller must test for it before asking the bot
      // for a move.
      if (resultPanelShown(scene)) return true;
      if (outcome(scene) == Outcome::Playing && boardAtRest(scene) && !scene->levelComplete()) return true;
    }
    // The limit is strict: with `since` at 500, the wait gives up once the frame number passes
    // 7700.
    if (game.frame() - since > kSoftLockFrames) return false;
    game.stepFrame();
  }
}

}  // namespace

GameResult playBotGame(SimGame& game, const LevelSetup& setup, BotKind kind, uint64_t seed, bool trace,
                       bool patient) {
  GameResult result;
  result.seed = seed;
  if (!game.open(setup, seed, result.error)) return result;
  Bot bot(kind, seed, &setup, game.plainFrames);
  std::optional<Patience> patience;
  if (patient) patience.emplace(seed);
  // The pause before the coming move, taken once per move; the next board traced carries it.
  std::optional<Pause> pause;
  // Every move the bot plays is charged: what it leaves is what the win began the bonus with.
  const int movesAtStart = LevelReadFromJson::moves;
  uint64_t since = game.frame();
  for (;;) {
    if (!waitForTurn(game, since)) {
      result.softLock = true;
      break;
    }
    if (resultPanelShown()) break;
    if (patience && !pause) {
      // The settled board the pause starts from; the game may shuffle or rock a hint meanwhile.
      if (trace) result.trace += dumpBoard(seed) + "\n";
      pause = patience->pauseBeforeMove(game);
      continue;
    }
    std::optional<Move> move = bot.choose();
    if (!move) {
      game.stepFrame();  // the game shuffles a board without a move once its idle check comes
      continue;
    }
    if (trace) result.trace += dumpBoard(seed, pause ? &*pause : nullptr) + "\n";
    pause.reset();
    const int movesBefore = LevelReadFromJson::moves;
    playSwap(game, move->row, move->col, move->rowStep, move->colStep);
    ++result.movesPlayed;
    if (LevelReadFromJson::moves == movesBefore) {
      result.error = "the swap of (" + std::to_string(move->row) + ", " + std::to_string(move->col) +
                     ") towards (" + std::to_string(move->row + move->rowStep) + ", " +
                     std::to_string(move->col + move->colStep) + ") was refused";
      break;
    }
    since = game.frame();
  }
  if (trace) result.trace += dumpBoard(seed, pause ? &*pause : nullptr) + "\n";
  result.won = outcome() == Outcome::Won;
  result.movesLeft = result.won ? movesAtStart - result.movesPlayed : 0;
  result.stars = result.won ? starsLit() : 0;
  if (GameScene* scene = board()) result.score = scene->score;
  result.shuffles = game.shuffles();
  result.frames = game.frame();
  return result;
}

namespace {

// A result as text for the pipe between processes: one line of numbers, then the error and
// the trace, each as many bytes as the line says.
std::string encode(const GameResult& r) {
  // The error and the trace may hold line breaks themselves, so their sizes go in the header
  // instead of an end mark. The order of the numbers must match the one decode reads.
  std::ostringstream out;
  out << r.seed << ' ' << r.won << ' ' << r.stars << ' ' << r.score << ' ' << r.movesLeft << ' '
      << r.movesPlayed << ' ' << r.shuffles << ' ' << r.softLock << ' ' << r.frames << ' ' << r.error.size()
      << ' ' << r.trace.size() << '\n'
      << r.error << r.trace;
  return out.str();
}

// Reads the record that starts at `at` and moves `at` to the next one. False when the header line
// is incomplete, a number is missing or fewer bytes follow than it promises.
bool decode(const std::string& data, size_t& at, GameResult& r) {
  size_t end = data.find('\n', at);
  if (end == std::string::npos) return false;
  std::istringstream line(data.substr(at, end - at));
  size_t errorSize = 0, traceSize = 0;
  if (!(line >> r.seed >> r.won >> r.stars >> r.score >> r.movesLeft >> r.movesPlayed >> r.shuffles >>
        r.softLock >> r.frames >> errorSize >> traceSize))
    return false;
  at = end + 1;
  if (data.size() < at + errorSize + traceSize) return false;
  r.error = data.substr(at, errorSize);
  r.trace = data.substr(at + errorSize, traceSize);
  at += errorSize + traceSize;
  return true;
}

void playShare(const LevelSetup& setup, const SimOptions& options, int job, int jobs,
               const std::function<void(GameResult&&)>& done) {
  SimGame game;
  game.plainFrames = options.plainFrames;
  for (int i = job; i < options.games; i += jobs)
    done(playBotGame(game, setup, options.bot, options.seed + uint64_t(i), !options.traceFile.empty(),
                     options.patient));
}

}  // namespace

bool playGames(const LevelSetup& setup, const SimOptions& options, std::vector<GameResult>& out,
               std::string& error) {
  out.clear();
  const int jobs = std::min(options.jobs, options.games);
  if (jobs <= 1) {
    playShare(setup, options, 0, 1, [&](GameResult&& r) { out.push_back(std::move(r)); });
    return true;
  }
  std::vector<int> pipes;
  std::vector<pid_t> children;
  std::fflush(nullptr);
  const pid_t parent = ::getpid();
  for (int job = 0; job < jobs; ++job) {
    int fds[2];
    if (::pipe(fds) != 0) {
      error = std::string("cannot make a pipe: ") + std::strerror(errno);
      break;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
      error = std::string("cannot start a process: ") + std::strerror(errno);
      ::close(fds[0]);
      ::close(fds[1]);
      break;
    }
    if (pid == 0) {
      // A simulator stopped by its user takes its jobs with it.
#ifndef __EMSCRIPTEN__
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
      if (::getppid() != parent) ::_exit(1);
      ::close(fds[0]);
      for (int earlier : pipes) ::close(earlier);
      bool ok = true;
      playShare(setup, options, job, jobs,
                [&](GameResult&& r) { ok = ok && eng::writeAll(fds[1], encode(r)); });
      ::close(fds[1]);
      std::fflush(nullptr);
      ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    pipes.push_back(fds[0]);
    children.push_back(pid);
  }

  // Read every pipe as it fills, so that no process waits on a full one.
  std::vector<std::string> data(pipes.size());
  std::vector<pollfd> open;
  for (int fd : pipes) open.push_back({fd, POLLIN, 0});
  size_t left = open.size();
  char buffer[65536];
  while (left > 0) {
    if (::poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t j = 0; j < open.size(); ++j) {
      if (open[j].fd < 0 || !(open[j].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = ::read(open[j].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        data[j].append(buffer, size_t(n));
        continue;
      }
      ::close(open[j].fd);
      open[j].fd = -1;
      --left;
    }
  }
  bool allFine = error.empty();
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) allFine = false;
  }
  if (!allFine) {
    if (error.empty()) error = "a simulator process failed";
    return false;
  }

  // Job j played games j, j + jobs, ...: put them back in seed order.
  std::vector<size_t> at(pipes.size(), 0);
  for (int i = 0; i < options.games; ++i) {
    size_t j = size_t(i % jobs);
    GameResult r;
    if (!decode(data[j], at[j], r)) {
      error = "a simulator process sent a broken result";
      return false;
    }
    out.push_back(std::move(r));
  }
  return true;
}

std::string summaryJson(const SimOptions& options, const std::vector<GameResult>& results,
                        double wallSeconds) {
  int wins = 0, stars[4] = {0, 0, 0, 0};
  long long movesPlayed = 0, shuffles = 0;
  uint64_t frames = 0;
  std::vector<int> scores, movesLeft;
  for (const GameResult& r : results) {
    if (r.won) {
      ++wins;
      movesLeft.push_back(r.movesLeft);
    }
    ++stars[std::clamp(r.stars, 0, 3)];
    scores.push_back(r.score);
    movesPlayed += r.movesPlayed;
    shuffles += r.shuffles;
    frames += r.frames;
  }
  auto mean = [](const std::vector<int>& v) {
    double sum = 0;
    for (int x : v) sum += x;
    return v.empty() ? 0.0 : sum / double(v.size());
  };
  std::sort(scores.begin(), scores.end());
  double median = scores.empty() ? 0.0
                  : scores.size() % 2 == 1
                      ? scores[scores.size() / 2]
                      : (scores[scores.size() / 2 - 1] + scores[scores.size() / 2]) / 2.0;
  std::sort(movesLeft.begin(), movesLeft.end(), std::greater<int>());
  std::vector<int> best(movesLeft.begin(),
                        movesLeft.begin() + long(std::ceil(double(movesLeft.size()) * 0.05)));
  const double wall = std::max(wallSeconds, 1e-9);

  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> w(out);
  w.SetMaxDecimalPlaces(4);
  w.StartObject();
  w.Key("level");
  w.Int(options.level);
  w.Key("bot");
  w.String(botName(options.bot));
  w.Key("patient");
  w.Bool(options.patient);
  w.Key("seed");
  w.Uint64(options.seed);
  w.Key("games");
  w.Int(int(results.size()));
  w.Key("wins");
  w.Int(wins);
  w.Key("win_rate");
  w.Double(results.empty() ? 0.0 : double(wins) / double(results.size()));
  w.Key("stars");
  w.StartArray();
  for (int s : stars) w.Int(s);
  w.EndArray();
  w.Key("score");
  w.StartObject();
  w.Key("mean");
  w.Double(mean(scores));
  w.Key("median");
  w.Double(median);
  w.EndObject();
  w.Key("moves_left");
  w.StartObject();
  w.Key("mean");
  w.Double(mean(movesLeft));
  w.Key("best_5_percent_mean");
  w.Double(mean(best));
  w.EndObject();
  // Won games by the moves they used: with the same seeds, a game given more moves plays the
  // same swaps, so this tells the win rate at any smaller number of moves.
  w.Key("wins_by_moves_used");
  w.StartArray();
  int mostUsed = -1;
  for (const GameResult& r : results)
    if (r.won) mostUsed = std::max(mostUsed, r.movesPlayed);
  std::vector<int> byMoves(size_t(mostUsed + 1), 0);
  for (const GameResult& r : results)
    if (r.won) ++byMoves[size_t(r.movesPlayed)];
  for (int n : byMoves) w.Int(n);
  w.EndArray();
  w.Key("moves_played");
  w.Int64(movesPlayed);
  w.Key("shuffles");
  w.Int64(shuffles);
  w.Key("soft_locks");
  w.StartArray();
  for (const GameResult& r : results)
    if (r.softLock) w.Uint64(r.seed);
  w.EndArray();
  w.Key("errors");
  w.StartArray();
  for (const GameResult& r : results) {
    if (r.error.empty()) continue;
    w.StartObject();
    w.Key("seed");
    w.Uint64(r.seed);
    w.Key("error");
    w.String(r.error.c_str());
    w.EndObject();
  }
  w.EndArray();
  w.Key("game_seconds");
  w.Double(double(frames) / 60.0);
  w.Key("wall_seconds");
  w.Double(wallSeconds);
  w.Key("moves_per_second");
  w.Double(double(movesPlayed) / wall);
  w.Key("games_per_second");
  w.Double(double(results.size()) / wall);
  w.EndObject();
  return out.GetString();
}

}  // namespace sim
