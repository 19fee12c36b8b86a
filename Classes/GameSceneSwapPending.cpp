// What a swap calls into and other changes fill.
#include "GameScene.h"
#include "LevelPageView.h"

// Charging the move and counting bombs down come with the moves and end-of-level change.
void GameScene::movesNbomb() {}

// The special effects and combinations come with the special candy effects change.
void GameScene::_colorEliminatorAction(int, int, int, int) {}
void GameScene::_rowEliminatorAction(int, int) {}
void GameScene::_columnEliminatorAction(int, int) {}
void GameScene::_TLEliminatorAnimation(int, int, int, int) {}

// The level grid comes with the level grid change.
eng::Scene* LevelPageView::createScene() { return nullptr; }
