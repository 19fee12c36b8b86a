#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "GameConstants.h"
#include "LevelDesignCheck.h"
#include "tests/game/GameTest.h"

namespace {

using game_testing::GameTest;
namespace fs = std::filesystem;

const fs::path kBadLevels = "tests/levels/bad";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Case {
  std::string file, field, words, row, column;
  int exit = 0;
};

// The table the level tools' tests read too: one bad (or sound) level a line.
std::vector<Case> readTable() {
  std::vector<Case> cases;
  std::istringstream lines(readFile(kBadLevels / "table.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Case c;
    words >> c.file >> c.exit >> c.field >> c.row >> c.column >> std::ws;
    std::getline(words, c.words);
    cases.push_back(c);
  }
  return cases;
}

class LevelDesignCheckTest : public GameTest {};

TEST_F(LevelDesignCheckTest, EachLevelOfTheTableGetsItsWarningAndTheReaderAgreesOnRefusals) {
  std::vector<Case> cases = readTable();
  ASSERT_GE(cases.size(), 10u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    level_check::Result result = level_check::checkText(readFile(kBadLevels / c.file), 0);
    EXPECT_EQ(result.refused, c.exit == 2);
    EXPECT_EQ(result.warnings.empty(), c.exit == 0);
    // The game itself refuses exactly the files the check calls refused.
    EXPECT_EQ(readAs(12, fs::absolute(kBadLevels / c.file).string()), c.exit != 2);
    if (c.exit == 0 || result.warnings.empty()) continue;
    const level_check::Warning& first = result.warnings.front();
    if (c.field != "-") {
      EXPECT_EQ(first.field, c.field);
    }
    if (c.row != "-") {
      EXPECT_EQ(first.row, std::stoi(c.row));
    }
    if (c.column != "-") {
      EXPECT_EQ(first.column, std::stoi(c.column));
    }
    if (c.words != "-") {
      EXPECT_NE(first.text.find(c.words), std::string::npos) << first.text;
    }
  }
}

TEST_F(LevelDesignCheckTest, EveryShippedLevelPassesAsItsOwnNumber) {
  for (int n = 1; n <= kLevelCount; ++n) {
    fs::path file = fs::path("res/Level") / (std::to_string(n) + ".json");
    if (!fs::exists(file)) continue;
    level_check::Result result = level_check::checkText(readFile(file), n);
    EXPECT_TRUE(result.warnings.empty()) << file << ": " << level_check::toJson(result);
  }
}

TEST_F(LevelDesignCheckTest, AGuidedBoardHoldsColoursOnlyUnderItsOwnNumber) {
  EXPECT_TRUE(level_check::checkText(readFile("res/Level/1.json"), 1).warnings.empty());
  // Ice on the bottom row: a lock on an ordinary level, no colour on a guided one.
  std::string iced = readFile(kBadLevels / "clean.json");
  iced.replace(iced.find("[1, 1"), 2, "[-1");
  EXPECT_FALSE(level_check::checkText(iced, 12).refused);
  level_check::Result guided = level_check::checkText(iced, 2);
  ASSERT_TRUE(guided.refused);
  EXPECT_EQ(guided.warnings.front().field, "a");
}

// A level is a copy when its board and the kinds it asks for are a shipped level's, whatever its
// moves, score or counts; one cell or one kind more and it is a level of its own.
TEST_F(LevelDesignCheckTest, ACopyOfAShippedLevelIsWarnedOfAndOneChangeMakesItNew) {
  const std::string shippedText = readFile("res/Level/30.json");
  level_check::Catalogue shipped;
  ASSERT_TRUE(shipped.addAll("{\"30\": " + shippedText + ", \"31\": " + readFile("res/Level/31.json") + "}"));
  EXPECT_EQ(shipped.size(), 2u);
  EXPECT_FALSE(shipped.addAll("[1, 2]"));

  auto withChange = [&](const std::function<void(rapidjson::Document&)>& change) {
    return game_testing::editedLevel(shippedText, change);
  };

  const std::string moreMoves =
      withChange([](rapidjson::Document& d) { d["move"] = d["move"].GetInt() + 5; });
  const std::string hole = withChange([](rapidjson::Document& d) { d["a"][0][0] = 0; });
  const std::string otherKind = withChange([](rapidjson::Document& d) {
    for (int k = 0; k < kTargetKinds; ++k)
      if (d["target_2"][k].GetInt() == 0) {
        d["target_2"][k] = 3;
        break;
      }
  });
  level_check::Result copied = level_check::checkText(moreMoves, 0, &shipped);
  ASSERT_FALSE(copied.warnings.empty());
  EXPECT_EQ(copied.warnings.back().text,
            "a copy of shipped level 30: the same board asking for the same targets");
  EXPECT_FALSE(level_check::checkText(hole, 0).refused);
  EXPECT_FALSE(level_check::checkText(otherKind, 0).refused);
  EXPECT_EQ(shipped.copyOf(hole), 0);
  EXPECT_EQ(shipped.copyOf(otherKind), 0);
  // Without the catalogue (the level tools' own use) there is nothing to compare with.
  EXPECT_TRUE(level_check::checkText(shippedText, 30).warnings.empty());
}

TEST(LevelDesignCheckJson, TextIsEscapedAndEveryFieldIsWritten) {
  level_check::Result r;
  r.warnings.push_back({"name", -1, -1, 0, "a \"quoted\"\tname"});
  EXPECT_EQ(level_check::toJson(r),
            "{\"refused\":false,\"warnings\":[{\"field\":\"name\",\"row\":-1,\"column\":-1,\"target\":0,"
            "\"text\":\"a \\\"quoted\\\"\\u0009name\"}]}");
}

}  // namespace
