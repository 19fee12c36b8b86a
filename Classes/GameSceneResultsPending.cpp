// Result panels and the hint search, called by the end of a level.
#include "GameScene.h"

void GameScene::ResultPanel() {
  // The win panel comes with the result panels change.
}

void GameScene::ResultFailPanel() {
  // The fail panel comes with the result panels change.
}

void GameScene::hints() {
  // The hint search comes with the hints and shuffle change.
}

void GameScene::hint_or_shuffle() {
  // Showing the hint or shuffling comes with the hints and shuffle change.
}
