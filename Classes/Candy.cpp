/*
 * Gives a cell its picture from its colour code and later takes that picture away.
 */
#include "Candy.h"

#include <array>

#include "GameConstants.h"

const char* const Candy::image_Name[5] = {"1.png", "2.png", "3.png", "4.png", "5.png"};

Candy::Candy(int pieceType, int atRow, int atColumn) : row(atRow), column(atColumn), type(pieceType) {
  if (type == 0) return;
  // A type outside 1 to 5, such as object 6, asks with an empty name.
  sprite = MySprite::createWithFrameCache(get_NormalCandy_Name());
  if (sprite) sprite->initOptions(type, row, column);
}

Candy::~Candy() = default;

const std::string& Candy::get_NormalCandy_Name() const {
  // Every refilled cell asks: the names are put together once.
  static const std::string none;
  static const std::array<std::string, kCandyColours> names = [] {
    std::array<std::string, kCandyColours> built;
    for (int i = 0; i < kCandyColours; ++i) built[size_t(i)] = std::string(candyFramePrefix) + image_Name[i];
    return built;
  }();
  if (type < 1 || type > kCandyColours) return none;
  // Type 1 reads index 0, "simple1.png".
  return names[size_t(type - 1)];
}

bool Candy::isCandyEqual(Candy& other) const {
  return type == other.type && row == other.row && column == other.column;
}

// Only the pictures go: type and specialType keep their values. bombLabel is a plain pointer that
// keeps nothing alive, so it is cleared too.
void Candy::removeSprite() {
  if (sprite) sprite->removeFromParent();
  sprite = nullptr;
  bombLabel = nullptr;
  collectSprite = nullptr;
}
