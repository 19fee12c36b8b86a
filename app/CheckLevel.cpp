/*
 * Runs the check-level command: the arguments give one file name and an optional level, the file
 * is read up to a size limit, and the check's result goes to standard output as JSON. Wrong
 * arguments and files that cannot be read go through usage() instead, which writes to standard
 * error and gives status 2.
 */
#include "app/CheckLevel.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "Classes/LevelDesignCheck.h"
#include "engine/FileUtils.h"

namespace {

constexpr const char* kUsage = "usage: sugar-isles check-level FILE [--level N]";
// As the game's reader: a bigger file is not a level.
constexpr size_t kMaxLevelFileBytes = 1 << 20;

int usage(const std::string& why) {
  std::fprintf(stderr, "sugar-isles: check-level: %s\n%s\n", why.c_str(), kUsage);
  return 2;
}

// On failure value may already have changed: "12x" leaves 12 in it. Three digits at most keep it
// within 999.
bool plainNumber(std::string_view s, int& value) {
  if (s.empty() || s.size() > 3) return false;
  value = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  return true;
}

}  // namespace

int runCheckLevel(int argc, char** argv) {
  std::string file;
  int level = 0;
  // Counting starts at 0, so argv must begin after the command's name.
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--level") {
      if (i + 1 >= argc || !plainNumber(argv[i + 1], level) || level < 1)
        return usage("--level needs a number");
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      return usage("unknown option '" + std::string(arg) + "'");
    } else if (file.empty()) {
      file = arg;
    } else {
      return usage("one level file at a time");
    }
  }
  if (file.empty()) return usage("no level file given");
  // Read no further than a level can be: /dev/zero or a growing file has no size to ask first.
  std::string text;
  switch (eng::readFileAtMost(file, kMaxLevelFileBytes, text)) {
    case eng::ReadResult::Read:
      break;
    case eng::ReadResult::TooBig:
      return usage("'" + file + "' is more than a level can be (1 MB)");
    case eng::ReadResult::Unreadable:
      return usage("cannot read '" + file + "'");
  }
  level_check::Result result = level_check::checkText(text, level);
  std::printf("%s\n", level_check::toJson(result).c_str());
  // A refused level has had its JSON printed too; only the status differs.
  if (result.refused) return 2;
  return result.warnings.empty() ? 0 : 1;
}
