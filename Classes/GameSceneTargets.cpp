// Targets: the level-start panel and the counters of the head-up display.
#include "GameScene.h"

void GameScene::targetPanelLayer(eng::Layer*) {
  // The level-start panel comes with the targets change.
}

void GameScene::targetdrawongl(int*) {
  // The target counters come with the targets change.
}

void GameScene::setTargetCandylabel(int, int, int) {
  // Counting comes with the targets change.
}
