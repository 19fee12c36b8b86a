/*
 * Turns the words after "sim" into a SimOptions in two stages. parseSimOptions first walks the
 * words, storing each option as it comes, then checks which of them go together, so their order on
 * the command line does not matter to those checks. The first failure stops it with false and a
 * message, leaving in the result whatever was stored by then.
 */
#include "app/SimOptions.h"

#include "app/CommandLine.h"

namespace sim {

const char* simUsage() {
  return "usage: sugar-isles sim --level N [--level-file PATH] [--seed S] [--games G] [--bot "
         "random|greedy|player] [--patient] "
         "[--jobs J] [--board FILE] [--script FILE] [--trace FILE] [--record FILE] | sim --replay FILE";
}

bool parseSimOptions(int argc, const char* const* args, SimOptions& out, std::string& error) {
  // Starts from the defaults, so a reused struct carries nothing over from an earlier parse.
  out = {};
  for (int i = 0; i < argc; ++i) {
    std::string arg = args[i];
    const char* value = i + 1 < argc ? args[i + 1] : nullptr;
    long long n = 0;
    // Both helpers step i past the value they take, so the loop's own ++i lands on the next
    // option: for "--level 12" at i = 0, value is "12", i becomes 1 and the loop goes on at 2.
    auto number = [&](long long low, long long high, const char* what) {
      if (!value) {
        error = arg + " needs " + what;
        return false;
      }
      ++i;
      if (parseInteger(value, low, high, n)) return true;
      error = arg + ": '" + value + "' is not " + what;
      return false;
    };
    // An empty value is refused, so in the checks after the loop an empty path means the option
    // was not given.
    auto text = [&](std::string& into, const char* what) {
      if (!value || !*value) {
        error = arg + " needs " + what;
        return false;
      }
      into = args[++i];
      return true;
    };
    if (arg == "--level") {
      if (!number(1, 100000, "a level number")) return false;
      out.level = int(n);
    } else if (arg == "--seed") {
      if (!number(0, 1LL << 62, "a whole number")) return false;
      out.seed = uint64_t(n);
    } else if (arg == "--games") {
      if (!number(1, 1000000, "a number of games from 1 to 1000000")) return false;
      out.games = int(n);
    } else if (arg == "--jobs") {
      if (!number(1, 256, "a number of jobs from 1 to 256")) return false;
      out.jobs = int(n);
    } else if (arg == "--bot") {
      std::string kind;
      if (!text(kind, "random, greedy or player")) return false;
      if (kind == "random")
        out.bot = BotKind::Random;
      else if (kind == "greedy")
        out.bot = BotKind::Greedy;
      else if (kind == "player")
        out.bot = BotKind::Player;
      else {
        error = "--bot: '" + kind + "' is not random, greedy or player";
        return false;
      }
    } else if (arg == "--level-file") {
      if (!text(out.levelFile, "a file")) return false;
    } else if (arg == "--board") {
      if (!text(out.boardFile, "a file")) return false;
    } else if (arg == "--script") {
      if (!text(out.scriptFile, "a file")) return false;
    } else if (arg == "--trace") {
      if (!text(out.traceFile, "a file")) return false;
    } else if (arg == "--record") {
      if (!text(out.recordFile, "a file")) return false;
    } else if (arg == "--replay") {
      if (!text(out.replayFile, "a file")) return false;
    } else if (arg == "--patient") {
      out.patient = true;
    } else if (arg == "--plain-frames") {
      out.plainFrames = true;
    } else {
      error = "unknown argument '" + arg + "'";
      return false;
    }
  }
  // A replay is settled here, ahead of the checks below, so it needs no --level. A level other
  // than 0 means one was given, as --level takes nothing under 1.
  if (!out.replayFile.empty()) {
    if (out.level || !out.scriptFile.empty() || !out.boardFile.empty() || !out.recordFile.empty()) {
      error = "--replay takes its level, board and seed from the replay file";
      return false;
    }
    return true;
  }
  if (out.level == 0) {
    error = "sim needs --level N";
    return false;
  }
  // The number of games is 100 unless set, so recording a bot needs an explicit --games 1; with a
  // script the count is not looked at.
  if (!out.recordFile.empty() && out.scriptFile.empty() && out.games != 1) {
    error = "--record keeps one game: add --games 1";
    return false;
  }
  if (!out.scriptFile.empty() && out.patient) {
    error = "--patient goes with bot games, not with --script";
    return false;
  }
  if (!out.scriptFile.empty() && !out.traceFile.empty()) {
    error = "--trace goes with bot games, not with --script";
    return false;
  }
  return true;
}

}  // namespace sim
