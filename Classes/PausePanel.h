#pragma once
#include <functional>

#include "engine/Scene.h"

/// The game screen's pause panel: a shade over the whole screen that takes every touch, and a
/// small panel with a resume button and a button that leaves the level.
class PausePanel final : public eng::Layer {
 public:
  static PausePanel* create(const std::function<void()>& resume, std::function<void()> leave);
  bool init(const std::function<void()>& resume, std::function<void()> leave);
  void onVisibleSizeChanged() override;

 private:
  eng::Node* shade_ = nullptr;  // a child
};
