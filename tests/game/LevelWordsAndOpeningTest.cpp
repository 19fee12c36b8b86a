// A level file's optional members: its name, its tip card and its fixed opening.
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/game/GameTest.h"

namespace {

using game_testing::GameTest;
namespace fs = std::filesystem;

// The fixture: a hole at row 7 column 0, ice at row 5 column 5, an object at row 6 column 6.
constexpr const char* kOpeningLevel = "Level/120.json";

// Row 0 is the bottom row. A hole reads as 0, and the indices are not range checked.
int colourAt(int row, int column) { return LevelReadFromJson::level_Array[row * NO_OF_COLUMN + column]; }

class LevelWordsAndOpeningTest : public GameTest {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    GameTest::TearDown();
  }
  // Every variant starts from the sound opening level, so the edit is its only fault. The file is
  // closed by the end of the writing statement, before the path is returned.
  std::string variant(const std::function<void(rapidjson::Document&)>& edit, const std::string& name) {
    fs::create_directories(scratch);
    std::string path = (scratch / name).string();
    std::ofstream(path) << game_testing::editedLevel(eng::director().fileUtils().readText(kOpeningLevel),
                                                     edit);
    return path;
  }
  fs::path scratch = fs::temp_directory_path() / ("sugar-words-test-" + std::to_string(::getpid()));
};

TEST_F(LevelWordsAndOpeningTest, AnOpeningFixesItsCellsAndTheDrawnOnesNeverLineUpWithThem) {
  // The 0 at column 6 marks the cell the opening leaves free; the loop below skips it because its
  // colour is drawn anew for each seed.
  const int bottom[8] = {1, 2, 1, 2, 3, 3, 0, 4};
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    eng::Random::seed(seed);
    ASSERT_TRUE(readAs(120, kOpeningLevel));
    for (int c = 0; c < 8; ++c)
      if (bottom[c]) {
        ASSERT_EQ(colourAt(0, c), bottom[c]) << c;
      }
    // These three cells hold specials, yet level_Array gives only their plain colours 1, 2 and 5.
    // Their kinds are checked on the candies in the last test.
    ASSERT_EQ(colourAt(2, 2), 1);
    ASSERT_EQ(colourAt(2, 3), 2);
    ASSERT_EQ(colourAt(3, 1), 5);
    // The opening can fix the colour under ice: the cell reads 4 while its tile keeps the lock
    // value -1.
    ASSERT_EQ(colourAt(5, 5), 4);
    ASSERT_EQ(GameScene::tile_Array[5 * 8 + 5]->value, -1);
    ASSERT_EQ(colourAt(7, 0), 0);
    // Row 0's free cell sits between a fixed 3 3 and a fixed 4: it may be neither 3 nor make
    // a three upwards; no line of three anywhere, the colour bomb's cell aside.
    for (int r = 0; r < NO_OF_ROW; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c) {
        int v = colourAt(r, c);
        auto bomb = [](int rr, int cc) { return rr == 4 && cc == 4; };
        if (v == 0 || bomb(r, c)) continue;
        // Lines are looked for from their first cell. The bounds test comes first, so at c = 6,
        // where c + 2 is 8, the cells beyond the row are not read. A triple touching the bomb's
        // cell is skipped, since the bomb has no ordinary colour to line up.
        if (c + 2 < 8 && !bomb(r, c + 1) && !bomb(r, c + 2)) {
          ASSERT_FALSE(v == colourAt(r, c + 1) && v == colourAt(r, c + 2)) << r << "," << c;
        }
        if (r + 2 < 8 && !bomb(r + 1, c) && !bomb(r + 2, c)) {
          ASSERT_FALSE(v == colourAt(r + 1, c) && v == colourAt(r + 2, c)) << r << "," << c;
        }
      }
  }
  EXPECT_EQ(LevelReadFromJson::level_Name, "Four Specials");
  EXPECT_EQ(LevelReadFromJson::tip_Text, "Swap two specials together to set both off at once.");

  // A file without the members clears them: no tip or opening of the last level lingers.
  ASSERT_TRUE(readAs(12, "all_ones.json"));
  EXPECT_EQ(LevelReadFromJson::level_Name, "");
  EXPECT_EQ(LevelReadFromJson::tip_Text, "");
  EXPECT_FALSE(LevelReadFromJson::has_Opening);
}

TEST_F(LevelWordsAndOpeningTest, UnsoundOptionalMembersRejectTheWholeFile) {
  using Doc = rapidjson::Document;
  // The returned lambda captures key and text by value, because it runs after this helper's
  // parameters are gone. Passing the allocator makes rapidjson copy the characters into the
  // document.
  auto setText = [](const char* key, const std::string& text) {
    return [key, text](Doc& d) { d[key].SetString(text.c_str(), text.size(), d.GetAllocator()); };
  };
  struct Case {
    const char* name;
    std::function<void(Doc&)> edit;
    const char* fault;
  };
  // Lengths 41 and 121 are one byte past their limits. In "opening_line" the 3 at column 6 joins
  // the fixed 3 3 at columns 4 and 5, so the line is reported from column 4. In "opening_column"
  // the cells going up are 1, 1 and 31; the special 31 counts as colour 1 and completes the line.
  const Case cases[] = {
      {"name_number", [](Doc& d) { d["name"] = 3; }, "\"name\" is not a string"},
      {"name_empty", setText("name", ""), "\"name\" must be 1 to 40 bytes long"},
      {"name_long", setText("name", std::string(41, 'x')), "\"name\" must be 1 to 40 bytes long"},
      {"tip_long", setText("tip", std::string(121, 'x')), "\"tip\" must be 1 to 120 bytes long"},
      {"tip_newline", setText("tip", "two\nlines"), "\"tip\" holds a control character"},
      {"opening_7_rows", [](Doc& d) { d["opening"].PopBack(); }, "\"opening\" is not 8 rows of 8 integers"},
      {"opening_text", [](Doc& d) { d["opening"][1][1].SetString("red"); },
       "\"opening\" is not 8 rows of 8 integers"},
      {"opening_code", [](Doc& d) { d["opening"][1][1] = 6; }, "\"opening\" holds the unknown code 6"},
      {"opening_kind", [](Doc& d) { d["opening"][1][1] = 41; }, "\"opening\" holds the unknown code 41"},
      {"opening_negative", [](Doc& d) { d["opening"][1][1] = -11; },
       "\"opening\" holds the unknown code -11"},
      {"opening_hole", [](Doc& d) { d["opening"][7][0] = 2; },
       "\"opening\" gives a candy to a cell without one at row 7 column 0"},
      {"opening_object", [](Doc& d) { d["opening"][6][6] = 2; },
       "\"opening\" gives a candy to a cell without one at row 6 column 6"},
      {"opening_special_on_ice", [](Doc& d) { d["opening"][5][5] = 14; },
       "\"opening\" puts a special under a lock at row 5 column 5"},
      {"opening_line", [](Doc& d) { d["opening"][0][6] = 3; },
       "\"opening\" holds a line of three at row 0 column 4"},
      {"opening_column", [](Doc& d) { d["opening"][1][0] = 1, d["opening"][2][0] = 31; },
       "\"opening\" holds a line of three at row 0 column 0"},
  };
  ASSERT_TRUE(readAs(120, kOpeningLevel));
  // Cell (2, 2) is fixed by the opening, so together with the level's name it shows whether a
  // rejected file replaced anything.
  const int before = colourAt(2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = variant(c.edit, std::string(c.name) + ".json");
    eng::LogCapture log;
    EXPECT_FALSE(readAs(12, file));
    EXPECT_TRUE(log.contains("Level file " + file + " rejected: " + c.fault));
    EXPECT_EQ(LevelReadFromJson::level_Name, "Four Specials");
    EXPECT_EQ(colourAt(2, 2), before);
  }
}

// Searches depth first and returns the first label of that name. A null root gives null, so a
// missing panel shows up as a missing label. A node with the name but of another type ends the
// search of its own branch only; its siblings are still tried.
eng::Label* labelNamed(eng::Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name() == name) return dynamic_cast<eng::Label*>(root);
  for (eng::Node* child : root->children())
    if (eng::Label* found = labelNamed(child, name)) return found;
  return nullptr;
}

TEST_F(LevelWordsAndOpeningTest, TheGameShowsTheNameTheOpeningsSpecialsAndTheTipAfterTheStartPanel) {
  Controller* screen = openLevel(120);
  ASSERT_NE(screen, nullptr);
  GameScene* board = screen->gameScene;
  eng::Label* name = labelNamed(board->targetPanel, "levelName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->string(), "Four Specials");

  struct Special {
    int row, column;
    SpecialKind kind;
    int type;
  };
  // For the first three, type is the colour found in level_Array for the same cell: 1, 2 and 5.
  // The colour bomb has a type of its own instead.
  for (Special s :
       {Special{2, 2, SpecialKind::RowEliminator, 1}, Special{2, 3, SpecialKind::ColumnEliminator, 2},
        Special{3, 1, SpecialKind::TLBlast, 5}, Special{4, 4, SpecialKind::ColourBomb, kColourBombType}}) {
    Candy* candy = GameScene::candyAt(s.row, s.column);
    EXPECT_EQ(candy->specialType, s.kind) << s.row << "," << s.column;
    EXPECT_EQ(candy->type, s.type) << s.row << "," << s.column;
  }
  // Row 0 column 0 is fixed to a plain 1, so a fixed cell alone must not make a special.
  EXPECT_EQ(GameScene::candyAt(0, 0)->specialType, SpecialKind::None);

  // The card comes when the panel has gone, under the board, and holds the words whole.
  EXPECT_EQ(board->effectsLayer->childByName("tipCard"), nullptr);
  advance(6.0);
  // Confirms that six seconds were enough for the start panel to finish, so a missing card below
  // cannot be blamed on looking too early.
  ASSERT_TRUE(board->takesMoves());
  eng::Node* card = board->effectsLayer->childByName("tipCard");
  ASSERT_NE(card, nullptr);
  EXPECT_LT(card->position().y, 140.0f);
  eng::Label* words = labelNamed(card, "tipText");
  ASSERT_NE(words, nullptr);
  // The label breaks the line itself: the stored tip has a space after "to", and a newline in the
  // file would be rejected.
  EXPECT_EQ(words->string(), "Swap two specials together to\nset both off at once.");
  // The specials are still there after the start: the board opened at rest.
  EXPECT_EQ(GameScene::candyAt(4, 4)->type, kColourBombType);

  // A level without words shows none.
  screen = openLevel(12);
  // The board, card and labels fetched above belong to level 120's screen; from here on everything
  // is looked up through the new one.
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(labelNamed(screen->gameScene->targetPanel, "levelName"), nullptr);
  // The same wait that brought up the card on level 120, so its absence means something.
  advance(6.0);
  EXPECT_EQ(screen->gameScene->effectsLayer->childByName("tipCard"), nullptr);
}

}  // namespace
