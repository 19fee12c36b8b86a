#include "LevelReadFromJson.h"

#include <rapidjson/document.h>

#include "GameScene.h"
#include "LevelReadFromJsonExtras.h"
#include "Tiles.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"

int LevelReadFromJson::level_Array[kBoardCells] = {};
int LevelReadFromJson::target = 0;
int LevelReadFromJson::moves = 0;
int LevelReadFromJson::drawing_Gap = 0;
int LevelReadFromJson::target_Values[kTargetKinds] = {};
std::string LevelReadFromJson::level_Name;
std::string LevelReadFromJson::tip_Text;
bool LevelReadFromJson::has_Opening = false;
int LevelReadFromJson::opening_Array[kVisibleCells] = {};
LevelReadFromJson::Replacement LevelReadFromJson::replacement;

namespace {

// The largest shipped level is a few kilobytes; a bigger file is not a level and is not read.
constexpr size_t kMaxLevelFileBytes = 1 << 20;

// What each number may be and still make sense to the board. Tiles below 1 are locks, above 1
// layers (or the start-of-level codes); stones take that many hits, 30 marks a collect cell.
struct Range {
  int low, high;
  bool holds(int v) const { return v >= low && v <= high; }
};
constexpr Range kMoves{1, 999};
constexpr Range kScoreTarget{1, 100000000};
constexpr Range kGap{0, NO_OF_COLUMN - 1};
constexpr Range kTileCode{-20, 20};
constexpr Range kStoneHits{0, 20};
constexpr Range kTargetCount{0, 9999};

// The fault of a grid of `rows` x `columns` integers, or null when it is one.
const char* gridFault(const rapidjson::Value& grid, rapidjson::SizeType rows, rapidjson::SizeType columns) {
  if (!grid.IsArray()) return "is not an array";
  if (grid.Size() != rows) return "has the wrong number of rows";
  for (const auto& row : grid.GetArray()) {
    if (!row.IsArray()) return "has a row that is not an array";
    if (row.Size() != columns) return "has a row of the wrong length";
    for (const auto& v : row.GetArray())
      if (!v.IsInt()) return "holds a value that is not an integer";
  }
  return nullptr;
}

std::string outOfRange(const char* key, int value, Range r) {
  return std::string("\"") + key + "\" " + std::to_string(value) + " is outside " + std::to_string(r.low) +
         " to " + std::to_string(r.high);
}

// The fault of a grid whose every entry is an integer, when one of them has no meaning.
bool gridValuesFault(const rapidjson::Value& grid, const char* key, bool (*known)(int), std::string& fault) {
  for (const auto& row : grid.GetArray())
    for (const auto& v : row.GetArray())
      if (!known(v.GetInt())) {
        fault = std::string("\"") + key + "\" holds the unknown code " + std::to_string(v.GetInt());
        return true;
      }
  return false;
}

// Everything the reader writes must be there, whole and of the right kind, before anything is
// written: a half-read file would leave the board a mix of two levels.
bool checkLevel(const rapidjson::Document& doc, std::string& fault) {
  if (!doc.IsObject()) {
    fault = "the document is not an object";
    return false;
  }
  // Without a score target a level is won at once; without moves it would play on the count of
  // the level before. Only the board's shift has a meaning when left out (none).
  for (const char* key : {"target", "move"})
    if (!doc.HasMember(key)) {
      fault = std::string("\"") + key + "\" is missing";
      return false;
    }
  for (const char* key : {"target", "gap", "move"}) {
    auto it = doc.FindMember(key);
    if (it != doc.MemberEnd() && !it->value.IsInt()) {
      fault = std::string("\"") + key + "\" is not an integer";
      return false;
    }
  }
  // A move count below 1 never ends the level; a huge one makes the move bonus without end.
  for (auto [key, range] : {std::pair{"target", kScoreTarget}, {"gap", kGap}, {"move", kMoves}}) {
    auto it = doc.FindMember(key);
    if (it != doc.MemberEnd() && !range.holds(it->value.GetInt())) {
      fault = outOfRange(key, it->value.GetInt(), range);
      return false;
    }
  }
  struct Grid {
    const char* key;
    rapidjson::SizeType rows, columns;
  };
  for (Grid g : {Grid{"a", kBoardRows, NO_OF_COLUMN}, Grid{"b", NO_OF_ROW, NO_OF_COLUMN}}) {
    auto it = doc.FindMember(g.key);
    if (it == doc.MemberEnd()) {
      fault = std::string("\"") + g.key + "\" is missing";
      return false;
    }
    if (const char* why = gridFault(it->value, g.rows, g.columns)) {
      fault = std::string("\"") + g.key + "\" " + why;
      return false;
    }
  }
  if (gridValuesFault(
          doc["a"], "a", [](int v) { return kTileCode.holds(v); }, fault) ||
      gridValuesFault(
          doc["b"], "b", [](int v) { return kStoneHits.holds(v) || v == kCollectMarker; }, fault))
    return false;
  auto targets = doc.FindMember("target_2");
  if (targets == doc.MemberEnd()) {
    fault = "\"target_2\" is missing";
    return false;
  }
  if (!targets->value.IsArray() || targets->value.Size() != kTargetKinds) {
    fault = "\"target_2\" is not an array of 22 integers";
    return false;
  }
  int wanted = 0;
  for (const auto& v : targets->value.GetArray()) {
    if (!v.IsInt()) {
      fault = "\"target_2\" holds a value that is not an integer";
      return false;
    }
    if (!kTargetCount.holds(v.GetInt())) {
      fault = outOfRange("target_2", v.GetInt(), kTargetCount);
      return false;
    }
    if (v.GetInt() != 0) ++wanted;
  }
  if (wanted > kTargetSlots) {
    fault = "\"target_2\" has more than three targets";
    return false;
  }
  // A fixed starting board is drawn from its own numbers, which must be colours (or holes).
  if (GameScene::currentLevelNumber <= kGuidedLevels) {
    const auto& a = doc["a"];
    for (int i = 0; i < NO_OF_ROW; ++i)
      for (const auto& v : a[i].GetArray())
        if (v.GetInt() < 0 || v.GetInt() > kCandyColours) {
          fault = "\"a\" holds a board cell that is not a colour 1 to 5 or 0";
          return false;
        }
  }
  return level_extras::check(doc, fault);
}

// Whether `colour` at a cell would stand in a line of three with the cells already drawn or
// fixed by the opening, in any of the six places the cell can take in a line.
bool linesUpWithOpening(int row, int column, int colour) {
  auto known = [&](int r, int c) {
    if (r < 0 || r >= kBoardRows || c < 0 || c >= NO_OF_COLUMN) return 0;
    bool drawn = r < row || (r == row && c < column);
    if (drawn) return LevelReadFromJson::level_Array[cellIndex(r, c)];
    return r < NO_OF_ROW ? level_extras::fixedColour(LevelReadFromJson::opening_Array[cellIndex(r, c)]) : 0;
  };
  for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}})
    for (int first = -2; first <= 0; ++first) {
      int same = 0;
      for (int k = first; k < first + 3; ++k)
        if (k == 0 || known(row + k * dr, column + k * dc) == colour) ++same;
      if (same == 3) return true;
    }
  return false;
}

// The drawn colours of an opening's free cells also keep clear of the fixed ones to their right
// and above. Five colours against six places may leave none: the plain draw stands then.
int drawBesideOpening(int row, int column) {
  int colour = LevelReadFromJson::createIntialArray(row, column);
  for (int tries = 0; tries < 64 && linesUpWithOpening(row, column, colour); ++tries)
    colour = LevelReadFromJson::createIntialArray(row, column);
  return colour;
}

}  // namespace

bool LevelReadFromJson::replaceLevel(int level, const std::string& path, std::string& error) {
  std::string content;
  switch (eng::readFileAtMost(path, kMaxLevelFileBytes, content)) {
    case eng::ReadResult::Read:
      break;
    case eng::ReadResult::TooBig:
      error = "level file " + path + ": more than a level can be (1 MB)";
      return false;
    case eng::ReadResult::Unreadable:
      error = "level file " + path + ": cannot be read";
      return false;
  }
  replacement = {level, path, std::move(content)};
  return true;
}

void LevelReadFromJson::forgetReplacement() { replacement = {}; }

bool LevelReadFromJson::isReplaced(int level) { return replacement.level == level && level > 0; }

std::string LevelReadFromJson::fileName(int level) {
  return std::string(levelPrefix) + std::to_string(level) + ".json";
}

bool LevelReadFromJson::levelText(int level, std::string& content) {
  if (isReplaced(level)) {
    content = replacement.content;
    return true;
  }
  std::string path = eng::director().fileUtils().fullPath(fileName(level));
  return !path.empty() && eng::readFileAtMost(path, kMaxLevelFileBytes, content) == eng::ReadResult::Read;
}

bool LevelReadFromJson::read_Json(const std::string& fileName) {
  std::string content;
  const bool replaced = replacement.level > 0 && fileName == LevelReadFromJson::fileName(replacement.level);
  if (replaced) {
    content = replacement.content;
  } else {
    std::string path = eng::director().fileUtils().fullPath(fileName);
    if (!path.empty() && eng::readFileAtMost(path, kMaxLevelFileBytes, content) == eng::ReadResult::TooBig) {
      eng::log("Level file %s rejected: it is more than a level can be (1 MB)", fileName.c_str());
      return false;
    }
  }
  eng::log(" str %s", content.c_str());
  const char* named = replaced ? replacement.path.c_str() : fileName.c_str();
  if (content.empty()) {
    eng::log("Level file %s rejected: it cannot be read", named);
    return false;
  }
  rapidjson::Document doc;
  std::string fault;
  if (!eng::parseJson(content, doc, fault) || !checkLevel(doc, fault)) {
    eng::log("Level file %s rejected: %s", named, fault.c_str());
    return false;
  }

  if (doc.HasMember("target")) target = doc["target"].GetInt();
  if (doc.HasMember("gap")) drawing_Gap = doc["gap"].GetInt();
  if (doc.HasMember("move")) moves = doc["move"].GetInt();
  level_extras::read(doc);

  // Row by row from the bottom, left to right: the starting colours look at the cells written
  // before them.
  const auto& a = doc["a"];
  for (int i = 0; i < kBoardRows; ++i) {
    for (int j = 0; j < NO_OF_COLUMN; ++j) {
      int v = a[i][j].GetInt();
      int k = i * NO_OF_COLUMN + j;
      level_Array[k] = v;
      if (GameScene::tile_Array[k]) GameScene::tile_Array[k]->release();
      GameScene::tile_Array[k] = new Tiles(v, i, j);
      if (v == 0) continue;
      int opened = i < NO_OF_ROW && has_Opening ? level_extras::fixedColour(opening_Array[k]) : 0;
      bool guidedColour = GameScene::currentLevelNumber <= kGuidedLevels && i < NO_OF_ROW;
      if (opened)
        level_Array[k] = opened;
      else if (guidedColour)
        continue;
      else if (has_Opening)
        level_Array[k] = drawBesideOpening(i, j);
      else
        level_Array[k] = createIntialArray(i, j);
    }
  }
  const auto& t = doc["target_2"];
  for (int k = 0; k < kTargetKinds; ++k) target_Values[k] = t[k].GetInt();
  const auto& b = doc["b"];
  for (int i = 0; i < NO_OF_ROW; ++i)
    for (int j = 0; j < NO_OF_COLUMN; ++j) GameScene::stones[i * NO_OF_COLUMN + j] = b[i][j].GetInt();
  return true;
}

int LevelReadFromJson::createIntialArray(int row, int column) {
  auto at = [](int r, int c) { return level_Array[r * NO_OF_COLUMN + c]; };
  int colour = 0;
  do {
    colour = eng::Random::uniformInt(1, kCandyColours);
  } while ((column > 1 && colour == at(row, column - 1) && colour == at(row, column - 2)) ||
           (row > 1 && colour == at(row - 1, column) && colour == at(row - 2, column)));
  return colour;
}
