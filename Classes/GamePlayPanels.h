#pragma once
#include <vector>

#include "engine/RefCounted.h"
#include "engine/Scene.h"

/// The head-up display: owns the layer the panel, counters and score bar sit on.
class GamePlayPanels : public eng::RefCounted {
 public:
  GamePlayPanels();
  ~GamePlayPanels() override;
  void addPanelsOnLayer(eng::Layer* layer);

  /// Puts `node` at `fraction` of the layout's height (ScreenFit::topY) plus `offset`, and keeps
  /// it there, so at its distance from the top, whenever the screen changes size.
  void pinToTop(eng::Node* node, float fraction, float offset = 0);
  /// Places everything pinned for the visible size of now.
  void relayout();

  // The game screen adds it to the scene.
  eng::Ref<eng::Layer> panelLayer;

 private:
  struct Pin {
    eng::Ref<eng::Node> node;
    float fraction, offset;
  };
  std::vector<Pin> pinned_;
};
