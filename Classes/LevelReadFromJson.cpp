/*
 * Loads one level, from its file or from a replacement held in memory, into the statics here and
 * the tiles and stones of GameScene. read_Json checks the whole document before it writes the
 * board, so a rejected file leaves the level before it standing. The extras are read ahead of the
 * cells because an opening decides some of the colours. The cells are then filled from the bottom
 * row up, left to right, and the random draw counts on that order.
 */
#include "LevelReadFromJson.h"

#include <rapidjson/document.h>

#include "GameScene.h"
#include "LevelFileRules.h"
#include "LevelReadFromJsonExtras.h"
#include "Tiles.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"

// One entry for each cell, row by row from the bottom. After a load it holds colours, with 0 for a
// hole, and not the tile codes of the file.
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

// Whether `colour` at a cell would stand in a line of three with the cells already drawn or
// fixed by the opening, in any of the six places the cell can take in a line.
bool linesUpWithOpening(int row, int column, int colour) {
  // The colour at a cell as far as it is settled, or 0 for none, which matches no candy colour.
  // Cells not yet drawn still hold the level before in level_Array, so for them only the opening
  // is asked.
  auto known = [&](int r, int c) {
    if (r < 0 || r >= kBoardRows || c < 0 || c >= NO_OF_COLUMN) return 0;
    bool drawn = r < row || (r == row && c < column);
    if (drawn) return LevelReadFromJson::level_Array[cellIndex(r, c)];
    return r < NO_OF_ROW ? level_extras::fixedColour(LevelReadFromJson::opening_Array[cellIndex(r, c)]) : 0;
  };
  // Three windows along the row and three up the column, each holding the cell itself. For colour
  // 3 with fixed 3s in the next two columns, the window starting at 0 counts three and the answer
  // is true.
  for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}})
    for (int first = -2; first <= 0; ++first) {
      int same = 0;
      // The cell itself (k == 0) counts as a match without a look, since its colour is only being
      // tried.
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
  // The limit keeps the loop finite when each colour would line up. The last draw still makes no
  // line with the cells to its left and below, as createIntialArray sees to that.
  for (int tries = 0; tries < 64 && linesUpWithOpening(row, column, colour); ++tries)
    colour = LevelReadFromJson::createIntialArray(row, column);
  return colour;
}

}  // namespace

namespace level_extras {

// Beside the reader's statics it writes; the checks stay free of the game screen.
void read(const rapidjson::Document& doc) {
  auto text = [&](const char* key) {
    auto it = doc.FindMember(key);
    return it == doc.MemberEnd() ? std::string()
                                 : std::string(it->value.GetString(), it->value.GetStringLength());
  };
  // A key that is left out gives an empty text, which clears what the level before had set.
  LevelReadFromJson::level_Name = text("name");
  LevelReadFromJson::tip_Text = text("tip");
  auto it = doc.FindMember("opening");
  LevelReadFromJson::has_Opening = it != doc.MemberEnd();
  // Without an opening the array is filled with zeros, so no fixed colours carry over from another
  // level.
  for (int r = 0; r < NO_OF_ROW; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c)
      LevelReadFromJson::opening_Array[cellIndex(r, c)] =
          LevelReadFromJson::has_Opening ? it->value[r][c].GetInt() : 0;
}

}  // namespace level_extras

bool LevelReadFromJson::replaceLevel(int level, const std::string& path, std::string& error) {
  std::string content;
  // On failure the replacement set earlier stays in force. The content is only read here; whether
  // it is a level shows when read_Json checks it.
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

// Numbers of 0 and below do not count as replaced, whatever the replacement holds.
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
  // True means only that the text was read, not that it is a valid level.
  return !path.empty() && eng::readFileAtMost(path, kMaxLevelFileBytes, content) == eng::ReadResult::Read;
}

bool LevelReadFromJson::read_Json(const std::string& fileName) {
  std::string content;
  // The parameter hides the function of the same name, hence the class name in front. A
  // replacement is found by the file name its level would have.
  const bool replaced = replacement.level > 0 && fileName == LevelReadFromJson::fileName(replacement.level);
  if (replaced) {
    content = replacement.content;
  } else {
    std::string path = eng::director().fileUtils().fullPath(fileName);
    // Only the size gets its own message here; a path that is not found leaves the content empty
    // and is turned away below.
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
  // Whether the board rows are read as colours hangs on GameScene::currentLevelNumber, not on the
  // file name, so it must be set to this level before the call.
  if (!eng::parseJson(content, doc, fault) ||
      !level_file::check(doc, GameScene::currentLevelNumber <= kGuidedLevels, fault)) {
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
      // Holes and guided cells keep this number; the others are overwritten with a colour further
      // down.
      level_Array[k] = v;
      // The array holds a reference to its tile, so the old one is released before its pointer is
      // lost.
      if (GameScene::tile_Array[k]) GameScene::tile_Array[k]->release();
      GameScene::tile_Array[k] = new Tiles(v, i, j);
      if (v == 0) continue;
      // A fixed colour of the opening wins over everything else, even on a guided board.
      int opened = i < NO_OF_ROW && has_Opening ? level_extras::fixedColour(opening_Array[k]) : 0;
      // Only the visible rows of a guided board carry colours; its spawn rows are drawn like those
      // of other levels.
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

// Draws until the colour makes no line of three with the two cells to the left or the two below,
// which must already be written for this level. Each direction rules out at most one colour: with
// two 4s to the left and two 2s below, 1, 3 and 5 remain, so the loop comes to an end.
int LevelReadFromJson::createIntialArray(int row, int column) {
  auto at = [](int r, int c) { return level_Array[r * NO_OF_COLUMN + c]; };
  int colour = 0;
  do {
    colour = eng::Random::uniformInt(1, kCandyColours);
  } while ((column > 1 && colour == at(row, column - 1) && colour == at(row, column - 2)) ||
           (row > 1 && colour == at(row - 1, column) && colour == at(row - 2, column)));
  return colour;
}
