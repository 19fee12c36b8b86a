#pragma once
#include <string>

#include "engine/Sprite.h"

/// The sprite of a piece on the board: knows its cell, carries the piece's type as its tag and
/// selects itself for a swap when a touch begins on it.
class MySprite : public eng::Sprite {
 public:
  /// A touchable sprite of that sprite-sheet frame (pooled until a parent takes it); null when
  /// the frame is missing.
  static MySprite* createWithFrameCache(const std::string& frameName);
  ~MySprite() override;

  /// Puts the sprite on the cell's screen position and remembers the cell; `tag` is the type.
  void initOptions(int tag, int row, int col);
  /// Registers the listener that selects this sprite; the factory calls it.
  void addEvents();

  int row = 0;
  int column = 0;
};
