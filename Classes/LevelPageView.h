#pragma once
#include "engine/Scene.h"

namespace eng {
class PageView;
}
#include "engine/Touch.h"

/// The level grid of the island opened last: three swipeable pages of 16 level buttons showing
/// each playable level's number and stars, and a lock on the others.
class LevelPageView : public eng::Layer {
 public:
  ~LevelPageView() override;
  static eng::Scene* createScene();
  static LevelPageView* create();
  bool init() override;
  void onVisibleSizeChanged() override;
  /// The back key returns to the island map; other keys are ignored.
  void onKeyReleased(eng::KeyCode code, eng::Event* event);

 private:
  /// Builds the pages for the visible size of now; `shown` is the page to show, -1 for the one
  /// that holds the last playable level.
  void buildPages(int shown);
  void openLevel(int level);
  void backToMap();

  eng::PageView* pages_ = nullptr;  // a child
};
