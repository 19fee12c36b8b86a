// The swap gesture and the back key of the game screen.
#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "host/HostBridge.h"

namespace {

// How far the finger must travel, strictly, before the drag counts as a swap.
constexpr float kSwapDistance = 30;
// The hint animations, which a touch stops.
constexpr int kHintTags[] = {kFirstHintTag, kSecondHintTag};

// A touch calls off the hint, its rocking and its pending search, and nothing else: every
// other step of the board runs to its end.
void stopHints() {
  for (int row = 0; row < NO_OF_ROW; ++row) {
    for (int col = 0; col < NO_OF_COLUMN; ++col) {
      MySprite* sprite = GameScene::candyAt(row, col)->sprite.get();
      if (!sprite || !(sprite->actionByTag(kHintTags[0]) || sprite->actionByTag(kHintTags[1]))) continue;
      sprite->stopAllActions();
      sprite->setRotation(0);
      sprite->setScale(1);
    }
  }
  for (int tag : kHintTags)
    while (GameScene::gamePlayLayer->actionByTag(tag)) GameScene::gamePlayLayer->stopActionByTag(tag);
}

}  // namespace

bool Controller::onTouchBegan(eng::Touch* touch, eng::Event*) {
  startX = currentX = touch->location().x;
  startY = currentY = touch->location().y;
  GameScene::hintCheck = true;
  GameScene::hintcounter = 0;
  // Before the board exists there is nothing to stop.
  if (!gameScene) return true;
  stopHints();
  return true;
}

void Controller::onTouchMoved(eng::Touch* touch, eng::Event*) {
  if (GameScene::moved || !gameScene || !gameScene->takesMoves()) return;
  currentX = touch->location().x;
  currentY = touch->location().y;
  if (startX - currentX > kSwapDistance) {
    gameScene->swap(0, -1);
  } else if (startX - currentX < -kSwapDistance) {
    gameScene->swap(0, 1);
  } else if (startY - currentY > kSwapDistance) {
    gameScene->swap(-1, 0);
  } else if (startY - currentY < -kSwapDistance) {
    gameScene->swap(1, 0);
  } else {
    return;
  }
  GameScene::moved = true;
  // A swap that started takes input away at once, not at the next tick.
  gameScene->refreshInput();
}

void Controller::onTouchEnded(eng::Touch*, eng::Event*) {
  if (GameScene::touchedRow && GameScene::touchedColumn) {
    GameScene::touchedRow = nullptr;
    GameScene::touchedColumn = nullptr;
  }
  GameScene::moved = false;
}

void Controller::cancelHint() {
  GameScene::hintCheck = true;
  GameScene::hintcounter = 0;
  if (GameScene::gamePlayLayer) stopHints();
}

void Controller::onKeyReleased(eng::KeyCode code, eng::Event* event) {
  if (code != eng::KeyCode::Back) return;
  event->stopPropagation();
  backToGrid();
}

void Controller::backToGrid() {
  if (!host::callStaticVoid(host::kActivityClass, "hideAd")) return;
  // The grid places its buttons by the board's cell mapping, so the level's shift goes first.
  const int gap = LevelReadFromJson::drawing_Gap;
  LevelReadFromJson::drawing_Gap = 0;
  eng::Scene* grid = LevelPageView::createScene();
  if (!grid) {
    eng::log("Back key: no level grid to go to; the level stays");
    LevelReadFromJson::drawing_Gap = gap;
    return;
  }
  eng::director().replaceScene(grid, 0.5f);
}
