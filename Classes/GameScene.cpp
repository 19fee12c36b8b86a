// The board's state: statics, construction, the cell lookup, and the one answer to whether
// the board is at rest and the level over.
#include "GameScene.h"

#include <string>

#include "Candy.h"
#include "CandyChain.h"
#include "GamePlayPanels.h"
#include "HintCandy.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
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

namespace {

// Actions that never hold the board: the hint's (its rocking and its pending search) and, on a
// node that has one, the flight of a target icon.
bool holdsTheBoard(const eng::Node& node) {
  size_t running = node.runningActionCount();
  if (running == 0 || node.actionByTag(kNonBlockingActionTag)) return false;
  for (int tag : {kFirstHintTag, kSecondHintTag})
    if (running > 0 && node.actionByTag(tag)) --running;
  return running > 0;
}

}  // namespace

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

  // The board statics may still hold the last screen's cascade: its lines, a raised refill flag,
  // its swap and selection. This board starts from none of them.
  Utility::fill_Matrix = false;
  Utility::all_CandyMatches.clear();
  for (auto* list : CandyChain::lineLists()) list->clear();
  CandyChain::specialCandyPositions.clear();
  swapToRow = swapToCol = swapFromRow = swapFromCol = 0;
  touchedRow = touchedColumn = nullptr;
  moved = false;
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
  scoreBar->setPosition(o.x + s.width * 0.22f, 0);
  gamePlayPanels->pinToTop(scoreBar, 0.863f);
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
  refreshInput();
}

GameScene::~GameScene() {
  if (ownPlayLayer_) ownPlayLayer_->unscheduleAllCallbacks();
  if (gamePlayLayer == ownPlayLayer_.get()) {
    gamePlayLayer = nullptr;
    // No newer board switches input any more: the screen after this one gets it back.
    eng::director().eventDispatcher().setEnabled(true);
  }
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

bool GameScene::isBoardAtRest() const {
  if (Utility::fill_Matrix || !ownPlayLayer_) return false;
  // The refill delay, gravity's wait for the collection, effects and special swaps run on the
  // play layer itself; falls, bursts and swaps on its children.
  if (holdsTheBoard(*ownPlayLayer_)) return false;
  const eng::Node* layer = ownPlayLayer_.get();
  const eng::Node* hud = gamePlayPanels ? gamePlayPanels->panelLayer.get() : nullptr;
  // Only the few pieces with actions are asked, not every sprite on the layers.
  const bool held = eng::director().actionManager().anyTarget([&](const eng::Node* node) {
    // The guide's arrows swing until the first move, which they are there to invite.
    if (node->parent() == layer)
      return node != tutorialArrowA && node != tutorialArrowB && holdsTheBoard(*node);
    return hud && node->parent() == hud && node->actionByTag(kObjectDropTag);
  });
  return !held && !Utility::hasLine();
}

bool GameScene::isLevelOver() const { return !levelRunning || bonusRunning || resultPanelOpened_; }

bool GameScene::takesMoves() const {
  return !isLevelOver() && !introPanelUp_ && LevelReadFromJson::moves > 0 && isBoardAtRest();
}

void GameScene::refreshInput() {
  // A board that is no longer the one in play leaves input to the newer one.
  if (gamePlayLayer != ownPlayLayer_.get()) return;
  const bool on = isLevelOver() ? resultPanelReady_ : takesMoves();
  eng::EventDispatcher& input = eng::director().eventDispatcher();
  if (input.isEnabled() == on) return;
  input.setEnabled(on);
  if (!on) return;
  // A finger lifted while input was off was never seen: the next touch starts afresh.
  touchedRow = touchedColumn = nullptr;
  moved = false;
}

bool GameScene::claimResultPanel() {
  if (resultPanelOpened_) {
    eng::log("result panel: level %d already has its panel", currentLevelNumber);
    return false;
  }
  levelRunning = false;
  resultPanelOpened_ = true;
  return true;
}
