// The simulator's arguments and script lines: what is taken, and the one-line faults of the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SimOptions.h"
#include "app/SimScript.h"

namespace {

// Taking the list by value lets a test write its arguments in braces. They start at the first
// option, with no program name before it, and an empty list passes a count of 0.
bool parse(std::vector<const char*> args, sim::SimOptions& out, std::string& error) {
  return sim::parseSimOptions(int(args.size()), args.data(), out, error);
}

TEST(SimOptionsTest, TakesEveryArgument) {
  sim::SimOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--level", "7", "--level-file", "x.json", "--seed", "42", "--games", "9", "--bot",
                     "greedy", "--patient", "--jobs", "3", "--board", "b.json", "--trace", "t.jsonl"},
                    o, error))
      << error;
  EXPECT_EQ(o.level, 7);
  EXPECT_EQ(o.levelFile, "x.json");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.games, 9);
  EXPECT_EQ(o.bot, sim::BotKind::Greedy);
  EXPECT_TRUE(o.patient);
  EXPECT_EQ(o.jobs, 3);
  EXPECT_EQ(o.boardFile, "b.json");
  EXPECT_EQ(o.traceFile, "t.jsonl");
  // The same `o` still holds 9 games, the greedy bot and patience from the first parse, so the
  // defaults expected below also show that a parse resets whatever its arguments leave out.
  ASSERT_TRUE(parse({"--level", "5"}, o, error));
  EXPECT_EQ(o.games, 100);
  EXPECT_EQ(o.bot, sim::BotKind::Random);
  EXPECT_FALSE(o.patient);
}

TEST(SimOptionsTest, RefusesBadArguments) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // Most cases give a valid level first, so that the missing level is not the fault reported. '5x'
  // begins with a digit yet is refused: the whole word must be a number.
  const Case cases[] = {
      {{}, "sim needs --level N"},
      {{"--level"}, "--level needs a level number"},
      {{"--level", "0"}, "--level: '0' is not a level number"},
      {{"--level", "5x"}, "--level: '5x' is not a level number"},
      {{"--level", "5", "--bot", "clever"}, "--bot: 'clever' is not random, greedy or player"},
      {{"--level", "5", "--games", "0"}, "--games: '0' is not a number of games from 1 to 1000000"},
      {{"--level", "5", "--jobs", "-2"}, "--jobs: '-2' is not a number of jobs from 1 to 256"},
      {{"--level", "5", "--seed", "-1"}, "--seed: '-1' is not a whole number"},
      {{"--level", "5", "--frobnicate"}, "unknown argument '--frobnicate'"},
      {{"--level", "5", "--record", "r.txt"}, "--record keeps one game: add --games 1"},
      {{"--level", "5", "--script", "s", "--trace", "t"}, "--trace goes with bot games, not with --script"},
      {{"--level", "5", "--script", "s", "--patient"}, "--patient goes with bot games, not with --script"},
      {{"--replay", "r.txt", "--level", "5"},
       "--replay takes its level, board and seed from the replay file"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by the case before cannot match by accident.
    sim::SimOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(SimOptionsScriptTest, ReadsEveryKindOfLine) {
  std::vector<sim::ScriptStep> steps;
  std::string error;
  const char* script =
      "# a comment\n"
      "\n"
      "swap 2 3 up\n"
      "down 10 20.5\n"
      "move 11 21\n"
      "up 12 22\n"
      "key back\n"
      "wait 0.5\n"
      "settle\n"
      "dump\n"
      "shot out.png\n";
  // The braced list names words taken besides the built-in ones; a line starting with one becomes
  // an Extra step.
  ASSERT_TRUE(sim::parseScript(script, {"shot"}, steps, error)) << error;
  using Kind = sim::ScriptStep::Kind;
  std::vector<Kind> kinds;
  for (const auto& s : steps) kinds.push_back(s.kind);
  // Eleven lines give nine steps: the comment and the blank line yield none.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Swap, Kind::Down, Kind::Move, Kind::Up, Kind::KeyBack, Kind::Wait,
                                      Kind::Settle, Kind::Dump, Kind::Extra}));
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].row, 2);
  EXPECT_EQ(steps[0].col, 3);
  // Rows count from the bottom, so up is +1.
  EXPECT_EQ(steps[0].rowStep, 1);
  EXPECT_EQ(steps[0].colStep, 0);
  EXPECT_FLOAT_EQ(steps[1].at.y, 20.5f);
  // A wait is held in frames, 60 to the second: 0.5 s gives 30.
  EXPECT_EQ(steps[5].frames, 30);
  EXPECT_EQ(steps[8].words, (std::vector<std::string>{"shot", "out.png"}));
}

TEST(SimOptionsScriptTest, AnUnknownLineIsNamedByItsNumber) {
  // Row 8 is one past the top row, 7; 'dump now' fails for its extra word.
  const char* const bad[] = {"swap 8 0 up", "swap 0 0 sideways", "swap 1 2", "down 1",  "wait -1",
                             "wait soon",   "key home",          "dump now", "jump 1 2"};
  for (const char* line : bad) {
    std::vector<sim::ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(sim::parseScript(std::string("settle\n# fine\n") + line + "\n", {}, steps, error)) << line;
    EXPECT_EQ(error, std::string("line 3: unknown line '") + line + "'");
  }
}

}  // namespace
