#include "GamePlayPanels.h"

GamePlayPanels::GamePlayPanels() : panelLayer(eng::Layer::create()) { addPanelsOnLayer(panelLayer.get()); }

GamePlayPanels::~GamePlayPanels() = default;

void GamePlayPanels::addPanelsOnLayer(eng::Layer*) {
  // The upper panel comes with the targets change.
}
