#include "Candy.h"

#include "GameConstants.h"

const char* const Candy::image_Name[5] = {"1.png", "2.png", "3.png", "4.png", "5.png"};

Candy::Candy(int type, int row, int column) : row(row), column(column), type(type) {
  if (type == 0) return;
  sprite = MySprite::createWithFrameCache(get_NormalCandy_Name());
  if (sprite) sprite->initOptions(type, row, column);
}

Candy::~Candy() = default;

std::string Candy::get_NormalCandy_Name() const {
  if (type < 1 || type > kCandyColours) return "";
  return std::string(candyFramePrefix) + image_Name[type - 1];
}

bool Candy::isCandyEqual(Candy& other) const {
  return type == other.type && row == other.row && column == other.column;
}

void Candy::removeSprite() {
  if (sprite) sprite->removeFromParent();
  sprite = nullptr;
  bombLabel = nullptr;
  collectSprite = nullptr;
}
