/*
 * Judges the text of a level file and returns its faults as a list of warnings. checkText parses
 * the text and lets the reader's rules refuse it first, because everything after that indexes the
 * document without testing it again. An accepted document is copied into a plain Level, which the
 * refill simulation, the target counts and the bomb check each read without changing, adding to
 * one shared warning list. A catalogue of shipped designs can be filled beforehand, and the text
 * is then compared with it by key. Row 0 is the bottom row throughout, and the rows from NO_OF_ROW
 * up are where new candies enter.
 */
#include "LevelDesignCheck.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <utility>

#include "GameConstants.h"
#include "LevelFileRules.h"
#include "engine/Json.h"

namespace level_check {

namespace {

using Cell = std::pair<int, int>;  // row, column
using Tiles = std::array<std::array<int, NO_OF_COLUMN>, kBoardRows>;
using Stones = std::array<std::array<int, NO_OF_COLUMN>, NO_OF_ROW>;

// The tile grid covers the spawn rows as well, the stone grid only the visible ones, so a loop
// over kBoardRows must not index `b` directly.
struct Level {
  Tiles a{};
  Stones b{};
  int moves = 0;
  std::array<int, kTargetKinds> targets{};
  bool guided = false;
};

std::string at(Cell cell) {
  return "row " + std::to_string(cell.first) + " column " + std::to_string(cell.second);
}

// The row test comes first because `b` has no spawn rows. A collect marker is a positive code too,
// but it blocks nothing, so codes from kCollectMarker up are not stones.
bool stoneAt(const Level& lv, int r, int c) {
  return r < NO_OF_ROW && lv.b[r][c] > 0 && lv.b[r][c] < kCollectMarker;
}

// --- Refill: the game's fall rules on a model of the board --------------------------------------
// `t` holds 0 for a hole, 1 a candy, -1 an empty cell, -2 a stone; `tile` the cell's tile code with
// locks that still stand, 1 for a plain cell and 0 for a hole.
struct Fall {
  Tiles t{}, tile{};

  // Whether a candy at (r, c) may slide diagonally towards `side`, judged by the neighbour in its
  // own row. The caller makes sure that c + side is on the board.
  bool valid(int r, int c, int side) const {
    int rt = t[r][c + side], rv = tile[r][c + side];
    // A hole, a stone or a standing lock beside the candy cannot feed the cell under it, so the
    // diagonal is open. A loose candy there would drop straight down itself, so it closes the
    // diagonal.
    if (rt == 0 || rt == -2 || rv <= 0) return true;
    if (rt != -1) return false;
    // An empty neighbour opens the diagonal only when a stone higher in its column cuts off the
    // supply; otherwise a candy may still come down that way.
    for (int k = r + 1; k < NO_OF_ROW; ++k)
      if (t[k][c] == -2) return true;
    return false;
  }

  // The edge of the board does not count as a hole, so in column 0 only the right neighbour can
  // make this true.
  bool holeBeside(int r, int c) const {
    return (c > 0 && t[r][c - 1] == 0) || (c < NO_OF_COLUMN - 1 && t[r][c + 1] == 0);
  }

  // The cell a candy at (r, c) moves to in one step, or (-1, -1): straight down, diagonally
  // beside a blocked cell, or through a gap to the first empty cell under it.
  Cell step(int r, int c) const {
    // Needs r of at least 1, which settle keeps by starting at row 1. Straight down wins over the
    // diagonals, and right is tried before left.
    if (t[r - 1][c] == -1) return {r - 1, c};
    if (c < NO_OF_COLUMN - 1 && r < kBoardRows - 1 && t[r - 1][c + 1] == -1 && valid(r, c, 1))
      return {r - 1, c + 1};
    if (c > 0 && r < kBoardRows - 1 && t[r - 1][c - 1] == -1 && valid(r, c, -1)) return {r - 1, c - 1};
    // Looks down the column for an empty cell right under a hole that has another hole beside it.
    // With such holes at rows 4 and 3 and row 2 empty, a candy at row 5 fails at f = 3, which is a
    // hole, and lands at f = 2.
    if (t[r - 1][c] == 0 && holeBeside(r - 1, c))
      for (int f = r - 2; f >= 0; --f)
        if (t[f][c] == -1 && t[f + 1][c] == 0 && holeBeside(f + 1, c)) return {f, c};
    return {-1, -1};
  }

  // Passes until nothing moves; true when something moved.
  bool settle() {
    bool anyMove = false;
    // Ends because every move takes a candy to a lower row, and nothing is added in here.
    for (;;) {
      std::vector<Cell> candidates;
      // The order from the bottom up matters: with row 0 empty and candies at rows 1 and 2, the
      // lower one moves first and the upper one then finds row 1 free, so a column shifts in one
      // pass. Standing locks have a negative tile code and are left out, so their candies stay
      // put.
      for (int r = 1; r < kBoardRows; ++r)
        for (int c = 0; c < NO_OF_COLUMN; ++c)
          if (t[r][c] > 0 && tile[r][c] > 0) candidates.push_back({r, c});
      bool moved = false;
      for (auto [r, c] : candidates) {
        if (t[r][c] <= 0) continue;
        Cell to = step(r, c);
        if (to.first < 0) continue;
        t[to.first][to.second] = t[r][c];
        t[r][c] = -1;
        moved = anyMove = true;
      }
      if (!moved) return anyMove;
    }
  }
};

// The cells of `emptied` left empty after refills and falls, with the blockers of `broken` gone.
std::vector<Cell> unfedCells(const Level& lv, const std::vector<Cell>& emptied,
                             const std::set<Cell>& broken) {
  Fall f;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) {
      int v = lv.a[r][c];
      // A lock keeps its negative code while it stands and becomes a plain 1 once broken; layered
      // tiles count as plain. So -3 stays -3 or turns into 1, and 4 turns into 1.
      f.tile[r][c] = v == 0 ? 0 : (v < 0 && !broken.count({r, c}) ? v : 1);
      f.t[r][c] = v == 0 ? 0 : 1;
      // A broken stone leaves an empty cell that has to be fed, even when `emptied` does not list
      // it.
      if (v != 0 && stoneAt(lv, r, c)) f.t[r][c] = broken.count({r, c}) ? -1 : -2;
    }
  // Holes, standing stones and locked candies cannot be emptied, so listing them has no effect.
  for (auto [r, c] : emptied)
    if (f.t[r][c] == 1 && f.tile[r][c] > 0) f.t[r][c] = -1;
  // A refill round: the spawn rows fill, then everything falls; forty rounds drain any board.
  for (int round = 0; round < 40; ++round) {
    for (int r = NO_OF_ROW; r < kBoardRows; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c)
        if (f.tile[r][c] != 0 && f.t[r][c] == -1) f.t[r][c] = 1;
    // The spawn rows were filled just before, so when nothing moves another round would start from
    // the same board and change nothing.
    if (!f.settle()) break;
  }
  std::vector<Cell> left;
  for (int r = 0; r < NO_OF_ROW; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c)
      if (f.t[r][c] == -1) left.push_back({r, c});
  return left;
}

struct Starved {
  std::vector<Cell> cells;
  std::set<Cell> broken;
};

// Locks and stones break during a game: a cell must stay fed with all of them in place, with any
// one broken (its own cell then needs feeders that may still be locked) and with all broken. The
// first emptying that leaves cells unfed, in a fixed order, names them.
Starved firstUnfed(const Level& lv) {
  // Builds pairs of a set of broken blockers and the emptyings to try with it, then simulates them
  // in order until one leaves a cell unfed. An empty result means that every trial was refilled.
  std::vector<Cell> cells, blocked;
  std::array<std::vector<Cell>, NO_OF_COLUMN> columns;
  for (int r = 0; r < NO_OF_ROW; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) {
      if (lv.a[r][c] == 0) continue;
      cells.push_back({r, c});
      if (lv.a[r][c] < 0 || stoneAt(lv, r, c)) blocked.push_back({r, c});
    }
  for (Cell cell : cells) columns[cell.second].push_back(cell);
  // True when nothing but open tiles stands above the cell up to the top spawn row, so a candy can
  // fall straight into it.
  auto openAbove = [&](Cell cell) {
    for (int k = cell.first + 1; k < kBoardRows; ++k)
      if (lv.a[k][cell.second] <= 0 || stoneAt(lv, k, cell.second)) return false;
    return true;
  };
  std::vector<std::pair<std::set<Cell>, std::vector<std::vector<Cell>>>> states;
  // First the whole board at once, then single cells, then whole columns. A cell that is open
  // above is fed from its own column, so it gets no trial of its own, which saves simulations.
  std::vector<std::vector<Cell>> trials{cells};
  for (Cell cell : cells)
    if (!openAbove(cell)) trials.push_back({cell});
  trials.insert(trials.end(), columns.begin(), columns.end());
  states.push_back({{}, trials});
  // With one blocker gone, only its own cell and its column are emptied.
  for (Cell cell : blocked) states.push_back({{cell}, {{cell}, columns[cell.second]}});
  if (!blocked.empty()) {
    std::vector<std::vector<Cell>> all{cells};
    all.insert(all.end(), columns.begin(), columns.end());
    states.push_back({std::set<Cell>(blocked.begin(), blocked.end()), all});
  }
  for (const auto& [broken, emptyings] : states)
    for (const auto& emptied : emptyings) {
      std::vector<Cell> left = unfedCells(lv, emptied, broken);
      if (!left.empty()) return {left, broken};
    }
  return {};
}

void checkRefill(const Level& lv, std::vector<Warning>& out) {
  Starved starved = firstUnfed(lv);
  std::string when;
  // A level with a single blocker has one broken cell in the state with all broken too, so it also
  // gets this wording. With nothing broken `when` stays empty.
  if (starved.broken.size() == 1) {
    Cell b = *starved.broken.begin();
    // A cell that has both a lock and a stone is called a lock.
    when = std::string(" once the ") + (lv.a[b.first][b.second] < 0 ? "lock" : "stone") + " at " + at(b) +
           " breaks";
  } else if (starved.broken.size() > 1) {
    when = " once every lock and stone is broken";
  }
  for (Cell cell : starved.cells)
    out.push_back({"a", cell.first, cell.second, 0, "the cell at " + at(cell) + " is never refilled" + when});
}

// --- Targets the board can produce -------------------------------------------------------------
struct Counts {
  int objects[3] = {};
  int bombs = 0, ice = 0, layers = 0, stones = 0, markers = 0;
};

Counts countBlockers(const Level& lv) {
  Counts n;
  if (lv.guided) return n;  // the guided boards' numbers are colours, not tile codes
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) {
      int v = lv.a[r][c];
      // Objects and bombs count in the spawn rows too, while ice and layers count only where they
      // can be seen. Only -1 is ice and only 2 to 5 are layers, so a -2 or a 6 adds to neither.
      if (isObjectType(v))
        ++n.objects[v - kFirstObject];
      else if (v == kBombTile)
        ++n.bombs;
      else if (r < NO_OF_ROW && v == -1)
        ++n.ice;
      else if (r < NO_OF_ROW && v >= 2 && v <= 5)
        ++n.layers;
    }
  for (int r = 0; r < NO_OF_ROW; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) {
      // The marker code is above 0 as well, so it has to be tested before the stones.
      if (lv.b[r][c] == kCollectMarker)
        ++n.markers;
      else if (lv.b[r][c] > 0)
        ++n.stones;
    }
  return n;
}

// Indexed by target kind less one, in the order of the slots of "target_2"; moving an entry would
// put the wrong name in the warnings.
const char* kTargetWords[kTargetKinds] = {"purple drops",
                                          "orange swirls",
                                          "green cubes",
                                          "yellow stars",
                                          "red hearts",
                                          "treasure chests",
                                          "anchors",
                                          "shells",
                                          "row eliminators",
                                          "column eliminators",
                                          "T/L blasts",
                                          "colour bombs",
                                          "collect markers",
                                          "stones broken",
                                          "ice broken",
                                          "layers worn down",
                                          "stripe pairs",
                                          "T/L and stripe pairs",
                                          "bomb and stripe pairs",
                                          "T/L pairs",
                                          "bomb and T/L pairs",
                                          "bomb pairs"};

int visibleCells(const Level& lv) {
  int n = 0;
  for (int r = 0; r < NO_OF_ROW; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) n += lv.a[r][c] != 0;
  return n;
}

// Room a special needs: a colour bomb is a line of five, a pair two specials side by side.
int cellsNeeded(TargetKind kind) {
  if (kind == TargetKind::ColourBomb) return 42;
  // Relies on the order of the kinds: every code from StripePair up is treated as a pair. 0 means
  // no demand, since no cell count is below it.
  return codeOf(kind) >= codeOf(TargetKind::StripePair) ? 56 : 0;
}

void checkTargets(const Level& lv, std::vector<Warning>& out) {
  Counts n = countBlockers(lv);
  // One hole anywhere, spawn rows included, makes this false.
  bool everyColumnWhole = true;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) everyColumnWhole = everyColumnWhole && lv.a[r][c] != 0;
  for (int k = 0; k < kTargetKinds; ++k) {
    int need = lv.targets[k];
    if (!need) continue;
    TargetKind kind = targetKindAt(k);
    std::string name = std::string("\"") + kTargetWords[k] + "\"";
    auto warn = [&](const std::string& text) {
      out.push_back({"target_2", -1, -1, k + 1, "target " + name + text});
    };
    // Stays -1 for kinds whose number is not limited by what lies on the board at the start, and
    // the comparison below then skips them.
    int held = -1;
    const char* what = "";
    switch (kind) {
      case TargetKind::CollectMarker:
        held = n.markers, what = "collect markers";
        break;
      case TargetKind::StoneBroken:
        held = n.stones, what = "stones";
        break;
      case TargetKind::IceBroken:
        held = n.ice, what = "ice cells";
        break;
      case TargetKind::LayerWornDown:
        held = n.layers, what = "layered tiles";
        break;
      default:
        break;
    }
    if (isObjectTarget(kind)) {
      int objects = n.objects[codeOf(kind) - kFirstObject];
      // With 3 asked for and 1 on the board, a board without holes passes, as more can drop in,
      // while one hole brings the warning. With none on the board it warns in either case.
      if (!objects)
        warn(" without one on the board");
      else if (need > objects && !everyColumnWhole)
        warn(": " + std::to_string(need) + " asked for, " + std::to_string(objects) +
             " on the board, and new ones drop only into a board whose columns are whole");
    } else if (held >= 0 && held < need) {
      warn(": " + std::to_string(need) + " asked for, but the board holds " + std::to_string(held) + " " +
           what);
    }
    if (visibleCells(lv) < cellsNeeded(kind))
      warn(" needs a board of at least " + std::to_string(cellsNeeded(kind)) + " cells");
  }
  if (lv.guided) return;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) {
      if (!isObjectType(lv.a[r][c])) continue;
      // One hole below is enough, and the break keeps it to one warning for each object however
      // many holes lie under it.
      for (int k = 0; k < r; ++k)
        if (lv.a[k][c] == 0) {
          out.push_back({"a", r, c, 0, "the object at " + at({r, c}) + " cannot reach the bottom row"});
          break;
        }
    }
}

void checkBombs(const Level& lv, std::vector<Warning>& out) {
  // With kBombMoves at 20, a level of 19 moves goes on to the search and one of 20 is done here.
  if (lv.guided || lv.moves >= kBombMoves) return;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c)
      if (lv.a[r][c] == kBombTile) {
        out.push_back({"move", r, c, 0,
                       "bombs with " + std::to_string(lv.moves) + " moves, fewer than " +
                           std::to_string(kBombMoves) + ": they could never go off"});
        // One warning stands for all the bombs; it names the first one found, from the bottom row
        // up.
        return;
      }
}

// The key a reader's fault begins with ("\"move\" 0 is outside ..."), or "" when it names none.
std::string faultField(const std::string& fault) {
  // The fault "move" 0 is outside 1 to 999 has its second quote at index 5, so the four characters
  // between give move. A fault that does not start with a quote gives an empty field.
  if (fault.size() < 2 || fault[0] != '"') return "";
  size_t end = fault.find('"', 1);
  return end == std::string::npos ? "" : fault.substr(1, end - 1);
}

void appendEscaped(std::string& out, const std::string& s) {
  out += '"';
  // The bytes are taken as unsigned so that those of UTF-8 sequences, 128 and up, do not turn
  // negative and fall under the control character test; they are copied as they are.
  for (unsigned char ch : s) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      // The high and the low half of the byte give one digit each: a newline, byte 10, ends in 0
      // and a.
      out += hex[ch >> 4];
      out += hex[ch & 15];
    } else {
      out += static_cast<char>(ch);
    }
  }
  out += '"';
}

}  // namespace

// The entries start at index 0 but the kinds at 1, so 0 and kTargetKinds + 1 are both outside and
// give an empty string.
const char* targetWords(int kind) { return kind >= 1 && kind <= kTargetKinds ? kTargetWords[kind - 1] : ""; }

namespace {

// What makes a level's design: every board code, the shift and which targets it asks for. Only
// called on a document the reader accepts, so every member is there with its size.
std::string designKey(const rapidjson::Document& doc) {
  std::string key;
  for (const char* board : {"a", "b"})
    for (const auto& row : doc[board].GetArray())
      for (const auto& code : row.GetArray()) key += std::to_string(code.GetInt()) + ',';
  // A missing "gap" and a written 0 give the same key.
  key += "gap" + std::to_string(doc.HasMember("gap") ? doc["gap"].GetInt() : 0) + ',';
  // Only whether a target is asked for goes in, so counts of 5 and 50 both become a 1.
  for (int k = 0; k < kTargetKinds; ++k) key += doc["target_2"][k].GetInt() > 0 ? '1' : '0';
  return key;
}

bool readable(const std::string& text, int levelNumber, rapidjson::Document& doc) {
  std::string fault;
  bool guided = levelNumber >= 1 && levelNumber <= kGuidedLevels;
  return eng::parseJson(text, doc, fault) && level_file::check(doc, guided, fault);
}

}  // namespace

void Catalogue::add(int number, const std::string& text) {
  rapidjson::Document doc;
  // A number added twice gets two entries, as nothing is replaced.
  if (readable(text, number, doc)) designs_.emplace_back(number, designKey(doc));
}

bool Catalogue::addAll(const std::string& json) {
  rapidjson::Document doc;
  std::string fault;
  if (!eng::parseJson(json, doc, fault) || !doc.IsObject()) return false;
  // Each member is written back to text because add takes a file's text. A member that add leaves
  // out does not change the result, so size() tells how many were kept.
  for (const auto& member : doc.GetObject()) {
    int number = std::atoi(member.name.GetString());
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    member.value.Accept(writer);
    add(number, text.GetString());
  }
  return true;
}

int Catalogue::copyOf(const std::string& text) const {
  rapidjson::Document doc;
  // The design key does not depend on the number: a guided board is compared code for code.
  if (!readable(text, 0, doc) && !readable(text, 1, doc)) return 0;
  const std::string key = designKey(doc);
  // The first match in the order of adding wins when two shipped levels share a design.
  for (const auto& [number, design] : designs_)
    if (design == key) return number;
  return 0;
}

Result checkText(const std::string& text, int levelNumber, const Catalogue* shipped) {
  Result result;
  rapidjson::Document doc;
  std::string fault;
  bool guided = levelNumber >= 1 && levelNumber <= kGuidedLevels;
  if (!eng::parseJson(text, doc, fault) || !level_file::check(doc, guided, fault)) {
    result.refused = true;
    // The row, the column and the target stay unset; only the key at the start of the fault, if
    // there is one, tells where to look.
    result.warnings.push_back({faultField(fault), -1, -1, 0, fault});
    return result;
  }
  Level lv;
  lv.guided = guided;
  lv.moves = doc.HasMember("move") ? doc["move"].GetInt() : 0;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) lv.a[r][c] = doc["a"][r][c].GetInt();
  for (int r = 0; r < NO_OF_ROW; ++r)
    for (int c = 0; c < NO_OF_COLUMN; ++c) lv.b[r][c] = doc["b"][r][c].GetInt();
  for (int k = 0; k < kTargetKinds; ++k) lv.targets[k] = doc["target_2"][k].GetInt();
  checkRefill(lv, result.warnings);
  checkTargets(lv, result.warnings);
  checkBombs(lv, result.warnings);
  // The level's own number is not compared, so a catalogue that already holds this level reports
  // it as a copy of itself.
  if (int copied = shipped ? shipped->copyOf(text) : 0)
    result.warnings.push_back({"a", -1, -1, 0,
                               "a copy of shipped level " + std::to_string(copied) +
                                   ": the same board asking for the same targets"});
  return result;
}

std::string toJson(const Result& result) {
  std::string out = std::string("{\"refused\":") + (result.refused ? "true" : "false") + ",\"warnings\":[";
  for (size_t i = 0; i < result.warnings.size(); ++i) {
    const Warning& w = result.warnings[i];
    // The comma goes before each entry but the first, so an empty list closes as a valid empty
    // array.
    if (i) out += ',';
    out += "{\"field\":";
    appendEscaped(out, w.field);
    out += ",\"row\":" + std::to_string(w.row) + ",\"column\":" + std::to_string(w.column) +
           ",\"target\":" + std::to_string(w.target) + ",\"text\":";
    appendEscaped(out, w.text);
    out += '}';
  }
  return out + "]}";
}

}  // namespace level_check
