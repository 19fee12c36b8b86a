/*
 * Turns a JSON board into colour codes and lays them over a level's starting colours.
 * readBoardFile loads the text and has parseBoard check it and fill the codes; applyBoard then
 * copies the non-zero ones into LevelReadFromJson::level_Array. That array is shared with the
 * level reader, so applyBoard must run after the level is read and before its board is built.
 */
#include "app/SimBoard.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "LevelReadFromJson.h"
#include "app/SimScript.h"

namespace sim {

namespace {
// 128 colour codes and their brackets fit in a kilobyte; a megabyte allows any layout.
constexpr size_t kMaxBoardBytes = 1 << 20;
}  // namespace

bool parseBoard(const std::string& text, BoardCodes& out, std::string& error) {
  rapidjson::Document doc;
  // The iterative parser keeps its state on the heap, so deeply nested brackets cannot exhaust the
  // call stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (doc.HasParseError()) {
    error = std::string("invalid JSON at offset ") + std::to_string(doc.GetErrorOffset()) + " (" +
            rapidjson::GetParseError_En(doc.GetParseError()) + ")";
    return false;
  }
  if (!doc.IsArray() || doc.Size() != kBoardRows) {
    error = "not an array of 16 rows";
    return false;
  }
  for (int row = 0; row < kBoardRows; ++row) {
    const auto& line = doc[row];
    if (!line.IsArray() || line.Size() != NO_OF_COLUMN) {
      error = "row " + std::to_string(row) + " is not an array of 8 codes";
      return false;
    }
    for (int col = 0; col < NO_OF_COLUMN; ++col) {
      const auto& v = line[col];
      if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > kCandyColours) {
        error = "row " + std::to_string(row) + " column " + std::to_string(col) + " is not a colour 0 to 5";
        return false;
      }
      // Row 2, column 3 lands at 2 * 8 + 3 = 19. A fault in a later cell leaves earlier ones
      // written.
      out[row * NO_OF_COLUMN + col] = v.GetInt();
    }
  }
  return true;
}

bool readBoardFile(const std::string& path, BoardCodes& out, std::string& error) {
  std::string text;
  if (!readInputFile(path, "board file", kMaxBoardBytes, text, error)) return false;
  if (parseBoard(text, out, error)) return true;
  error = "board file " + path + ": " + error;
  return false;
}

bool applyBoard(const BoardCodes& codes, std::string& error) {
  // Every cell is checked before the first write, so a refused board leaves the level's colours
  // untouched.
  for (int k = 0; k < kBoardCells; ++k)
    if (codes[k] != 0 && LevelReadFromJson::level_Array[k] == 0) {
      error = "board: row " + std::to_string(k / NO_OF_COLUMN) + " column " +
              std::to_string(k % NO_OF_COLUMN) + " is a hole in the level";
      return false;
    }
  for (int k = 0; k < kBoardCells; ++k)
    if (codes[k] != 0) LevelReadFromJson::level_Array[k] = codes[k];
  return true;
}

}  // namespace sim
