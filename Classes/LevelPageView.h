#pragma once
#include "engine/Scene.h"
#include "engine/Touch.h"

/// The level grid of the island opened last: three swipeable pages of 16 level buttons showing
/// each playable level's number and stars, and a lock on the others.
class LevelPageView : public eng::Layer {
 public:
  ~LevelPageView() override;
  static eng::Scene* createScene();
  static LevelPageView* create();
  bool init() override;
  /// The back key returns to the island map; other keys are ignored.
  void onKeyReleased(eng::KeyCode code, eng::Event* event);

 private:
  void openLevel(int level);
};
