/*
 * Checks the level reader by what it leaves in the static arrays and numbers of LevelReadFromJson
 * and GameScene after a read. Tests of sound files look at those statics directly: colours, tiles,
 * stones, targets and moves. Tests of rejected files first read a sound level, take a LevelStatics
 * snapshot, then feed in a bad file and demand both an unchanged snapshot and a logged reason. Bad
 * files come from editing or extending a sound fixture and writing the result to a scratch
 * directory, which the fixture class removes after each test. Because the statics are shared, the
 * order of reads within a test matters.
 */
#include <rapidjson/document.h>

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/game/GameTest.h"

namespace {

using game_testing::GameTest;
namespace fs = std::filesystem;

// The name is resolved by the game's file utils, so bare fixture names and names such as
// "Level/1.json" both work. Parse errors go unchecked here: pass only sound JSON, since callers
// index the result straight away.
rapidjson::Document parseFile(const std::string& name) {
  rapidjson::Document doc;
  doc.Parse(eng::director().fileUtils().readText(name).c_str());
  return doc;
}

// Everything the reader may write, to tell "nothing changed" apart from "something did".
struct LevelStatics {
  std::array<int, kBoardCells> level{};
  // Compared as addresses, so a tile replaced by a new one with the same value still counts as a
  // change; tileValues catches an edit made inside a tile that stayed.
  std::array<Tiles*, kBoardCells> tiles{};
  std::array<int, kBoardCells> tileValues{};
  std::array<int, kVisibleCells> stones{};
  std::array<int, kTargetKinds> targets{};
  int target = 0, moves = 0, gap = 0;

  // Copies the statics by value, so later reads cannot alter a snapshot already taken. A static
  // added to the struct has to be filled here as well, or both sides of a comparison hold its
  // default and no change is seen.
  static LevelStatics now() {
    LevelStatics s;
    for (int k = 0; k < kBoardCells; ++k) {
      s.level[k] = LevelReadFromJson::level_Array[k];
      s.tiles[k] = GameScene::tile_Array[k];
      // A cell without a tile is recorded as 0 instead of being dereferenced.
      s.tileValues[k] = s.tiles[k] ? s.tiles[k]->value : 0;
    }
    std::copy(std::begin(GameScene::stones), std::end(GameScene::stones), s.stones.begin());
    std::copy(std::begin(LevelReadFromJson::target_Values), std::end(LevelReadFromJson::target_Values),
              s.targets.begin());
    s.target = LevelReadFromJson::target;
    s.moves = LevelReadFromJson::moves;
    s.gap = LevelReadFromJson::drawing_Gap;
    return s;
  }
  bool operator==(const LevelStatics&) const = default;
};

class LevelReadFromJsonTest : public GameTest {
 protected:
  // The error_code overload reports a failed removal without throwing, so the base class's
  // clean-up still runs. A test that wrote no file has no directory here, which is no error
  // either.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    GameTest::TearDown();
  }
  // Writes a level file made from `base` changed by `edit`; returns its absolute name.
  std::string writeVariant(const std::string& base, const std::function<void(rapidjson::Document&)>& edit,
                           const std::string& name) {
    fs::create_directories(scratch);
    std::string path = (scratch / name).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to the reader.
    std::ofstream(path) << game_testing::editedLevel(eng::director().fileUtils().readText(base), edit);
    return path;
  }
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path scratch = fs::temp_directory_path() / ("sugar-level-test-" + std::to_string(::getpid()));
};

TEST_F(LevelReadFromJsonTest, FixedBoardsKeepTheirFileColoursAndSpawnRowsAreRandom) {
  for (const char* file :
       {"Level/1.json", "Level/2.json", "Level/3.json", "Level/4.json", "fixed_board.json"}) {
    SCOPED_TRACE(file);
    // "Level/" is six characters long, so file[6] is the digit: '3' - '0' gives level 3. The
    // fixture without a digit is read as level 3 too.
    int level = std::string(file) == "fixed_board.json" ? 3 : file[6] - '0';
    ASSERT_TRUE(readAs(level, file));
    rapidjson::Document doc = parseFile(file);
    for (int r = 0; r < NO_OF_ROW; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c)
        EXPECT_EQ(LevelReadFromJson::level_Array[r * 8 + c], doc["a"][r][c].GetInt()) << r << "," << c;
    // Index 64 is the first cell past the eight rows compared with the file; from there on only
    // the colour range can be checked, as the values are drawn.
    for (int k = 8 * 8; k < kBoardCells; ++k) {
      EXPECT_GE(LevelReadFromJson::level_Array[k], 1);
      EXPECT_LE(LevelReadFromJson::level_Array[k], 5);
    }
  }
  // The example row, and the rest of the file where it belongs.
  ASSERT_TRUE(readAs(3, "fixed_board.json"));
  // Row 2 starts at index 2 * 8 = 16, so row2[1] is cell 17, the same cell whose tile is checked
  // below for value, row and column.
  const int row2[8] = {1, 2, 2, 1, 3, 4, 5, 1};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(LevelReadFromJson::level_Array[16 + c], row2[c]);
  EXPECT_EQ(LevelReadFromJson::target, 777);
  EXPECT_EQ(LevelReadFromJson::moves, 9);
  EXPECT_EQ(LevelReadFromJson::target_Values[2], 5);
  EXPECT_EQ(GameScene::stones[7 * 8 + 3], 2);
  EXPECT_EQ(GameScene::tile_Array[2 * 8 + 1]->value, 2);
  EXPECT_EQ(GameScene::tile_Array[2 * 8 + 1]->row, 2);
  EXPECT_EQ(GameScene::tile_Array[2 * 8 + 1]->column, 1);
}

TEST_F(LevelReadFromJsonTest, RandomStartingBoardsNeverHoldThreeInARow) {
  auto at = [](int r, int c) { return LevelReadFromJson::level_Array[r * 8 + c]; };
  bool seen[6] = {};
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    eng::Random::seed(seed);
    ASSERT_TRUE(readAs(12, "all_ones.json"));
    // The rows above the visible board are included, so a column of three that crosses from the
    // visible rows into the spawn rows is caught too.
    for (int r = 0; r < kBoardRows; ++r) {
      for (int c = 0; c < NO_OF_COLUMN; ++c) {
        ASSERT_GE(at(r, c), 1);
        ASSERT_LE(at(r, c), 5);
        // The range assertions above must come first: they stop the test before a value outside 1
        // to 5 could index past the six slots.
        seen[at(r, c)] = true;
        // Each line is looked for from its last cell, so the first two columns have nothing to
        // compare: at c = 2 the cells are 2, 1 and 0. The row check below works alike.
        if (c >= 2) {
          ASSERT_FALSE(at(r, c) == at(r, c - 1) && at(r, c) == at(r, c - 2)) << seed << ": " << r << "," << c;
        }
        if (r >= 2) {
          ASSERT_FALSE(at(r, c) == at(r - 1, c) && at(r, c) == at(r - 2, c)) << seed << ": " << r << "," << c;
        }
      }
    }
  }
  // Taken over all seeds, this fails a filler that avoids lines by leaving a colour out.
  for (int colour = 1; colour <= 5; ++colour) EXPECT_TRUE(seen[colour]) << colour;
}

TEST_F(LevelReadFromJsonTest, IceCellGetsARandomColourOverALockedTile) {
  ASSERT_TRUE(readAs(20, "ice.json"));
  // The lock and the colour live apart: the tile holds -1, while level_Array at the same index 19
  // holds the candy colour under it.
  EXPECT_EQ(GameScene::tile_Array[2 * 8 + 3]->value, -1);
  EXPECT_GE(LevelReadFromJson::level_Array[2 * 8 + 3], 1);
  EXPECT_LE(LevelReadFromJson::level_Array[2 * 8 + 3], 5);
}

TEST_F(LevelReadFromJsonTest, UnreadableFilesChangeNothing) {
  ASSERT_TRUE(readAs(3, "fixed_board.json"));
  // Taken after a successful read, so the statics hold a real level and a reader that cleared them
  // before failing would be noticed.
  const LevelStatics before = LevelStatics::now();
  for (const char* file : {"invalid.json", "Level/9999.json"}) {
    SCOPED_TRACE(file);
    eng::LogCapture log;
    EXPECT_FALSE(readAs(12, file));
    EXPECT_TRUE(LevelStatics::now() == before);
    EXPECT_TRUE(log.contains(std::string("Level file ") + file + " rejected"));
  }
}

TEST_F(LevelReadFromJsonTest, MalformedFilesAreRejectedWhole) {
  using Doc = rapidjson::Document;
  // The explicit reference return type is needed: without it the lambda would return a Value by
  // copy, which rapidjson does not allow, and the edits have to reach the document itself.
  auto rows = [](Doc& d, const char* key) -> rapidjson::Value& { return d[key]; };
  // The added row has eight valid integers, so the row count is the only fault. Its memory comes
  // from the document's allocator, as the row becomes part of that document.
  auto extraRow = [](Doc& d, const char* key) {
    rapidjson::Value row(rapidjson::kArrayType);
    for (int i = 0; i < 8; ++i) row.PushBack(1, d.GetAllocator());
    d[key].PushBack(row, d.GetAllocator());
  };
  struct Case {
    const char* name;
    // The level number matters as well as the contents: "fixed_ice" puts -1 in a cell, which is a
    // fault on guided level 2 although level 20 accepts ice.
    int level;
    std::function<void(Doc&)> edit;
    const char* fault;
  };
  // Several values sit one step outside their range, such as 0 moves for 1 to 999 or gap 8 for 0
  // to 7, to catch an off-by-one limit. INT_MIN is there because negating it overflows an int.
  const Case cases[] = {
      {"no_a", 12, [](Doc& d) { d.RemoveMember("a"); }, "\"a\" is missing"},
      {"no_targets", 12, [](Doc& d) { d.RemoveMember("target_2"); }, "\"target_2\" is missing"},
      {"no_b", 12, [](Doc& d) { d.RemoveMember("b"); }, "\"b\" is missing"},
      // Won at once, or played on the moves of the level before.
      {"no_score_target", 12, [](Doc& d) { d.RemoveMember("target"); }, "\"target\" is missing"},
      {"no_move", 12, [](Doc& d) { d.RemoveMember("move"); }, "\"move\" is missing"},
      {"a_17_rows", 12, [&](Doc& d) { extraRow(d, "a"); }, "\"a\" has the wrong number of rows"},
      {"a_15_rows", 12, [&](Doc& d) { rows(d, "a").PopBack(); }, "\"a\" has the wrong number of rows"},
      {"a_9_columns", 12, [&](Doc& d) { rows(d, "a")[15].PushBack(1, d.GetAllocator()); },
       "\"a\" has a row of the wrong length"},
      {"b_9_rows", 12, [&](Doc& d) { extraRow(d, "b"); }, "\"b\" has the wrong number of rows"},
      {"b_9_columns", 12, [&](Doc& d) { rows(d, "b")[7].PushBack(0, d.GetAllocator()); },
       "\"b\" has a row of the wrong length"},
      {"targets_23", 12, [](Doc& d) { d["target_2"].PushBack(1, d.GetAllocator()); },
       "\"target_2\" is not an array of 22 integers"},
      {"four_targets", 12,
       [](Doc& d) {
         for (int k : {0, 4, 9, 13}) d["target_2"][k] = 3;
       },
       "\"target_2\" has more than three targets"},
      {"a_fraction", 12, [](Doc& d) { d["a"][3][3] = 1.5; }, "\"a\" holds a value that is not an integer"},
      {"b_text", 12, [&](Doc& d) { d["b"][0][0].SetString("stone", d.GetAllocator()); },
       "\"b\" holds a value that is not an integer"},
      {"a_row_number", 12, [](Doc& d) { d["a"][0] = 1; }, "\"a\" has a row that is not an array"},
      {"move_text", 12, [&](Doc& d) { d["move"].SetString("ten", d.GetAllocator()); },
       "\"move\" is not an integer"},
      {"not_object", 12, [](Doc& d) { d.SetArray(); }, "the document is not an object"},
      {"fixed_ice", 2, [](Doc& d) { d["a"][2][3] = -1; },
       "\"a\" holds a board cell that is not a colour 1 to 5 or 0"},
      {"no_moves", 12, [](Doc& d) { d["move"] = 0; }, "\"move\" 0 is outside 1 to 999"},
      {"negative_moves", 12, [](Doc& d) { d["move"] = -1; }, "\"move\" -1 is outside 1 to 999"},
      {"million_moves", 12, [](Doc& d) { d["move"] = 1000000; }, "\"move\" 1000000 is outside 1 to 999"},
      {"lowest_moves", 12, [](Doc& d) { d["move"] = INT_MIN; }, "\"move\" -2147483648 is outside 1 to 999"},
      {"no_score", 12, [](Doc& d) { d["target"] = 0; }, "\"target\" 0 is outside 1 to 100000000"},
      {"gap_left", 12, [](Doc& d) { d["gap"] = -1; }, "\"gap\" -1 is outside 0 to 7"},
      {"gap_off_board", 12, [](Doc& d) { d["gap"] = 8; }, "\"gap\" 8 is outside 0 to 7"},
      {"tile_code", 12, [](Doc& d) { d["a"][12][1] = 21; }, "\"a\" holds the unknown code 21"},
      {"lock_code", 12, [](Doc& d) { d["a"][0][0] = INT_MIN; }, "\"a\" holds the unknown code -2147483648"},
      {"stone_code", 12, [](Doc& d) { d["b"][4][4] = -3; }, "\"b\" holds the unknown code -3"},
      {"stone_hits", 12, [](Doc& d) { d["b"][4][4] = 29; }, "\"b\" holds the unknown code 29"},
      {"target_count", 12, [](Doc& d) { d["target_2"][3] = -2; }, "\"target_2\" -2 is outside 0 to 9999"},
  };
  ASSERT_TRUE(readAs(3, "fixed_board.json"));
  // One snapshot serves all cases, as no rejected file may change anything; after a partial write
  // the later cases fail as well.
  const LevelStatics before = LevelStatics::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = writeVariant("all_ones.json", c.edit, std::string(c.name) + ".json");
    eng::LogCapture log;
    EXPECT_FALSE(readAs(c.level, file));
    EXPECT_TRUE(LevelStatics::now() == before);
    EXPECT_TRUE(log.contains("Level file " + file + " rejected: " + c.fault));
  }
}

TEST_F(LevelReadFromJsonTest, TextThatIsNotOneSmallJsonDocumentIsRejected) {
  std::string level = eng::director().fileUtils().readText("all_ones.json");
  const struct {
    const char* name;
    // A std::string because one case contains a NUL: its explicit length 9 counts the NUL and the
    // eight characters of "{garbage". Trailing spaces are legal JSON, so the huge case can fail
    // only on size.
    std::string text;
    const char* fault;
  } cases[] = {
      {"nul_garbage", level + std::string("\0{garbage", 9), "a NUL byte at offset"},
      {"trailing", level + "]", "invalid JSON at offset"},
      // Deep enough to exhaust a recursive parser's stack.
      {"deep", std::string(200000, '[') + std::string(200000, ']'), "the document is not an object"},
      {"huge", level + std::string((1 << 20) + 1, ' '), "more than a level can be (1 MB)"},
  };
  ASSERT_TRUE(readAs(3, "fixed_board.json"));
  const LevelStatics before = LevelStatics::now();
  fs::create_directories(scratch);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = (scratch / (std::string(c.name) + ".json")).string();
    // Binary mode writes the text byte for byte.
    std::ofstream(file, std::ios::binary) << c.text;
    eng::LogCapture log;
    EXPECT_FALSE(readAs(12, file));
    EXPECT_TRUE(LevelStatics::now() == before);
    EXPECT_TRUE(log.contains("Level file " + file + " rejected: "));
    EXPECT_TRUE(log.contains(c.fault));
  }
}

TEST_F(LevelReadFromJsonTest, AGapLeftOutKeepsItsValue) {
  ASSERT_TRUE(readAs(3, "fixed_board.json"));
  std::string file = writeVariant(
      "all_ones.json", [](rapidjson::Document& d) { d.RemoveMember("gap"); }, "bare.json");
  // Set by hand just before the read, so the 3 found afterwards can only be a value the reader
  // left alone. A missing "gap" is accepted, unlike a missing "move" or "target".
  LevelReadFromJson::drawing_Gap = 3;
  ASSERT_TRUE(readAs(12, file));
  EXPECT_EQ(LevelReadFromJson::drawing_Gap, 3);
}

}  // namespace
