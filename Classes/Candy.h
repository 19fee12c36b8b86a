#pragma once
#include <string>

#include "GameConstants.h"
#include "MySprite.h"
#include "engine/RefCounted.h"
#include "engine/Sprite.h"

namespace eng {
class Label;
}

/// The piece of one board cell. The game screen makes one per cell; gravity moves the content
/// between them, a swap moves the objects themselves.
class Candy : public eng::RefCounted {
 public:
  Candy(int pieceType, int atRow, int atColumn);
  ~Candy() override;

  /// "simple" + image_Name of the colour; empty for anything but the colours 1 to 5.
  const std::string& get_NormalCandy_Name() const;
  /// Same type in the same cell.
  bool isCandyEqual(Candy& other) const;
  /// Takes the picture off the screen; its bomb label and collect marker go with it.
  void removeSprite();

  static const char* const image_Name[5];

  int row;
  int column;
  int type;
  SpecialKind specialType = SpecialKind::None;
  // The countdown of a bomb candy; the play layer owns the label.
  eng::Label* bombLabel = nullptr;
  // Held here too, so that a cell never points at a picture the scene has already freed.
  eng::Ref<MySprite> sprite;
  eng::Ref<eng::Sprite> collectSprite;
};
