/*
 * Turns script text into steps and carries them out on a target, which supplies touches, keys,
 * frames and dumps. Text is checked in full before anything runs: readScriptFile loads it under a
 * size cap, parseScript makes one step per line, and runScript then performs the steps in order.
 * Time moves only in wait and settle steps, or in whatever the target does itself, so a script has
 * to settle between swaps for the board to be ready. playSwap and readInputFile also serve bot
 * games and replays.
 */
#include "app/SimScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "GameConstants.h"
#include "Utility.h"
#include "app/SimProbe.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace sim {

namespace {

// A script of a whole long game is a few kilobytes.
constexpr size_t kMaxScriptBytes = 1 << 20;

// How far a scripted or bot drag goes: past the 30 units that make a swap, as a finger would.
constexpr float kDragDistance = 40;

// Splits at any white space, a carriage return included, so lines ending in CR LF give the same
// words.
std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole word must be a number: "3x" stops strtol at the x and is refused. An empty word needs
// its own test, since there strtol stops at the terminating zero as it does after a good number. A
// value too big for long comes back as the largest or smallest long, which the range test refuses
// when `low` and `high` are int limits narrower than long.
bool toInt(const std::string& text, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  out = int(v);
  return true;
}

// strtod also accepts "nan" and "inf". The finite test is needed for nan, which compares false
// with both limits and would pass the range test.
bool toNumber(const std::string& text, double low, double high, double& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v) || v < low || v > high) return false;
  out = v;
  return true;
}

// The step of a line in `words`; false when the line is not one of ours or its values are bad.
bool readStep(const std::vector<std::string>& w, ScriptStep& step) {
  // Needs at least one word; parseScript skips blank lines before calling.
  const std::string& verb = w[0];
  if (verb == "swap" && w.size() == 4) {
    step.kind = ScriptStep::Kind::Swap;
    if (!toInt(w[1], 0, NO_OF_ROW - 1, step.row) || !toInt(w[2], 0, NO_OF_COLUMN - 1, step.col)) return false;
    const std::string& dir = w[3];
    // Up is the next higher row. The step left unset here keeps the value ScriptStep starts with.
    if (dir == "up")
      step.rowStep = 1;
    else if (dir == "down")
      step.rowStep = -1;
    else if (dir == "left")
      step.colStep = -1;
    else if (dir == "right")
      step.colStep = 1;
    else
      return false;
    return true;
  }
  if ((verb == "down" || verb == "move" || verb == "up") && w.size() == 3) {
    step.kind = verb == "down"   ? ScriptStep::Kind::Down
                : verb == "move" ? ScriptStep::Kind::Move
                                 : ScriptStep::Kind::Up;
    double x = 0, y = 0;
    if (!toNumber(w[1], -1e5, 1e5, x) || !toNumber(w[2], -1e5, 1e5, y)) return false;
    step.at = {float(x), float(y)};
    return true;
  }
  if (verb == "key" && w.size() == 2 && w[1] == "back") {
    step.kind = ScriptStep::Kind::KeyBack;
    return true;
  }
  if (verb == "wait" && w.size() == 2) {
    double seconds = 0;
    if (!toNumber(w[1], 0, 3600, seconds)) return false;
    step.kind = ScriptStep::Kind::Wait;
    // 60 frames make a second: 0.25 gives 15 frames, 0.01 gives 0.6 and rounds to 1, and 0.005
    // gives 0.3 and rounds to 0. The limit of 3600 seconds is 216000 frames, well within an int.
    step.frames = int(std::lround(seconds * 60));
    return true;
  }
  if (w.size() == 1 && (verb == "settle" || verb == "dump")) {
    step.kind = verb == "settle" ? ScriptStep::Kind::Settle : ScriptStep::Kind::Dump;
    return true;
  }
  // A known verb with the wrong number of words ends here too, such as "swap 1 2".
  return false;
}

}  // namespace

bool parseScript(const std::string& text, const std::vector<std::string>& extraVerbs,
                 std::vector<ScriptStep>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::vector<std::string> words = splitWords(line);
    // The mark is looked for in the first word, so an indented # also starts a comment line.
    if (words.empty() || words[0][0] == '#') continue;
    ScriptStep step;
    step.line = number;
    step.words = words;
    // The caller's verbs are tried first and win over a built-in of the same name. Their words are
    // not checked here; runExtra gets them as written.
    if (std::find(extraVerbs.begin(), extraVerbs.end(), words[0]) != extraVerbs.end()) {
      step.kind = ScriptStep::Kind::Extra;
    } else if (!readStep(words, step)) {
      // Cuts a long line to 60 characters for the message, and drops the carriage return that
      // getline leaves on a CR LF line.
      std::string shown = line.substr(0, 60);
      if (!shown.empty() && shown.back() == '\r') shown.pop_back();
      error = "line " + std::to_string(number) + ": unknown line '" + shown + "'";
      return false;
    }
    out.push_back(std::move(step));
  }
  return true;
}

bool readInputFile(const std::string& path, const char* what, size_t maxBytes, std::string& content,
                   std::string& error) {
  switch (eng::readFileAtMost(path, maxBytes, content)) {
    case eng::ReadResult::Read:
      return true;
    case eng::ReadResult::TooBig:
      // The shift turns bytes into whole megabytes, 16 << 20 into 16, so a cap below 1 << 20 would
      // be shown as 0.
      error = std::string(what) + " " + path + ": more than " + std::to_string(maxBytes >> 20) + " MB";
      return false;
    case eng::ReadResult::Unreadable:
      break;
  }
  error = std::string(what) + " " + path + ": cannot be read";
  return false;
}

bool readScriptFile(const std::string& path, const std::vector<std::string>& extraVerbs,
                    std::vector<ScriptStep>& out, std::string& error) {
  std::string text;
  if (!readInputFile(path, "script", kMaxScriptBytes, text, error)) return false;
  if (parseScript(text, extraVerbs, out, error)) return true;
  error = "script " + path + ": " + error;
  return false;
}

void ScriptTarget::touch(Phase phase, eng::Vec2 at) {
  eng::EventDispatcher& events = eng::director().eventDispatcher();
  switch (phase) {
    case Phase::Down:
      // Every touch goes out as finger 0, so a down must be followed by its up before the next
      // down.
      events.touchBegan(0, at);
      break;
    case Phase::Move:
      events.touchMoved(0, at);
      break;
    case Phase::Up:
      events.touchEnded(0, at);
      break;
  }
}

void ScriptTarget::keyBack() {
  eng::EventDispatcher& events = eng::director().eventDispatcher();
  events.keyPressed(eng::KeyCode::Back);
  events.keyReleased(eng::KeyCode::Back);
}

// Refuses whatever step it is given, which makes runScript stop with this error.
bool ScriptTarget::runExtra(const ScriptStep& step, std::string& error) {
  error = "line " + std::to_string(step.line) + ": '" + step.words[0] + "' is not known here";
  return false;
}

// Tests before each step, so a board already at rest costs no frame, and once more after the last:
// with a limit of 2 there are up to three tests and two steps. A decided level also counts as
// settled, since its board may take no further move.
bool settle(ScriptTarget& target, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (boardAtRest() || outcome() != Outcome::Playing) return true;
    target.stepFrame();
  }
  return boardAtRest() || outcome() != Outcome::Playing;
}

// Column steps move the finger along x and row steps along y: a step of one column right drags
// from the cell's point to 40 units right of it. The closing up matters, because a drag that has
// swapped holds the next swap back until the touch ends. No frame is stepped here; the caller does
// that.
void playSwap(ScriptTarget& target, int row, int col, int rowStep, int colStep) {
  eng::Vec2 from = Utility::get_X_and_Y(row, col);
  eng::Vec2 to = from + eng::Vec2{float(colStep) * kDragDistance, float(rowStep) * kDragDistance};
  target.touch(ScriptTarget::Phase::Down, from);
  target.touch(ScriptTarget::Phase::Move, to);
  target.touch(ScriptTarget::Phase::Up, to);
}

bool runScript(const std::vector<ScriptStep>& steps, ScriptTarget& target, std::string& error) {
  using Kind = ScriptStep::Kind;
  for (const ScriptStep& step : steps) {
    switch (step.kind) {
      case Kind::Swap:
        playSwap(target, step.row, step.col, step.rowStep, step.colStep);
        break;
      case Kind::Down:
        target.touch(ScriptTarget::Phase::Down, step.at);
        break;
      case Kind::Move:
        target.touch(ScriptTarget::Phase::Move, step.at);
        break;
      case Kind::Up:
        target.touch(ScriptTarget::Phase::Up, step.at);
        break;
      case Kind::KeyBack:
        target.keyBack();
        break;
      case Kind::Wait:
        for (int i = 0; i < step.frames; ++i) target.stepFrame();
        break;
      case Kind::Settle:
        settle(target);
        break;
      case Kind::Dump:
        target.dump();
        break;
      case Kind::Extra:
        // Only an extra step can end the script early; the steps before it have already taken
        // effect on the target.
        if (!target.runExtra(step, error)) return false;
        break;
    }
  }
  return true;
}

}  // namespace sim
