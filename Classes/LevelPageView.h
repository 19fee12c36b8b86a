#pragma once
#include "engine/Scene.h"

/// The level grid of an island.
class LevelPageView : public eng::Layer {
 public:
  /// A scene holding a new level grid; null while there is none to show.
  static eng::Scene* createScene();
};
