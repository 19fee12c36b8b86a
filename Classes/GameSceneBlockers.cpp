// Blockers and collectibles set up at level start.
#include "GameScene.h"

void GameScene::stone() {
  // Stones come with the blockers change.
}

void GameScene::bombAndSpecial() {
  // Objects and bombs come with the blockers change.
}

void GameScene::ice() {
  // Ice, chains and layered tiles come with the blockers change.
}

void GameScene::specialGenerate(int) {
  // New collectible objects come with the blockers change.
}
