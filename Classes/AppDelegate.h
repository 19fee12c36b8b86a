#pragma once
#include <optional>

#include "engine/Application.h"

/// The application object: start-up settings and the loading screen.
class AppDelegate : public eng::Application {
 public:
  /// With `startLevel` (the command line's --level), loading ends in that level's game screen
  /// instead of the main menu.
  explicit AppDelegate(std::optional<int> startLevel = std::nullopt);
  ~AppDelegate() override;

  /// The stencil bits are needed by the board mask.
  eng::SurfaceAttributes surfaceAttributes() const override;
  /// False (logged) when the start level is out of range or its file cannot be played.
  bool onLaunched() override;
  void onBackground() override;
  void onForeground() override;

 private:
  std::optional<int> startLevel_;
};
