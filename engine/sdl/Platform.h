#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Types.h"

namespace eng::gles2 {
struct Gl;
}

namespace eng::sdl {

struct DisplayOptions {
  /// No window on screen: SDL's offscreen driver renders through EGL (Mesa's software GL).
  bool offscreen = false;
  /// Window size in design units before fitting to the screen; offscreen it is the frame size.
  int width = 480;
  int height = 800;
  SurfaceAttributes surface;
  /// Off: no audio device is opened (render tests stay quiet).
  bool audio = true;
  /// With audio on, SDL's dummy device in place of a real one: screenshots load and decode every
  /// sound the game plays, so a broken one is logged as in a window, and none is heard.
  bool silentAudio = false;
  std::string title = "Sugar Isles";
};

/// One window with its GL context, installed into the director as the drawing, picture and
/// sound backend. Closing (or destroying) it drops every scene and texture first.
class Display {
 public:
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// False when there is no video driver or no GL context; `error()` then says why in one line.
  bool open(const DisplayOptions& options);
  void close();
  bool isOpen() const;
  const std::string& error() const;
  /// The context's entry points, loaded while the display is open.
  const gles2::Gl& gl() const;
  /// "OpenGL ES 3.2 Mesa ..." or the desktop GL version string.
  std::string glVersion() const;

  /// Reads window, mouse and key events into the director and the app; false once the window
  /// was closed.
  bool pumpEvents(Application* app);
  /// Waits up to `ms` for an event (used while the frame loop is stopped).
  void waitEvent(int ms);
  void swap();
  /// Resizes the window as a player's drag would; the director hears of it, with the screens, at
  /// the next pumpEvents.
  void resize(int width, int height);
  /// The frame just drawn, RGBA8 rows top to bottom, the drawable's size.
  std::vector<uint8_t> readPixels(int& width, int& height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Writes RGBA8 rows (top to bottom) as PNG, checking every write; false (with the reason in
/// `why`, when given) when the file cannot be written whole.
bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* why = nullptr);
/// True when `file` can be opened for writing; it is not left behind when it did not exist.
bool canWriteFile(const std::string& file, std::string& why);

struct WindowRun {
  /// Prints draw calls and quads of a frame once a second.
  bool printStats = false;
};
/// Opens the window, launches the app and runs frames until it ends; the process exit status.
int runWindow(Application& app, const WindowRun& options);

struct ScreenshotRun {
  std::string file;
  double seconds = 0;
  bool printStats = false;
};
/// Runs the app offscreen for `seconds` of game time in 1/60 s frames, then writes the frame as
/// PNG. 0 on success; 1 with a one-line error on stderr when there is no GL or the file cannot
/// be written.
int runScreenshot(Application& app, const ScreenshotRun& options);

}  // namespace eng::sdl
