// Putting the board on screen: cells, mask, outline, pieces and the guided first move.
#include <cstdio>
#include <string>

#include "Candy.h"
#include "CandyChain.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "ScreenFit.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"

namespace {

// Both bounds are 12, so the name ends in "12.jpg"; snprintf cuts it at 63 characters.
std::string backgroundPicture() {
  char name[64];
  std::snprintf(name, sizeof name, "%s%d.jpg", backgroundPrefix, eng::Random::uniformInt(12, 12));
  return name;
}

// The two arrows of a guide stand in one column, so xOffset pulls them 10 units apart to either
// side and keeps them from swinging through each other.
struct GuideArrow {
  int row, column;
  float xOffset, rotation;
  eng::Vec2 firstMove;
};

// The arrows stand on two vertically adjacent cells and move in opposite directions, acting out
// the swap. pictureOffset is measured upwards from the middle of the visible screen.
struct Guide {
  GuideArrow a, b;
  const char* picture;
  float pictureOffset;
};

constexpr eng::Vec2 kUp{0, 40}, kDown{0, -40};

// Where the first move of each fixed board is: the level files put a matching swap there.
const Guide kGuides[kGuidedLevels] = {
    {{2, 1, -10, -90, kUp}, {3, 1, 10, 90, kDown}, "hint_3.png", 110},
    {{2, 1, -10, -90, kUp}, {3, 1, 10, 90, kDown}, "hint_4.png", 110},
    {{2, 2, -10, -90, kUp}, {3, 2, 10, 90, kDown}, "hint_5.png", 110},
    {{5, 2, -10, 90, kDown}, {4, 2, 10, -90, kUp}, "hint_tl.png", 165},
};

// The arrow swings 40 units out and back, a second each way, until it is removed. Depth 102 keeps
// it above the overlay (99), the board mask and the raised candies (both 100).
void placeArrow(eng::Sprite* arrow, const GuideArrow& g) {
  if (!arrow) return;
  eng::Vec2 at = Utility::get_X_and_Y(g.row, g.column);
  arrow->setPosition(at.x + g.xOffset, at.y);
  arrow->setRotation(g.rotation);
  GameScene::gamePlayLayer->addChild(arrow, 102);
  auto* there = eng::MoveBy::create(1.0, g.firstMove);
  auto* back = eng::MoveBy::create(1.0, -g.firstMove);
  arrow->runAction(eng::RepeatForever::create(eng::Sequence::create({there, back})));
}

// Lifts the candy from depth 11 to 100, so it shows above the dark overlay at 99. It must already
// be on the layer, since adding it later would set the depth back to 11.
void raiseCandy(int row, int column) {
  Candy* candy = GameScene::candy_List[row * NO_OF_COLUMN + column];
  if (candy && candy->sprite) candy->sprite->setLocalZOrder(100);
}

}  // namespace

void GameScene::createBackGroundTile(eng::Layer*) {
  eng::log("BackTIle");

  eng::Node* stencil = eng::Node::create();
  eng::ClippingNode* mask = eng::ClippingNode::create(stencil);
  // Inverted, the mask draws its children only where the stencil has no cell, so the background
  // copy hides pieces in the spawn rows and in gaps.
  mask->setInverted(true);
  mask->setAlphaThreshold(0.3f);
  if (eng::Sprite* copy = eng::Sprite::createWithFile(backgroundPicture())) {
    ScreenFit::cover(copy);  // exactly over the screen's own background
    mask->addChild(copy, 0, ScreenFit::kMaskPictureName);
  }

  for (int row = 0; row < NO_OF_ROW; ++row) {
    for (int column = 0; column < NO_OF_COLUMN; ++column) {
      Tiles* tile = tile_Array[row * NO_OF_COLUMN + column];
      // A tile of value 0 gets neither picture nor hole, so the mask stays closed over it.
      if (!tile || tile->value == 0) continue;
      eng::Vec2 at = Utility::get_X_and_Y(row, column);
      tile->tileSprite = eng::Sprite::createWithFrameName((row + column) % 2 == 0 ? "tile.png" : "tile2.png");
      if (tile->tileSprite) {
        tile->tileSprite->setPosition(at);
        gamePlayLayer->addChild(tile->tileSprite.get(), 0);
      }
      if (eng::Sprite* hole = eng::Sprite::createWithFrameName("tile.png")) {
        hole->setPosition(at);
        stencil->addChild(hole);
      }
    }
  }
  gamePlayLayer->addChild(mask, 100, ScreenFit::kBoardMaskName);

  // Each corner point gets the outline piece for the cells around it; the mask shows it only
  // outside the cells.
  for (int r = 0; r <= NO_OF_ROW; ++r) {
    for (int c = 0; c <= NO_OF_COLUMN; ++c) {
      int piece = 0;
      // Bits for the open cells around the corner: 1 upper left, 2 upper right, 4 lower left, 8
      // lower right. The row and column tests leave out neighbours beyond the edge. On a full
      // board, corner (0, 3) has only the two upper cells, 1 + 2 = 3, and takes tile_3.png.
      if (c >= 1 && r <= 7 && tileAtColumn(r, c - 1) != 0) piece += 1;
      if (c <= 7 && r <= 7 && tileAtColumn(r, c) != 0) piece += 2;
      if (c >= 1 && r >= 1 && tileAtColumn(r - 1, c - 1) != 0) piece += 4;
      if (c <= 7 && r >= 1 && tileAtColumn(r - 1, c) != 0) piece += 8;
      // With no open cell around the corner, or with all four open, no edge passes through it.
      if (piece == 0 || piece == 15) continue;
      eng::Sprite* border = eng::Sprite::createWithFrameName("tile_" + std::to_string(piece) + ".png");
      if (!border) continue;
      // Shifts from the place of cell (r, c) down and left to the corner point itself.
      border->setPosition(Utility::get_X_and_Y(r, c) - eng::Vec2(27, 27));
      mask->addChild(border);
    }
  }
}

// Spawn rows are added too; the mask at depth 100 covers them until their pieces fall into view.
void GameScene::scene_draw() {
  bool guidedLevel = currentLevelNumber >= 1 && currentLevelNumber <= kGuidedLevels;
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < NO_OF_COLUMN; ++column) {
      int k = row * NO_OF_COLUMN + column;
      Candy* candy = candy_List[k];
      if (!candy || !candy->sprite) continue;
      gamePlayLayer->addChild(candy->sprite.get(), 11);
      // The fixed boards spell their colours in the tile grid; the cells themselves are plain.
      if (guidedLevel && tile_Array[k]) tile_Array[k]->value = 1;
    }
  }
  progressBar();
  targetdrawongl(LevelReadFromJson::target_Values);
  if (currentLevelNumber > kGuidedLevels) {
    stone();
    bombAndSpecial();
    ice();
  }
  placeOpeningSpecials();

  tutorialArrowA = eng::Sprite::createWithFile("arrw.png");
  tutorialArrowB = eng::Sprite::createWithFile("arrw.png");
  tutorialOverlay = eng::Sprite::createWithFile("black.png");
  ScreenFit::cover(tutorialOverlay);

  // The guide shows only while the level has no stars yet; otherwise the three sprites are
  // dropped, and movesNbomb, which needs all three, has nothing to clear.
  if (guidedLevel && CandyChain::no_of_stars[currentLevelNumber - 1] == 0) {
    showGuidedFirstMove();
    return;
  }
  // Unused, they go back to the pool.
  tutorialArrowA = nullptr;
  tutorialArrowB = nullptr;
  tutorialOverlay = nullptr;
}

// Needs a level from 1 to kGuidedLevels, as the level number less one indexes kGuides. The next
// charged move takes the guide down through movesNbomb.
void GameScene::showGuidedFirstMove() {
  const Guide& guide = kGuides[currentLevelNumber - 1];
  placeArrow(tutorialArrowA, guide.a);
  placeArrow(tutorialArrowB, guide.b);
  if (tutorialOverlay) gamePlayLayer->addChild(tutorialOverlay, 99);
  raiseCandy(guide.a.row, guide.a.column);
  raiseCandy(guide.b.row, guide.b.column);

  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  tutorialPicture = eng::Sprite::createWithFrameName(guide.picture);
  if (!tutorialPicture) return;
  tutorialPicture->setPosition(o.x + s.width / 2, o.y + s.height / 2 + guide.pictureOffset);
  // Under the level-start panel and its backdrop the tip cannot be read: it shows once they go.
  tutorialPicture->setVisible(!introPanelUp_);
  effectsLayer->addChild(tutorialPicture, 100);
}
