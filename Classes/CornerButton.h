#pragma once
#include <functional>

#include "engine/Button.h"

/// The round button in a screen's lower-left corner that does what the back key does there (the
/// map's and the grid's back, the game's pause), for a phone without a back key or a browser in
/// full screen. Below the board on every screen shape.
struct CornerButton {
  static constexpr const char* kBackPicture = "back_btn.png";
  static constexpr const char* kPausePicture = "pause_btn.png";

  /// Adds it to `parent` at `z`; null (logged) when its picture is missing.
  static eng::Button* add(eng::Node* parent, const char* picture, int z, std::function<void()> press);
  /// Puts it in the corner of the visible area of now.
  static void place(eng::Node* button);
};
