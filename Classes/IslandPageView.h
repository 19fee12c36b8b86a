#pragma once
#include <string>

#include "engine/Scene.h"

namespace eng {
class PageView;
}
#include "engine/Touch.h"

/// The island map between the main menu and the level grid: four islands of 48 levels as
/// swipeable pages; islands past the highest playable level lie under a cloud.
class IslandPageView : public eng::Layer {
 public:
  /// Loads the saved progress, so progress in memory that was never saved is dropped here.
  IslandPageView();
  ~IslandPageView() override;
  static eng::Scene* createScene();
  static IslandPageView* create();
  bool init() override;
  void onVisibleSizeChanged() override;
  /// The back key returns to the main menu; other keys are ignored.
  void onKeyReleased(eng::KeyCode code, eng::Event* event);

  /// Reads the stored stars list into CandyChain::no_of_stars.
  static void stringtoarrayforstars(const std::string& text);
  /// Reads the stored best-scores list into CandyChain::bestScores.
  static void stringtoarrayforscores(const std::string& text);

  // Highest level that may be played, counted from 1.
  static int unlockLevelNumber;
  // Index of the last island that can be opened.
  static int isLandOpenValue;
  // 48 x the index of the island opened last; the level grid shows the 48 levels after it.
  static int levelNumberOpenValue;

 private:
  /// Builds the pages for the visible size of now, showing page `shown`.
  void buildPages(int shown);
  void openIsland(int index);
  void backToMenu();

  eng::PageView* pages_ = nullptr;  // a child
};
