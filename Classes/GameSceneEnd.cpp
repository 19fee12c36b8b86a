// Moves and the end of a level.
#include "GameScene.h"

void GameScene::check_level_completed_or_not() {
  // Deciding win, loss or a hint comes with the end-of-level change.
}

void GameScene::movesNbomb() {
  // Charging the move and counting the bombs down come with the end-of-level change.
}

bool GameScene::levelComplete() {
  // The win condition comes with the end-of-level change; until then no level is won.
  return false;
}
