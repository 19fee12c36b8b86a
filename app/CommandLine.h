#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// The arguments of `sugar-isles`, checked.
struct CommandLine {
  enum class Mode { Play, Version, Help, Screenshot };
  Mode mode = Mode::Play;
  std::string screenshotFile;
  double after = 0;  // seconds of game time before the screenshot
  // A script played on the level's game screen in place of --after, its board and level file.
  std::string scriptFile;
  std::string boardFile;
  std::string levelFile;
  bool stats = false;
  bool demo = false;  // the engine's demo screen in place of the game
  std::string dataDir;
  std::optional<int> level;
  std::optional<uint64_t> seed;
};

/// False with a one-line `error` (without the program name) when an argument is unknown,
/// lacks its value or has a bad one.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

/// A plain decimal number from `low` to `high`; blanks, signs, hex and trailing text are refused.
bool parseInteger(const char* text, long long low, long long high, long long& out);

/// The usage line printed with errors.
const char* usageLine();
