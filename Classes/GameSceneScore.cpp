// Score, moves labels and stars.
#include "GameScene.h"

void GameScene::progressBar() {
  // The score and moves labels come with the score change.
}

void GameScene::_resetCandyProprty(Candy*) {
  // Scoring and removing a candy comes with the score change.
}
