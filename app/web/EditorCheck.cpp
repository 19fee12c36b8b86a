// The level check for the editor page: the same unit the game and the level tools use, with one
// entry point the page calls through ccall.
#include <emscripten.h>

#include <string>

#include "Classes/LevelDesignCheck.h"

namespace {
level_check::Catalogue shipped;  // the shipped levels, once the page has handed them over
}  // namespace

extern "C" {

/// Takes the shipped levels, bundled as one object {"1": {...}, ...}, for the copy warning;
/// false when the text is not such a bundle.
EMSCRIPTEN_KEEPALIVE bool editor_set_shipped(const char* bundle) {
  shipped = {};
  return bundle && shipped.addAll(bundle);
}

/// The warnings of a level file's text, as the JSON of level_check::toJson. The text stays valid
/// until the next call.
EMSCRIPTEN_KEEPALIVE const char* editor_check_level(const char* text, int levelNumber) {
  static std::string json;
  json = level_check::toJson(level_check::checkText(text ? text : "", levelNumber, &shipped));
  return json.c_str();
}

/// The words of target kind 1 to 22, for the page's menus.
EMSCRIPTEN_KEEPALIVE const char* editor_target_name(int kind) { return level_check::targetWords(kind); }
}
