// Result panels, opened by the end of a level.
#include "GameScene.h"

void GameScene::ResultPanel() {
  // The win panel comes with the result panels change.
}

void GameScene::ResultFailPanel() {
  // The fail panel comes with the result panels change.
}
