// The level check for the editor page: the same unit the game and the level tools use, with one
// entry point the page calls through ccall.
#include <emscripten.h>

#include <string>

#include "Classes/LevelDesignCheck.h"

extern "C" {

/// The warnings of a level file's text, as the JSON of level_check::toJson. The text stays valid
/// until the next call.
EMSCRIPTEN_KEEPALIVE const char* editor_check_level(const char* text, int levelNumber) {
  static std::string json;
  json = level_check::toJson(level_check::checkText(text ? text : "", levelNumber));
  return json.c_str();
}

/// The words of target kind 1 to 22, for the page's menus.
EMSCRIPTEN_KEEPALIVE const char* editor_target_name(int kind) { return level_check::targetWords(kind); }
}
