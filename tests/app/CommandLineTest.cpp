/*
 * Checks parseCommandLine without starting the game. Every case goes through the parse helper,
 * which supplies the program name. Accepted argument lists are checked by the fields they fill in
 * CommandLine, refused ones by the exact text of the error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

bool parse(std::vector<const char*> args, CommandLine& out, std::string& error) {
  // The parser gets an argv as main would, with the program's name first. `args` is a copy, so the
  // lists in the tables stay as written.
  args.insert(args.begin(), "sugar-isles");
  return parseCommandLine(int(args.size()), args.data(), out, error);
}

TEST(CommandLineTest, ModesAndValuesAreRead) {
  // One CommandLine serves all the calls of this test, so values left by an earlier call must not
  // upset a later one: --level comes up again without being a repeat, and Play is expected after
  // Screenshot.
  CommandLine line;
  std::string error;
  ASSERT_TRUE(parse({}, line, error));
  EXPECT_EQ(line.mode, CommandLine::Mode::Play);
  EXPECT_FALSE(line.level.has_value());

  ASSERT_TRUE(parse({"--level", "5", "--screenshot", "out.png", "--after", "6.5", "--seed", "42",
                     "--data-dir", "/tmp/d", "--stats"},
                    line, error))
      << error;
  EXPECT_EQ(line.mode, CommandLine::Mode::Screenshot);
  EXPECT_EQ(line.screenshotFile, "out.png");
  EXPECT_DOUBLE_EQ(line.after, 6.5);
  // `level` is optional, and an empty one is unequal to 5, so this checks both that it is there
  // and what it holds.
  EXPECT_EQ(line.level, 5);
  EXPECT_EQ(line.seed, 42u);
  EXPECT_EQ(line.dataDir, "/tmp/d");
  EXPECT_TRUE(line.stats);

  ASSERT_TRUE(parse({"--level", "5", "--level-file", "l.json", "--board", "b.json", "--script", "s.txt",
                     "--screenshot", "out.png"},
                    line, error))
      << error;
  EXPECT_EQ(line.scriptFile, "s.txt");
  EXPECT_EQ(line.boardFile, "b.json");
  EXPECT_EQ(line.levelFile, "l.json");

  // A level from a file may be played in a window, as the level it stands for.
  ASSERT_TRUE(parse({"--level", "7", "--level-file", "l.json"}, line, error)) << error;
  // A level file alone does not change the mode; the earlier list became a screenshot run through
  // --screenshot.
  EXPECT_EQ(line.mode, CommandLine::Mode::Play);
  EXPECT_EQ(line.levelFile, "l.json");

  ASSERT_TRUE(parse({"--version"}, line, error));
  EXPECT_EQ(line.mode, CommandLine::Mode::Version);
  ASSERT_TRUE(parse({"--help"}, line, error));
  EXPECT_EQ(line.mode, CommandLine::Mode::Help);
  ASSERT_TRUE(parse({"--demo"}, line, error));
  EXPECT_TRUE(line.demo);
}

TEST(CommandLineTest, BadArgumentsGiveOneLine) {
  // The rows mark the limits of each value. Levels 0 and 100001 are both refused, as is 3600.5
  // seconds. 1e3 would be 1000, within the range, but exponents and hex are not accepted as
  // notation. An option in the place of a value counts as a missing value, as in "--data-dir
  // --stats", and -h after --help counts as a repeat.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--fast"}, "unknown argument '--fast'"},
      {{"--level"}, "--level needs a level number"},
      {{"--level", "0"}, "--level: '0' is not a level number"},
      {{"--level", "3x"}, "--level: '3x' is not a level number"},
      {{"--level", "99999999999999999999"}, "--level: '99999999999999999999' is not a level number"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
      {{"--screenshot"}, "--screenshot needs a file name"},
      {{"--screenshot", "a.png", "--after", "nan"},
       "--after: 'nan' is not a number of seconds from 0 to 3600"},
      {{"--screenshot", "a.png", "--after", "-2"}, "--after: '-2' is not a number of seconds from 0 to 3600"},
      {{"--after", "2"}, "--after goes with --screenshot"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--data-dir", "--stats"}, "--data-dir needs a folder"},
      {{"--screenshot", "--after", "3"}, "--screenshot needs a file name"},
      {{"--level", " 5"}, "--level: ' 5' is not a level number"},
      {{"--level", "+5"}, "--level: '+5' is not a level number"},
      {{"--level", "-5"}, "--level: '-5' is not a level number"},
      {{"--level", "100001"}, "--level: '100001' is not a level number"},
      {{"--level", "5", "--level", "6"}, "--level is given twice"},
      {{"--seed", "0x10"}, "--seed: '0x10' is not a whole number"},
      {{"--seed", "99999999999999999999999"}, "--seed: '99999999999999999999999' is not a whole number"},
      {{"--screenshot", "a.png", "--after", "0x1"},
       "--after: '0x1' is not a number of seconds from 0 to 3600"},
      {{"--screenshot", "a.png", "--after", "1e3"},
       "--after: '1e3' is not a number of seconds from 0 to 3600"},
      {{"--screenshot", "a.png", "--after", "3600.5"},
       "--after: '3600.5' is not a number of seconds from 0 to 3600"},
      {{"--screenshot", "a.png", "--after", "."}, "--after: '.' is not a number of seconds from 0 to 3600"},
      {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given twice"},
      {{"--stats", "--stats"}, "--stats is given twice"},
      {{"--help", "-h"}, "-h is given twice"},
      {{"--script", ""}, "--script needs a file"},
      {{"--level", "2", "--board", "b.json", "--screenshot", "a.png"}, "--board goes with --script"},
      {{"--level-file", "l.json"}, "--level-file needs --level, and no --demo"},
      {{"--level", "2", "--level-file", "l.json", "--demo"}, "--level-file needs --level, and no --demo"},
      {{"--script", "s.txt", "--screenshot", "a.png"},
       "--script needs --screenshot and --level, and no --demo"},
      {{"--level", "2", "--script", "s.txt", "--screenshot", "a.png", "--after", "1"},
       "--after does not go with --script: the script says when"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // New for each row, so that no row depends on the one before.
    CommandLine line;
    std::string error;
    EXPECT_FALSE(parse(c.args, line, error));
    // Compares the whole message, so a change of wording in the parser has to be made in the table
    // too.
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
