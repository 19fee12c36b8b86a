// The board's state: statics, construction and the cell lookup.
#include "GameScene.h"

#include <string>

#include "Candy.h"
#include "GamePlayPanels.h"
#include "HintCandy.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "Tiles.h"
#include "engine/Director.h"
#include "engine/Log.h"

Candy* GameScene::candy_List[kBoardCells] = {};
Tiles* GameScene::tile_Array[kBoardCells] = {};
int GameScene::stones[kVisibleCells] = {};
eng::Layer* GameScene::gamePlayLayer = nullptr;
int GameScene::currentLevelNumber = 1;
int GameScene::hintcounter = 0;
bool GameScene::hintCheck = false;
bool GameScene::moved = false;
int* GameScene::touchedRow = nullptr;
int* GameScene::touchedColumn = nullptr;
int GameScene::swapToRow = 0;
int GameScene::swapToCol = 0;
int GameScene::swapFromRow = 0;
int GameScene::swapFromCol = 0;

GameScene::GameScene(eng::Layer* parent) {
  gamePlayLayer = eng::Layer::create();
  ownPlayLayer_ = gamePlayLayer;
  effectsLayer = eng::Layer::create();
  targetPanel = eng::Layer::create();
  parent->addChild(gamePlayLayer, 1);
  parent->addChild(effectsLayer, 2);
  parent->addChild(targetPanel, 4);

  gamePlayPanels = new GamePlayPanels();
  parent->addChild(gamePlayPanels->panelLayer.get(), 3);

  hintcounter = 0;
  hintCheck = false;
  levelRunning = true;
  winPanelReady = false;
  score = 0;
  scoreLabel = nullptr;

  targetPanelLayer(targetPanel);

  // The previous screen's candies go now; the arrays hold them until a new board replaces them.
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < NO_OF_COLUMN; ++column) {
      int k = row * NO_OF_COLUMN + column;
      if (candy_List[k]) candy_List[k]->release();
      candy_List[k] = new Candy(LevelReadFromJson::level_Array[k], row, column);
    }
  }

  for (auto*& slot : targetSprites) slot = nullptr;
  scorePercent = 0;

  createBackGroundTile(effectsLayer);

  gamePlayLayer->schedule([this](float dt) { boardTick(dt); }, 0.02f, eng::Node::kRepeatForever, 0.02f,
                          "detectmatchschedular");

  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  scoreBar = eng::LoadingBar::create("res/gameplay_loading_barfill.png");
  if (!scoreBar) return;
  scoreBar->setAnchorPoint({0, 0.5f});
  scoreBar->setPosition(o.x + s.width * 0.22f, o.y + s.height * 0.863f);
  scoreBar->setPercent(0);
  gamePlayPanels->panelLayer->addChild(scoreBar, 3);

  const float starAt[3] = {0.5f, 0.75f, 0.95f};
  eng::Size bar = scoreBar->contentSize();
  for (int i = 0; i < 3; ++i) {
    barStars[i] = eng::Sprite::createWithFrameName("star.png");
    starReached[i] = false;
    if (!barStars[i]) continue;
    barStars[i]->setScale(0.6f);
    barStars[i]->setPosition(bar.width * starAt[i], bar.height / 2);
    scoreBar->addChild(barStars[i], 20, i);
  }
}

GameScene::~GameScene() {
  if (ownPlayLayer_) ownPlayLayer_->unscheduleAllCallbacks();
  if (gamePlayLayer == ownPlayLayer_.get()) gamePlayLayer = nullptr;
  if (gamePlayPanels) gamePlayPanels->release();
  if (hintPair) hintPair->release();
  for (SpecialTargetSprite* target : targetSprites)
    if (target) target->release();
  for (SpecialTargetSprite* target : introTargetSprites)
    if (target) target->release();
}

int GameScene::tileAtColumn(int row, int column) {
  if (!(column >= 0 && column < NO_OF_COLUMN)) {
    eng::log("Assertion failed: %s", "col >= 0 && col < NO_OF_COLUMN");
    return 0;
  }
  if (!(row >= 0 && row < NO_OF_ROW)) {
    eng::log("Assertion failed: %s", "row >= 0 && row < NO_OF_ROW");
    return 0;
  }
  Tiles* tile = tile_Array[row * NO_OF_COLUMN + column];
  return tile ? tile->value : 0;
}
