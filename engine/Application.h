#pragma once

namespace eng {

/// Bits of the drawing surface the game asks for.
struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

/// The game's entry object; the platform calls it on launch and on going away and coming back.
class Application {
 public:
  virtual ~Application() = default;
  virtual SurfaceAttributes surfaceAttributes() const { return {}; }
  /// Sets up the director and runs the first scene; false ends the app.
  virtual bool onLaunched() = 0;
  virtual void onBackground() {}
  virtual void onForeground() {}
};

}  // namespace eng
