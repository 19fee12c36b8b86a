// Effects of special candies and the removal burst.
#include "GameScene.h"

void GameScene::blast(int, int, int) {
  // The removal burst comes with the special effects change.
}
