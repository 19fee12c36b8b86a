#pragma once
#include "engine/Scene.h"

/// The island map between the main menu and the level grid.
class IslandPageView : public eng::Layer {
 public:
  /// A scene holding a new island map; null while it cannot be shown.
  static eng::Scene* createScene();
};
