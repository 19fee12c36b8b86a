#pragma once
#include "engine/RefCounted.h"
#include "engine/Scene.h"

/// The head-up display: owns the layer the panel, counters and score bar sit on.
class GamePlayPanels : public eng::RefCounted {
 public:
  GamePlayPanels();
  ~GamePlayPanels() override;
  void addPanelsOnLayer(eng::Layer* layer);

  // The game screen adds it to the scene.
  eng::Ref<eng::Layer> panelLayer;
};
