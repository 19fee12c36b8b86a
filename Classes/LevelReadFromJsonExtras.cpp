#include "LevelReadFromJsonExtras.h"

#include "GameConstants.h"

namespace level_extras {

namespace {

// A name fits the level-start panel on one line, a tip the card under the board on three.
constexpr size_t kMaxNameBytes = 40;
constexpr size_t kMaxTipBytes = 120;
// Opening codes: a colour, or a special of a colour (ten times its kind plus the colour), or
// the colour bomb.
constexpr int kSpecialStep = 10;
constexpr int kColourBombCode = codeOf(SpecialKind::ColourBomb) * kSpecialStep;

bool knownCode(int code) {
  if (code == 0 || code == kColourBombCode) return true;
  int kind = code / kSpecialStep, colour = code % kSpecialStep;
  return kind <= codeOf(SpecialKind::TLBlast) && isCandyColour(colour);
}

// Control characters would draw as nothing or break the card's lines.
bool textFault(const rapidjson::Document& doc, const char* key, size_t maxBytes, std::string& fault) {
  auto it = doc.FindMember(key);
  if (it == doc.MemberEnd()) return false;
  const std::string quoted = std::string("\"") + key + "\"";
  if (!it->value.IsString()) {
    fault = quoted + " is not a string";
    return true;
  }
  size_t bytes = it->value.GetStringLength();
  if (bytes == 0 || bytes > maxBytes) {
    fault = quoted + " must be 1 to " + std::to_string(maxBytes) + " bytes long";
    return true;
  }
  const char* text = it->value.GetString();
  for (size_t i = 0; i < bytes; ++i)
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7f) {
      fault = quoted + " holds a control character";
      return true;
    }
  return false;
}

std::string at(int row, int column) {
  return " at row " + std::to_string(row) + " column " + std::to_string(column);
}

bool openingFault(const rapidjson::Document& doc, std::string& fault) {
  auto it = doc.FindMember("opening");
  if (it == doc.MemberEnd()) return false;
  const rapidjson::Value& grid = it->value;
  bool shaped = grid.IsArray() && grid.Size() == NO_OF_ROW;
  for (rapidjson::SizeType r = 0; shaped && r < grid.Size(); ++r) {
    shaped = grid[r].IsArray() && grid[r].Size() == NO_OF_COLUMN;
    for (rapidjson::SizeType c = 0; shaped && c < grid[r].Size(); ++c) shaped = grid[r][c].IsInt();
  }
  if (!shaped) {
    fault = "\"opening\" is not 8 rows of 8 integers";
    return true;
  }
  const auto& a = doc["a"];
  int colour[NO_OF_ROW][NO_OF_COLUMN] = {};
  for (int r = 0; r < NO_OF_ROW; ++r) {
    for (int c = 0; c < NO_OF_COLUMN; ++c) {
      int code = grid[r][c].GetInt(), tile = a[r][c].GetInt();
      if (!knownCode(code)) {
        fault = "\"opening\" holds the unknown code " + std::to_string(code);
        return true;
      }
      if (code == 0) continue;
      // A hole has no candy, an object or a bomb is a piece of its own, and a special cannot
      // stand under a lock (it could never be swapped).
      if (tile == 0 || isObjectType(tile) || tile == kBombTile) {
        fault = "\"opening\" gives a candy to a cell without one" + at(r, c);
        return true;
      }
      if (specialKind(code) != SpecialKind::None && tile < 0) {
        fault = "\"opening\" puts a special under a lock" + at(r, c);
        return true;
      }
      colour[r][c] = fixedColour(code);
    }
  }
  // The board must open at rest: fixed colours may not already stand three in a line.
  for (int r = 0; r < NO_OF_ROW; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) {
      int v = colour[r][c];
      if (!v) continue;
      bool across = c + 2 < NO_OF_COLUMN && colour[r][c + 1] == v && colour[r][c + 2] == v;
      bool up = r + 2 < NO_OF_ROW && colour[r + 1][c] == v && colour[r + 2][c] == v;
      if (across || up) {
        fault = "\"opening\" holds a line of three" + at(r, c);
        return true;
      }
    }
  return false;
}

}  // namespace

int fixedColour(int code) { return code == kColourBombCode ? 0 : code % kSpecialStep; }

SpecialKind specialKind(int code) { return static_cast<SpecialKind>(code / kSpecialStep); }

bool check(const rapidjson::Document& doc, std::string& fault) {
  return !textFault(doc, "name", kMaxNameBytes, fault) && !textFault(doc, "tip", kMaxTipBytes, fault) &&
         !openingFault(doc, fault);
}

}  // namespace level_extras
