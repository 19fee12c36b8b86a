#include "IslandPageView.h"

#include "engine/Log.h"

// The island map is not built yet; play stays on the main menu until it is.
eng::Scene* IslandPageView::createScene() {
  eng::log("island map: not available yet");
  return nullptr;
}
