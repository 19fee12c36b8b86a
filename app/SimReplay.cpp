#include "app/SimReplay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

// readReplay compares the whole first line with this text, so a change here makes replays already
// saved unreadable.
constexpr const char* kHeader = "sugar-isles replay 1";
// A game of 999 moves takes a few hundred kilobytes of events.
constexpr size_t kMaxReplayBytes = 16 << 20;

// The words must stay the ones readEvent compares with, or a written replay no longer reads back.
const char* eventName(InputEvent::What what) {
  switch (what) {
    case InputEvent::What::Down:
      return "down";
    case InputEvent::What::Move:
      return "move";
    case InputEvent::What::Up:
      return "up";
    case InputEvent::What::KeyBack:
      break;
  }
  return "key-back";
}

std::string boardLine(const BoardCodes& codes) {
  std::string line;
  for (int k = 0; k < kBoardCells; ++k) line += (k ? " " : "") + std::to_string(codes[k]);
  return line;
}

// Reads what follows the word "event": frame, name and, except for key-back, a point. After false,
// `e` may be half filled.
bool readEvent(std::istringstream& in, InputEvent& e) {
  std::string what;
  if (!(in >> e.frame >> what)) return false;
  if (what == "key-back") {
    e.what = InputEvent::What::KeyBack;
    return true;
  }
  if (what == "down")
    e.what = InputEvent::What::Down;
  else if (what == "move")
    e.what = InputEvent::What::Move;
  else if (what == "up")
    e.what = InputEvent::What::Up;
  else
    return false;
  return bool(in >> e.x >> e.y);
}

}  // namespace

bool writeReplay(const std::string& path, const Replay& replay, std::string& error) {
  std::ostringstream out;
  out << kHeader << "\n";
  out << "level " << replay.setup.level << "\n";
  if (!replay.setup.levelFile.empty()) out << "level-file " << replay.setup.levelFile << "\n";
  out << "level-hash " << replay.levelHash << "\n";
  out << "seed " << replay.seed << "\n";
  if (replay.setup.board) out << "board " << boardLine(*replay.setup.board) << "\n";
  // The longest event line fits: 6 characters of "event ", 20 digits of frame, a 4-letter name,
  // two numbers of at most 15, three spaces and the line end make 64. Nine significant digits
  // bring a float back exactly.
  char line[96];
  for (const InputEvent& e : replay.events) {
    if (e.what == InputEvent::What::KeyBack)
      std::snprintf(line, sizeof line, "event %llu key-back\n", static_cast<unsigned long long>(e.frame));
    else
      std::snprintf(line, sizeof line, "event %llu %s %.9g %.9g\n", static_cast<unsigned long long>(e.frame),
                    eventName(e.what), double(e.x), double(e.y));
    out << line;
  }
  out << "end " << replay.endFrame << "\n";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // The flush pushes buffered text out now, so that a failing write is reported here and not lost
  // when the file closes.
  if (!file || !(file << out.str()) || !file.flush()) {
    error = "replay " + path + ": cannot be written";
    return false;
  }
  return true;
}

bool readReplay(const std::string& path, Replay& out, std::string& error) {
  std::string text;
  if (!readInputFile(path, "replay", kMaxReplayBytes, text, error)) return false;
  std::istringstream file(text);
  // Cleared only once the file has been read: an unreadable file leaves `out` as it was, while a
  // bad line leaves it partly filled.
  out = {};
  bool sawLevel = false, sawEnd = false;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    std::istringstream in(line);
    std::string key;
    in >> key;
    bool ok = true;
    if (number == 1) {
      ok = line == kHeader;
    } else if (key == "level") {
      ok = bool(in >> out.setup.level) && out.setup.level >= 1;
      sawLevel = ok;
    } else if (key == "level-file") {
      // Takes the rest of the line, not one word, so a path with spaces inside survives.
      std::getline(in >> std::ws, out.setup.levelFile);
      ok = !out.setup.levelFile.empty();
    } else if (key == "level-hash") {
      ok = bool(in >> out.levelHash);
    } else if (key == "seed") {
      ok = bool(in >> out.seed);
    } else if (key == "board") {
      BoardCodes codes{};
      // After the first bad or absent code `ok` stays false and nothing more is read.
      for (int& c : codes) ok = ok && (in >> c) && c >= 0 && c <= kCandyColours;
      out.setup.board = codes;
    } else if (key == "event") {
      InputEvent e;
      // Equal frames are allowed: playSwap sends down, move and up without a step between them.
      ok = readEvent(in, e) && (out.events.empty() || e.frame >= out.events.back().frame);
      out.events.push_back(e);
    } else if (key == "end") {
      ok = bool(in >> out.endFrame) && (out.events.empty() || out.endFrame >= out.events.back().frame);
      sawEnd = ok;
    } else {
      // A blank line has no key and passes; an unknown key fails.
      ok = key.empty();
    }
    if (!ok) {
      error = "replay " + path + ": line " + std::to_string(number) + " cannot be read";
      return false;
    }
  }
  if (!sawLevel || !sawEnd || out.levelHash.empty()) {
    error = "replay " + path + ": it lacks its level, level hash or end";
    return false;
  }
  return true;
}

bool playReplay(const Replay& replay, SimGame& game, std::string& error) {
  std::string hash = levelFileHash(replay.setup.level);
  if (hash != replay.levelHash) {
    error = "the level file of level " + std::to_string(replay.setup.level) +
            " has changed since the replay was recorded";
    return false;
  }
  if (!game.open(replay.setup, replay.seed, error)) return false;
  // The game can only step forward, so an event before the frame open() stopped at could not be
  // given on time. With frames in order, testing the first event covers the rest.
  if (!replay.events.empty() && replay.events.front().frame < game.frame()) {
    error = "the replay's first event comes before the level could be played";
    return false;
  }
  // With the game at frame 100 and events at 100, 100 and 103, two go in at once, then three steps
  // run before the third.
  for (const InputEvent& e : replay.events) {
    while (game.frame() < e.frame) game.stepFrame();
    switch (e.what) {
      case InputEvent::What::Down:
        game.touch(ScriptTarget::Phase::Down, {e.x, e.y});
        break;
      case InputEvent::What::Move:
        game.touch(ScriptTarget::Phase::Move, {e.x, e.y});
        break;
      case InputEvent::What::Up:
        game.touch(ScriptTarget::Phase::Up, {e.x, e.y});
        break;
      case InputEvent::What::KeyBack:
        game.keyBack();
        break;
    }
  }
  while (game.frame() < replay.endFrame) game.stepFrame();
  return true;
}

}  // namespace sim
