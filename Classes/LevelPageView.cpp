#include "LevelPageView.h"

// The level grid is not built yet; the back key keeps the player on the level until it is.
eng::Scene* LevelPageView::createScene() { return nullptr; }
