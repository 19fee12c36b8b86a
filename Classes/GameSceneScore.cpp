// Score, moves labels and stars.
#include "GameScene.h"

void GameScene::progressBar() {
  // The score and moves labels come with the score change.
}
