// The simulator on the real game screen: exact boards played by scripts, bot games, and the
// same results however the games are spread over processes.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Candy.h"
#include "GameScene.h"
#include "Utility.h"
#include "app/Sim.h"
#include "app/SimBoard.h"
#include "app/SimDump.h"
#include "app/SimGame.h"
#include "app/SimReplay.h"
#include "app/SimRun.h"
#include "app/SimScript.h"
#include "engine/Director.h"
#include "tests/app/SimFixture.h"

namespace {

namespace fs = std::filesystem;
using sim::BoardCodes;

// A level of plain cells, 30 moves and a target no game reaches, read as level 50.
constexpr int kOpenLevel = 50;
const char* const kOpenBoardLevel = SUGAR_SOURCE_DIR "/tests/app/fixtures/open_board.json";

using simtest::cell;
using simtest::noPairs;

class SimTest : public simtest::SimFixture {
 protected:
  // Opens the open level on `codes` and runs the script; the dumps it asked for, parsed.
  std::vector<rapidjson::Document> play(const BoardCodes& codes, const std::string& script) {
    std::string error;
    EXPECT_TRUE(sim::useLevelFile(kOpenLevel, kOpenBoardLevel, error)) << error;
    std::vector<sim::ScriptStep> steps;
    EXPECT_TRUE(sim::parseScript(script, {}, steps, error)) << error;
    sim::LevelSetup setup{kOpenLevel, kOpenBoardLevel, codes};
    EXPECT_TRUE(game.open(setup, 7, error)) << error;
    std::vector<std::string> lines;
    game.dumps = &lines;
    EXPECT_TRUE(sim::runScript(steps, game, error)) << error;
    std::vector<rapidjson::Document> dumps(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      dumps[i].Parse(lines[i].c_str());
      EXPECT_FALSE(dumps[i].HasParseError()) << lines[i];
    }
    return dumps;
  }

  static int typeAt(const rapidjson::Document& dump, int row, int col) {
    return dump["cells"][row][col]["type"].GetInt();
  }
  static bool anyLine(const rapidjson::Document& dump) {
    for (int row = 0; row < NO_OF_ROW; ++row)
      for (int col = 0; col < NO_OF_COLUMN; ++col) {
        int t = typeAt(dump, row, col);
        if (t < 1 || t > 5) continue;
        if (col <= 5 && typeAt(dump, row, col + 1) == t && typeAt(dump, row, col + 2) == t) return true;
        if (row <= 5 && typeAt(dump, row + 1, col) == t && typeAt(dump, row + 2, col) == t) return true;
      }
    return false;
  }

  sim::SimGame game;
};

TEST_F(SimTest, LineOfThreeScores81AndSettlesWithoutALine) {
  BoardCodes codes = noPairs();
  // Row 0 reads 4 4 5 ..., and the 4 above the 5 comes down to finish the line.
  cell(codes, 0, 0) = cell(codes, 0, 1) = cell(codes, 1, 2) = 4;
  auto dumps = play(codes, "dump\nswap 1 2 down\nsettle\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["score"].GetInt(), 0);
  EXPECT_EQ(dumps[1]["score"].GetInt(), 81);
  EXPECT_EQ(dumps[1]["moves"].GetInt(), dumps[0]["moves"].GetInt() - 1);
  EXPECT_STREQ(dumps[1]["state"].GetString(), "playing");
  EXPECT_TRUE(dumps[1]["input"].GetBool());
  EXPECT_FALSE(anyLine(dumps[1]));
  // Columns 0 to 2 came down by one cell, the swapped 5 with them; the rest stayed.
  BoardCodes after = codes;
  std::swap(cell(after, 0, 2), cell(after, 1, 2));
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col) {
      int expected = col <= 2 ? cell(after, row + 1, col) : cell(after, row, col);
      EXPECT_EQ(typeAt(dumps[1], row, col), expected) << row << "," << col;
    }
}

TEST_F(SimTest, SwapWithoutALinePlaysBackAndChangesNothing) {
  BoardCodes codes = noPairs();
  auto dumps = play(codes, "dump\nswap 3 3 right\nwait 0.1\ndump\nsettle\ndump\n");
  ASSERT_EQ(dumps.size(), 3u);
  // Half-way the candies are on their way; once settled they are back and no move was charged.
  EXPECT_FALSE(dumps[1]["input"].GetBool());
  EXPECT_EQ(dumps[2]["cells"], dumps[0]["cells"]);
  EXPECT_EQ(dumps[2]["moves"].GetInt(), dumps[0]["moves"].GetInt());
  EXPECT_EQ(dumps[2]["score"].GetInt(), 0);
  EXPECT_TRUE(dumps[2]["input"].GetBool());
  Candy* touched = GameScene::candyAt(3, 3);
  ASSERT_TRUE(touched->sprite);
  eng::Vec2 home = Utility::get_X_and_Y(3, 3);
  EXPECT_FLOAT_EQ(touched->sprite->position().x, home.x);
  EXPECT_FLOAT_EQ(touched->sprite->position().y, home.y);
}

TEST_F(SimTest, LineOfFourLeavesItsEliminatorOnTheSwappedCell) {
  BoardCodes codes = noPairs();
  // Row 0 reads 2 2 5 2 4: the 2 above the 5 makes a line of four across.
  cell(codes, 0, 0) = cell(codes, 0, 1) = cell(codes, 1, 2) = 2;
  auto dumps = play(codes, "swap 1 2 down\nsettle\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  const auto& swapped = dumps[0]["cells"][0][2];
  EXPECT_EQ(swapped["type"].GetInt(), 2);
  EXPECT_EQ(swapped["special"].GetInt(), codeOf(SpecialKind::ColumnEliminator));
  EXPECT_EQ(dumps[0]["score"].GetInt(), 3 * 27);
}

TEST_F(SimTest, BoardOnAHoleIsRefused) {
  std::string error;
  BoardCodes codes{};
  cell(codes, 0, 0) = 3;  // level 5 has no cell there
  sim::LevelSetup setup{5, "", codes};
  EXPECT_FALSE(game.open(setup, 1, error));
  EXPECT_NE(error.find("row 0 column 0 is a hole"), std::string::npos) << error;
}

TEST_F(SimTest, SeededGamesAreTheSameOverOneOrFourJobs) {
  // Level 1's games are short, which keeps this quick under the sanitizers.
  sim::SimOptions options;
  options.level = 1;
  options.games = 20;
  options.seed = 11;
  options.bot = sim::BotKind::Random;
  sim::LevelSetup setup{1, "", std::nullopt};
  std::string error;
  std::vector<sim::GameResult> one, four;
  ASSERT_TRUE(sim::playGames(setup, options, one, error)) << error;
  options.jobs = 4;
  ASSERT_TRUE(sim::playGames(setup, options, four, error)) << error;
  EXPECT_EQ(sim::summaryJson(options, one, 1.0), sim::summaryJson(options, four, 1.0));
  ASSERT_EQ(one.size(), four.size());
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].seed, 11 + i);
    EXPECT_EQ(one[i].frames, four[i].frames) << i;
    EXPECT_EQ(one[i].score, four[i].score) << i;
  }
  int played = 0;
  for (const auto& r : one) {
    EXPECT_TRUE(r.error.empty()) << r.seed << ": " << r.error;
    EXPECT_FALSE(r.softLock) << r.seed;
    // Level 1 gives 20 moves and is won well before they run out.
    if (r.won) {
      EXPECT_GT(r.movesLeft, 0) << r.seed;
    }
    played += r.movesPlayed;
  }
  EXPECT_GT(played, 40);
}

// The calibration reads the win rate at fewer moves off one run: a seeded game given fewer moves
// plays the same swaps, so it is won exactly when the longer game was won within them.
TEST_F(SimTest, WinsByMovesUsedTellTheWinsWithFewerMoves) {
  std::string text;
  {
    std::ifstream in(std::string(SUGAR_SOURCE_DIR) + "/res/Level/5.json");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto summary = [&](int moves) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    doc["move"] = moves;
    doc["target"] = 100;  // the score never decides here, only the targets
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    doc.Accept(writer);
    std::string path = (std::filesystem::temp_directory_path() /
                        ("sugar-fewer-moves-" + std::to_string(::getpid()) + ".json"))
                           .string();
    std::ofstream(path) << out.GetString();
    sim::SimOptions options;
    options.level = 5;
    options.games = 24;
    options.seed = 40;
    options.bot = sim::BotKind::Greedy;
    std::vector<sim::GameResult> results;
    std::string error;
    EXPECT_TRUE(sim::useLevelFile(5, path, error)) << error;
    EXPECT_TRUE(sim::playGames(sim::LevelSetup{5, path, std::nullopt}, options, results, error)) << error;
    std::filesystem::remove(path);
    sim::forgetLevelFile();  // the next run reads its own file
    rapidjson::Document json;
    json.Parse(sim::summaryJson(options, results, 1.0).c_str());
    std::vector<int> byMoves;
    for (const auto& n : json["wins_by_moves_used"].GetArray()) byMoves.push_back(n.GetInt());
    return std::pair{json["wins"].GetInt(), byMoves};
  };
  auto [allWins, byMoves] = summary(25);
  int sum = 0;
  for (int n : byMoves) sum += n;
  EXPECT_EQ(sum, allWins);
  for (int fewer : {12, 16}) {
    int within = 0;
    for (int k = 0; k < int(byMoves.size()) && k <= fewer; ++k) within += byMoves[size_t(k)];
    EXPECT_EQ(summary(fewer).first, within) << fewer;
    EXPECT_LT(within, allWins) << fewer;  // the fewer moves do lose games here
  }
}

}  // namespace

namespace {

TEST_F(SimTest, ReplayReproducesTheGameAndRefusesAChangedLevel) {
  std::vector<sim::InputEvent> events;
  game.recording = &events;
  sim::LevelSetup setup{5, "", std::nullopt};
  sim::GameResult played = sim::playBotGame(game, setup, sim::BotKind::Greedy, 21, false);
  ASSERT_TRUE(played.error.empty()) << played.error;
  ASSERT_GT(events.size(), 3u);
  const std::string finalDump = sim::dumpBoard(21);

  sim::Replay replay{setup, sim::levelFileHash(5), 21, events, game.frame()};
  fs::path file = fs::path(::testing::TempDir()) / "sim-replay.txt";
  std::string error;
  ASSERT_TRUE(sim::writeReplay(file.string(), replay, error)) << error;
  sim::Replay read;
  ASSERT_TRUE(sim::readReplay(file.string(), read, error)) << error;
  sim::SimGame again;
  ASSERT_TRUE(sim::playReplay(read, again, error)) << error;
  EXPECT_EQ(sim::dumpBoard(21), finalDump);

  // The same level number read from another file no longer matches the recorded hash.
  ASSERT_TRUE(sim::useLevelFile(5, kOpenBoardLevel, error)) << error;
  sim::SimGame changed;
  EXPECT_FALSE(sim::playReplay(read, changed, error));
  EXPECT_EQ(error, "the level file of level 5 has changed since the replay was recorded");
}

TEST_F(SimTest, BadScriptStopsWithStatus2AndPrintsNothing) {
  fs::path script = fs::path(::testing::TempDir()) / "sim-bad-script.txt";
  std::ofstream(script) << "dump\nswap 1 1 up\nfly away\n";
  const std::string path = script.string();
  const char* args[] = {"--level", "5", "--script", path.c_str()};
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  int status = sim::runSim(4, args, SUGAR_SOURCE_DIR);
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "sugar-isles sim: script " + path + ": line 3: unknown line 'fly away'\n");
}

}  // namespace

namespace {

// Games of shipped levels kept as replays: each must still end in the dump it ended in when it
// was recorded (README, "The simulator", says how to record them again after a rule change).
TEST_F(SimTest, KeptReplaysEndInTheirDumps) {
  int played = 0;
  for (const auto& entry : fs::directory_iterator(SUGAR_SOURCE_DIR "/tests/app/fixtures/replays")) {
    if (entry.path().extension() != ".replay") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string error;
    sim::Replay replay;
    ASSERT_TRUE(sim::readReplay(entry.path().string(), replay, error)) << error;
    sim::SimGame again;
    ASSERT_TRUE(sim::playReplay(replay, again, error)) << error;
    std::ifstream expected(fs::path(entry.path()).replace_extension(".dump"));
    std::string line;
    ASSERT_TRUE(std::getline(expected, line));
    EXPECT_EQ(sim::dumpBoard(replay.seed), line);
    ++played;
  }
  EXPECT_GE(played, 3);
}

}  // namespace

namespace {

// Every settled board, the score, the stars and the frame the game ended on are the same with
// the simulator's shortcuts as with plain stepping, for both bots: on level 1, on level 60 and
// on a level with stones, ice, chains, bombs and objects to collect.
TEST_F(SimTest, ShortcutsOffGiveTheSameGames) {
  const char* const blockers = SUGAR_SOURCE_DIR "/tests/game/fixtures/Level/30.json";
  const sim::LevelSetup setups[] = {
      {1, "", std::nullopt}, {60, "", std::nullopt}, {30, blockers, std::nullopt}};
  // A patient bot's pauses (hints rocking, shuffles) are passed over like any other frames.
  for (const sim::LevelSetup& setup : setups)
    for (sim::BotKind bot : {sim::BotKind::Random, sim::BotKind::Greedy})
      for (bool patient : {false, true}) {
        SCOPED_TRACE("level " + std::to_string(setup.level) +
                     (bot == sim::BotKind::Greedy ? " greedy" : " random") + (patient ? " patient" : ""));
        std::string error;
        if (!setup.levelFile.empty()) {
          ASSERT_TRUE(sim::useLevelFile(setup.level, setup.levelFile, error)) << error;
        }
        const uint64_t seed = 8;
        sim::GameResult results[2];
        for (bool plain : {false, true}) {
          sim::SimGame one;
          one.plainFrames = plain;
          results[plain] = sim::playBotGame(one, setup, bot, seed, true, patient);
          ASSERT_TRUE(results[plain].error.empty()) << results[plain].error;
        }
        const sim::GameResult &fast = results[0], &plain = results[1];
        EXPECT_EQ(fast.trace, plain.trace);
        EXPECT_EQ(fast.frames, plain.frames);
        EXPECT_EQ(fast.score, plain.score);
        EXPECT_EQ(fast.stars, plain.stars);
        EXPECT_EQ(fast.won, plain.won);
        EXPECT_EQ(fast.movesPlayed, plain.movesPlayed);
        EXPECT_EQ(fast.shuffles, plain.shuffles);
        sim::forgetLevelFile();
      }
}

// A board on which no swap makes a line is shuffled by the game once its idle check comes; the
// count shows it, and play goes on on the shuffled board.
TEST_F(SimTest, BoardWithoutAMoveIsShuffledAndCounted) {
  std::string error;
  ASSERT_TRUE(sim::useLevelFile(kOpenLevel, kOpenBoardLevel, error)) << error;
  sim::LevelSetup setup{kOpenLevel, kOpenBoardLevel, noPairs()};
  sim::GameResult r = sim::playBotGame(game, setup, sim::BotKind::Random, 3, true);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_GE(r.shuffles, 1);
  EXPECT_GT(r.movesPlayed, 0);
  // The first board the bot moved on is no longer the one it was given.
  rapidjson::Document first;
  first.Parse(r.trace.substr(0, r.trace.find('\n')).c_str());
  ASSERT_FALSE(first.HasParseError());
  BoardCodes given = noPairs();
  int changed = 0;
  for (int row = 0; row < NO_OF_ROW; ++row)
    for (int col = 0; col < NO_OF_COLUMN; ++col) changed += typeAt(first, row, col) != cell(given, row, col);
  EXPECT_GT(changed, 0);
}

}  // namespace

namespace {

// A patient bot pauses 6 or 30 s before some moves, long enough for the hint and the shuffle to
// come. On a board layered everywhere every move touches a layer: the game must hint one, never
// shuffle the board or lose the level while moves remain.
TEST_F(SimTest, APatientBotSeesNoShuffleOrLossOnABoardOfLayers) {
  const char* const layers = SUGAR_SOURCE_DIR "/tests/game/fixtures/Level/42.json";
  std::string error;
  ASSERT_TRUE(sim::useLevelFile(42, layers, error)) << error;
  sim::LevelSetup setup{42, layers, std::nullopt};
  sim::GameResult r = sim::playBotGame(game, setup, sim::BotKind::Greedy, 5, true, true);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.softLock);
  std::istringstream lines(r.trace);
  std::string line;
  int pauses[31] = {};
  rapidjson::Document last;
  while (std::getline(lines, line)) {
    last.Parse(line.c_str());
    ASSERT_FALSE(last.HasParseError()) << line;
    if (!last.HasMember("paused")) continue;
    ++pauses[last["paused"].GetInt()];
    EXPECT_EQ(last["shuffled"].GetInt(), 0) << "a pause of " << last["paused"].GetInt() << " s";
  }
  EXPECT_GT(pauses[6], 0);
  EXPECT_GT(pauses[30], 0);
  EXPECT_EQ(r.shuffles, 0);
  // The level's 30 moves are all played: it ends lost for want of score, not before.
  EXPECT_STREQ(last["state"].GetString(), "lost");
  EXPECT_EQ(last["moves"].GetInt(), 0);
  EXPECT_EQ(r.movesPlayed, 30);
}

}  // namespace
