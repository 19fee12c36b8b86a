#pragma once
#include "engine/Application.h"

/// The application object: start-up settings, the resources, and the first screen.
class AppDelegate : public eng::Application {
 public:
  /// `startLevel` is the level whose game screen opens first (the command line's --level).
  explicit AppDelegate(int startLevel = 1);
  ~AppDelegate() override;

  /// False (logged) when the start level is out of range or its file cannot be played.
  bool onLaunched() override;
  void onBackground() override;
  void onForeground() override;

 private:
  int startLevel_;
};
