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
  /// The window lost focus or was minimised: the frame loop stops, so no game time passes, and
  /// the music and effects pause.
  void onBackground() override;
  /// Back: frames run on from where they stopped; the sound comes back unless the player muted
  /// it (or a result panel had paused the music).
  void onForeground() override;

 private:
  std::optional<int> startLevel_;
  bool away_ = false;
  bool musicWasPlaying_ = false;
};
