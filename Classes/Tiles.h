#pragma once
#include "engine/RefCounted.h"
#include "engine/Sprite.h"

/// The board cell under a piece: its tile code and the pictures that show it.
class Tiles : public eng::RefCounted {
 public:
  Tiles(int value, int row, int column);
  ~Tiles() override;

  int value;
  int row;
  int column;
  // Held here as well as by the play layer, so a cell never points at a freed picture.
  eng::Ref<eng::Sprite> tileSprite;
  eng::Ref<eng::Sprite> overlay;
  // The tile value whose picture the overlay shows; only ice() sets the overlay's frame.
  int overlayShows = 0;
};
