// Removal, gravity and refill.
#include "GameScene.h"

void GameScene::fillTopRow(int) {
  // Refilling the spawn rows comes with the gravity change.
}

void GameScene::removeMatchedCandy() {
  // The removal step comes with the gravity change.
}
