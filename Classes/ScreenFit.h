#pragma once
#include "engine/Node.h"
#include "engine/Types.h"

/// Where the screens put things on a screen of any portrait shape. The whole 480-unit width
/// always shows (see eng::Director); a screen taller than 480:800 shows more height above and
/// below the design area, which stays centred: the board and the panels keep their places on it,
/// the head-up display keeps its distance from the top edge, and backgrounds grow to cover.
struct ScreenFit {
  /// The height of the layout the screens were drawn for; taller screens add to it.
  static constexpr float kLayoutHeight = 800;

  /// The y of a head-up display element placed at `fraction` of the layout's height.
  static float topY(float fraction);
  /// The visible area's centre.
  static eng::Vec2 centre();
  /// Centres `picture` on the visible area and scales it up (never down) until it covers it.
  static void cover(eng::Node* picture);

  // Names of what the game screen covers again when the screen changes size.
  static constexpr const char* kBackgroundName = "background";
  static constexpr const char* kBoardMaskName = "boardMask";
  static constexpr const char* kMaskPictureName = "maskPicture";
  static constexpr const char* kShadeName = "backScreen";
};
