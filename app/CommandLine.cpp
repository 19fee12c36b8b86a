/*
 * Turns the command line into a CommandLine record in two stages: a loop reads the arguments from
 * left to right, then the checks after it decide which options may go together. They wait for the
 * whole line so that the order of the options does not matter. The first problem ends the parse
 * with false and a message in error; out may be half filled by then. The number parsers write
 * their result only on success.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Plain decimal digits only: strtoll and strtod would also take leading blanks, signs, hex and
// exponents, so ' 5' or '0x1' would pass as numbers.
bool onlyDigits(const char* text, bool point) {
  int digits = 0, points = 0;
  for (const char* c = text; *c; ++c) {
    if (*c >= '0' && *c <= '9')
      ++digits;
    else if (point && *c == '.' && points == 0)
      ++points;
    else
      return false;
  }
  // With point set, "2.5", "5." and ".5" pass, but "." does not, having no digit.
  return digits > 0;
}

bool parseSeconds(const char* text, double& out) {
  if (!text || !onlyDigits(text, true)) return false;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // The test of *end also catches a locale with another decimal point, where strtod stops at the
  // dot.
  if (*end != '\0' || !std::isfinite(v) || v < 0 || v > 3600) return false;
  out = v;
  return true;
}

}  // namespace

bool parseInteger(const char* text, long long low, long long high, long long& out) {
  if (!text || !onlyDigits(text, false)) return false;
  // strtoll sets errno on overflow but does not clear it, so an older error would make a good
  // number fail.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

const char* usageLine() {
  return "usage: sugar-isles [--help] [--version] [--screenshot FILE [--after SECONDS]] [--stats] [--demo] "
         "[--data-dir DIR] [--level N [--level-file PATH]] [--seed N] | --level N [--level-file PATH] "
         "[--board FILE] --script "
         "FILE "
         "--screenshot FILE";
}

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  out = {};
  bool sawAfter = false;
  std::set<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option in the place of a value means the value was left out.
    const char* value = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0 ? argv[i + 1] : nullptr;
    // Only tests that a value is there; the branch that uses it must still step i past it, or the
    // value would be read as the next argument.
    auto needValue = [&](const char* what) {
      if (value) return true;
      error = arg + " needs " + what;
      return false;
    };
    // Two values for one option would leave the user guessing which one counts.
    if (arg.rfind('-', 0) == 0 && !seen.insert(arg == "-h" ? "--help" : arg).second) {
      error = arg + " is given twice";
      return false;
    }
    long long n = 0;
    if (arg == "--version") {
      out.mode = CommandLine::Mode::Version;
    } else if (arg == "--help" || arg == "-h") {
      out.mode = CommandLine::Mode::Help;
    } else if (arg == "--stats") {
      out.stats = true;
    } else if (arg == "--demo") {
      out.demo = true;
    } else if (arg == "--screenshot") {
      if (!needValue("a file name")) return false;
      out.mode = CommandLine::Mode::Screenshot;
      out.screenshotFile = argv[++i];
    } else if (arg == "--after") {
      if (!needValue("a number of seconds")) return false;
      // The index moves before parsing, so argv[i] in the message is the refused value.
      if (!parseSeconds(argv[++i], out.after)) {
        error = std::string("--after: '") + argv[i] + "' is not a number of seconds from 0 to 3600";
        return false;
      }
      sawAfter = true;
    } else if (arg == "--script" || arg == "--board" || arg == "--level-file") {
      std::string& file = arg == "--script"  ? out.scriptFile
                          : arg == "--board" ? out.boardFile
                                             : out.levelFile;
      // An empty name is refused because the checks after the loop take an empty string to mean
      // that the option was not given.
      if (!value || !*value) {
        error = arg + " needs a file";
        return false;
      }
      file = argv[++i];
    } else if (arg == "--data-dir") {
      if (!needValue("a folder")) return false;
      out.dataDir = argv[++i];
      if (out.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
    } else if (arg == "--level") {
      if (!needValue("a level number")) return false;
      // The upper limit also keeps the cast to int exact.
      if (!parseInteger(argv[++i], 1, 100000, n)) {
        error = std::string("--level: '") + argv[i] + "' is not a level number";
        return false;
      }
      out.level = int(n);
    } else if (arg == "--seed") {
      if (!needValue("a number")) return false;
      // Both limits fit in long long and the lower one is 0, so the cast to uint64_t keeps the
      // value.
      if (!parseInteger(argv[++i], 0, (1LL << 62), n)) {
        error = std::string("--seed: '") + argv[i] + "' is not a whole number";
        return false;
      }
      out.seed = uint64_t(n);
    } else {
      error = "unknown argument '" + arg + "'";
      return false;
    }
  }
  // The last mode option wins, and it is the final mode that counts: "--screenshot a.png --after 2
  // --help" ends in Help mode and is refused here.
  if (sawAfter && out.mode != CommandLine::Mode::Screenshot) {
    error = "--after goes with --screenshot";
    return false;
  }
  if (!out.boardFile.empty() && out.scriptFile.empty()) {
    error = "--board goes with --script";
    return false;
  }
  if (!out.levelFile.empty() && (!out.level || out.demo)) {
    error = "--level-file needs --level, and no --demo";
    return false;
  }
  if (!out.scriptFile.empty()) {
    if (out.mode != CommandLine::Mode::Screenshot || !out.level || out.demo) {
      error = "--script needs --screenshot and --level, and no --demo";
      return false;
    }
    // A script has to run in Screenshot mode, so the earlier check lets --after through and it
    // must be ruled out here.
    if (sawAfter) {
      error = "--after does not go with --script: the script says when";
      return false;
    }
  }
  return true;
}
