// Special candies as the removal step sees them: made from a line and fired when caught.
#include "GameScene.h"

void GameScene::generateSpecialCandy(Candy*, std::string, int, int) {
  // Making the special comes with the special candies change.
}

void GameScene::_handleSpecialCandy(int, int, int) {
  // Firing the effect comes with the special candies change.
}
