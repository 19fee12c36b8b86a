#pragma once
#include <vector>

#include "engine/LoadingBar.h"
#include "engine/RefCounted.h"
#include "engine/Scene.h"

/// The start-up screen: loads every sprite sheet and animation file while its bar fills, then
/// fades to the main menu.
class Loading : public eng::Layer {
 public:
  static eng::Scene* createScene();
  /// The same screen, ending in `next` (already built) instead; null: the main menu.
  static eng::Scene* createScene(eng::Scene* next);
  static Loading* create();

  void update(float dt) override;
  bool init() override;
  void onVisibleSizeChanged() override;
  /// Loads the sheets and animation files, in the order later screens rely on.
  void loadAssets();

  eng::LoadingBar* loadingBar = nullptr;
  int progress = 0;
  bool assetsLoaded = false;

 private:
  /// Puts `node` on the middle line at `fy` of the visible height, now and after every resize.
  void placeAt(eng::Node* node, float fy);

  struct Placed {
    eng::Ref<eng::Node> node;
    float fy;
  };
  std::vector<Placed> placed_;
  eng::Ref<eng::Scene> next_;
  bool leaving_ = false;
};
