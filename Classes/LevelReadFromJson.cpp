#include "LevelReadFromJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "GameScene.h"
#include "Tiles.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"

int LevelReadFromJson::level_Array[kBoardCells] = {};
int LevelReadFromJson::target = 0;
int LevelReadFromJson::moves = 0;
int LevelReadFromJson::drawing_Gap = 0;
int LevelReadFromJson::target_Values[kTargetKinds] = {};

namespace {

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

// Everything the reader writes must be there, whole and of the right kind, before anything is
// written: a half-read file would leave the board a mix of two levels.
bool checkLevel(const rapidjson::Document& doc, std::string& fault) {
  if (!doc.IsObject()) {
    fault = "the document is not an object";
    return false;
  }
  for (const char* key : {"target", "gap", "move"}) {
    auto it = doc.FindMember(key);
    if (it != doc.MemberEnd() && !it->value.IsInt()) {
      fault = std::string("\"") + key + "\" is not an integer";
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
  return true;
}

}  // namespace

bool LevelReadFromJson::read_Json(const std::string& fileName) {
  std::string content = eng::director().fileUtils().readText(fileName);
  eng::log(" str %s", content.c_str());
  if (content.empty()) {
    eng::log("Level file %s rejected: it cannot be read", fileName.c_str());
    return false;
  }
  rapidjson::Document doc;
  doc.Parse(content.c_str(), content.size());
  if (doc.HasParseError()) {
    eng::log("Level file %s rejected: invalid JSON at offset %zu (%s)", fileName.c_str(),
             doc.GetErrorOffset(), rapidjson::GetParseError_En(doc.GetParseError()));
    return false;
  }
  std::string fault;
  if (!checkLevel(doc, fault)) {
    eng::log("Level file %s rejected: %s", fileName.c_str(), fault.c_str());
    return false;
  }

  if (doc.HasMember("target")) target = doc["target"].GetInt();
  if (doc.HasMember("gap")) drawing_Gap = doc["gap"].GetInt();
  if (doc.HasMember("move")) moves = doc["move"].GetInt();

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
      bool fixedColour = GameScene::currentLevelNumber <= kGuidedLevels && i < NO_OF_ROW;
      if (v != 0 && !fixedColour) level_Array[k] = createIntialArray(i, j);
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
