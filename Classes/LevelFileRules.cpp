#include "LevelFileRules.h"

#include "LevelReadFromJsonExtras.h"

namespace level_file {

namespace {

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

}  // namespace

// Everything the reader writes must be there, whole and of the right kind, before anything is
// written: a half-read file would leave the board a mix of two levels.
bool check(const rapidjson::Document& doc, bool guided, std::string& fault) {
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
  if (guided) {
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

}  // namespace level_file
