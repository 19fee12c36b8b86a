/*
 * Turns letters into board cells and back, so that tests can set up and compare boards as text.
 * Painting changes the candies and tiles GameScene already holds, so a board must be open first.
 * Reading goes by piece type and tile value and ignores the sprites.
 */
#include "tests/game/BoardPaint.h"

#include <cstdio>

#include "Candy.h"
#include "GameScene.h"
#include "MySprite.h"
#include "Tiles.h"
#include "Utility.h"

namespace game_testing {

namespace {

// 'x' yields only its colour here; paintCell adds the lock through the tile value.
int typeOf(char ch) {
  switch (ch) {
    case '-':
      return -1;
    case '#':
      return 0;
    case 'S':
      return -2;
    case 'O':
      return 6;
    case 'B':
      return 12;
    case 'x':
      return 5;
    default:
      return ch - '0';
  }
}

std::string frameOf(int type) {
  char name[32];
  if (type == -2) return "stone_1.png";
  std::snprintf(name, sizeof name, "%s%d.png", type == 12 ? "" : "simple", type);
  return name;
}

}  // namespace

void paintCell(int row, int col, char ch) {
  Candy* candy = cellAt(row, col);
  candy->removeSprite();
  candy->specialType = SpecialKind::None;
  candy->type = typeOf(ch);
  GameScene::tile_Array[row * 8 + col]->value = ch == '#' ? 0 : ch == 'x' ? -1 : 1;
  // The tile value is already set, so a hole keeps 0 and an empty cell 1.
  if (candy->type == 0 || candy->type == -1) return;
  MySprite* sprite = MySprite::createWithFrameCache(frameOf(candy->type));
  sprite->initOptions(candy->type, row, col);
  GameScene::gamePlayLayer->addChild(sprite, 11);
  candy->sprite = sprite;
}

Candy* cellAt(int row, int col) { return GameScene::candyAt(row, col); }

void paintBoard(const std::vector<std::string>& lines, char lid) {
  // A fresh board: no refill or other step of the board before it is still to come.
  GameScene::gamePlayLayer->stopAllActions();
  Utility::fill_Matrix = false;
  const int painted = int(lines.size());
  // With 4 lines, row 0 takes lines[3], row 3 takes lines[0], and rows 4 to 15 get the lid. Each
  // line needs 8 letters.
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 8; ++col)
      paintCell(row, col, row < painted ? lines[size_t(painted - 1 - row)][size_t(col)] : lid);
}

std::vector<std::string> boardText(int rows) {
  std::vector<std::string> out;
  for (int row = rows - 1; row >= 0; --row) {
    std::string line;
    for (int col = 0; col < 8; ++col) {
      int type = cellAt(row, col)->type;
      bool locked = GameScene::tile_Array[row * 8 + col]->value < 0;
      // The lock is tested first, so a locked candy of colour 2 reads 'x', not '2'; a locked cell
      // without a piece still reads '-'.
      line += locked && type > 0 ? 'x'
              : type == -1       ? '-'
              : type == 0        ? '#'
              : type == -2       ? 'S'
              : type == 6        ? 'O'
              : type == 12       ? 'B'
                                 : char('0' + type);
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace game_testing
