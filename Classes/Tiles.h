#pragma once
#include <cstdint>

#include "engine/RefCounted.h"
#include "engine/Sprite.h"

/// A tile code that counts every change made to any tile's code, so that the overlays drawn
/// from the codes can tell, without a look at every cell, that nothing has changed since they
/// were last brought up to date.
class TileCode {
 public:
  explicit TileCode(int code) : code_(code) { ++changes; }
  TileCode(const TileCode& other) : code_(other.code_) { ++changes; }
  TileCode& operator=(const TileCode& other) { return *this = other.code_; }
  TileCode& operator=(int code) {
    code_ = code;
    ++changes;
    return *this;
  }
  TileCode& operator+=(int step) { return *this = code_ + step; }
  TileCode& operator-=(int step) { return *this = code_ - step; }
  operator int() const { return code_; }

  /// Changes of tile codes so far, tiles made included.
  static inline uint64_t changes = 0;

 private:
  int code_;
};

/// The board cell under a piece: its tile code and the pictures that show it.
class Tiles : public eng::RefCounted {
 public:
  Tiles(int value, int row, int column);
  ~Tiles() override;

  TileCode value;
  int row;
  int column;
  // Held here as well as by the play layer, so a cell never points at a freed picture.
  eng::Ref<eng::Sprite> tileSprite;
  eng::Ref<eng::Sprite> overlay;
  // The tile value whose picture the overlay shows; only ice() sets the overlay's frame.
  int overlayShows = 0;
};
