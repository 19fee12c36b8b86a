// Effects of special candies and the removal burst.
#include "GameScene.h"

void GameScene::blast(int, int, int) {
  // The removal burst comes with the special effects change.
}

void GameScene::_rowEliminatorAction(int, int) {
  // Clearing the row comes with the special effects change.
}

void GameScene::_columnEliminatorAction(int, int) {
  // Clearing the column comes with the special effects change.
}

void GameScene::_TLEliminatorAnimation(int, int, int, int) {
  // Clearing the square comes with the special effects change.
}

void GameScene::_colorEliminatorAction(int, int, int, int) {
  // Clearing the colour comes with the special effects change.
}
