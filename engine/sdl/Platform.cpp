/*
 * Runs an Application in an SDL window or offscreen and turns what SDL reports into the director's
 * terms. Display::open makes the window and GL context, loads the GL functions and hands a
 * renderer, textures and optional audio to the director; close takes them away again. pumpEvents
 * feeds mouse and keys to the event dispatcher and stops the frame loop while the window is
 * minimised or without focus. runWindow repeats pump, wait, frame and swap in real time, while
 * runScreenshot plays a fixed number of equal steps and writes the final picture to a file.
 */
#include "engine/sdl/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Director.h"
#include "engine/FramePacer.h"
#include "engine/Log.h"
#include "engine/Termination.h"
#include "engine/Touch.h"
#include "engine/gles2/Gl.h"
#include "engine/gles2/GlRenderer.h"
#include "engine/gles2/GlTextures.h"
#include "engine/sdl/SdlAudio.h"

namespace eng::sdl {

using gles2::Gl;
using gles2::GlRenderer;
using gles2::GlTextures;

namespace {
// A frame longer than this (a stall, a breakpoint, a dragged window) is played as this long,
// so actions and physics do not leap.
constexpr double kLongestFrame = 0.1;

// W A S D by their place on the keyboard, so they stay a cross of keys on any layout.
KeyCode letterKey(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    default:
      return KeyCode::None;
  }
}
}  // namespace

// State behind Display. The renderer and textures keep a reference to gl, so it has to outlive the
// backend given to the director. touching tells whether touch 0 is down, and lastTouch where it
// was last seen, for a cancel that comes without a position.
struct Display::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Gl gl;
  GlRenderer* renderer = nullptr;  // owned by the director
  std::string error;
  bool offscreen = false;
  bool background = false;
  bool touching = false;
  Vec2 lastTouch;

  bool createContext(const DisplayOptions& o, bool es, int width, int height);
  void refreshFrameSize();
  Vec2 toDesign(int x, int y) const;
  void enterBackground(Application* app);
  void enterForeground(Application* app);
};

// Called for GL ES 2.0 first and then, if that fails, for desktop GL 2.1. A failure leaves window
// and context null and the reason in error, so the next try starts from nothing.
bool Display::Impl::createContext(const DisplayOptions& o, bool es, int width, int height) {
  // The attributes are read when the window and context are made, so they are set before both; the
  // reset drops what an earlier try left.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, o.surface.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, o.surface.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, o.surface.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, o.surface.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.surface.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.surface.stencil);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
  // On X11 a GL ES context comes through EGL; desktop GL goes the usual GLX way.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, es ? "1" : "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("no OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  return true;
}

// Tells the director and the renderer the same size in pixels; the renderer uses it from its next
// beginFrame.
void Display::Impl::refreshFrameSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  if (w <= 0 || h <= 0) return;  // minimised
  director().setFrameSize({float(w), float(h)});
  if (renderer) renderer->setViewport(w, h);
}

Vec2 Display::Impl::toDesign(int x, int y) const {
  // Mouse positions come in window units; on high-DPI screens the drawable has more pixels.
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // Example: a 480-wide window with a 960-wide drawable gives sx = 2, so mouse x 100 becomes frame
  // pixel 200.
  float sx = ww > 0 ? float(dw) / float(ww) : 1, sy = wh > 0 ? float(dh) / float(wh) : 1;
  return director().frameToDesign({float(x) * sx, float(y) * sy});
}

// Losing focus and being minimised can both be reported for one switch away; the flag lets the app
// hear of it once. The button may be released where no event reaches the window, so a touch in
// progress is cancelled here rather than left down.
void Display::Impl::enterBackground(Application* app) {
  if (background) return;
  background = true;
  if (touching) {
    director().eventDispatcher().touchCancelled(0, lastTouch);
    touching = false;
  }
  if (app) app->onBackground();
  director().stopFrameLoop();
}

// Acts only after enterBackground, and tells the app before the frame loop starts again.
void Display::Impl::enterForeground(Application* app) {
  if (!background) return;
  background = false;
  if (app) app->onForeground();
  director().startFrameLoop();
}

Display::Display() : impl_(std::make_unique<Impl>()) {}

Display::~Display() { close(); }

bool Display::isOpen() const { return impl_->context != nullptr; }
const std::string& Display::error() const { return impl_->error; }

const gles2::Gl& Display::gl() const { return impl_->gl; }

std::string Display::glVersion() const {
  if (!isOpen()) return "";
  const GLubyte* v = impl_->gl.GetString(GL_VERSION);
  return v ? reinterpret_cast<const char*>(v) : "";
}

// An earlier window is closed first. On failure the result is false and the reason stays in error,
// which close does not touch.
bool Display::open(const DisplayOptions& options) {
  close();
  Impl& m = *impl_;
  m.error.clear();
  m.offscreen = options.offscreen;
  // SDL picks its video driver in SDL_InitSubSystem, so this has to come before it; the variable
  // is not unset afterwards.
  if (options.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The game answers TERM itself (engine/Termination.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m.error = std::string("no video driver: ") + SDL_GetError();
    return false;
  }
  // SDL falls back to its offscreen driver when there is no display; a window asked for
  // there would never be seen.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (!options.offscreen && invisible) {
    m.error = "no display to open a window on";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  int width = options.width, height = options.height;
  SDL_Rect usable;
  if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    // Leave room for the title bar; keep the portrait shape when the screen is shorter.
    int room = usable.h - 64;
    if (room > 0 && room < height) {
      // Example: 700 usable rows leave room for 636, so 480 x 800 becomes 381 x 636. The width is
      // worked out from the old height, so it must be set first.
      width = std::max(1, width * room / height);
      height = room;
    }
  }

  if (!m.createContext(options, true, width, height)) {
    // The second try overwrites error, so the first reason is kept to report both.
    std::string esError = m.error;
    if (!m.createContext(options, false, width, height)) {
      m.error = esError + "; desktop GL 2.1 neither: " + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
  }
  SDL_GL_MakeCurrent(m.window, m.context);
  SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
  if (!m.gl.load(SDL_GL_GetProcAddress)) {
    m.error = "the GL driver lacks functions this game needs";
    close();
    return false;
  }
  const GLubyte* version = m.gl.GetString(GL_VERSION);
  // Taken from what the driver made, not from what was asked for. It must be set before
  // renderer->init, which picks the shaders' version line by it.
  m.gl.es = version && std::strncmp(reinterpret_cast<const char*>(version), "OpenGL ES", 9) == 0;
  GLint stencilBits = 0;
  m.gl.GetIntegerv(GL_STENCIL_BITS, &stencilBits);
  if (stencilBits < 8)
    log("renderer: only %d stencil bits; clipped regions may show unmasked", int(stencilBits));

  auto renderer = std::make_unique<GlRenderer>(m.gl);
  if (!renderer->init()) {
    m.error = "the GL driver refuses our shaders";
    close();
    return false;
  }
  m.renderer = renderer.get();
  Backend backend;
  backend.renderer = std::move(renderer);
  backend.textures = std::make_unique<GlTextures>(m.gl);
  if (options.audio) backend.audio = std::make_unique<SdlAudio>(options.silentAudio);
  director().installBackend(std::move(backend));
  m.refreshFrameSize();
  return true;
}

// Does nothing without a window, so open and the destructor can call it at any time. A failed
// createContext leaves no window, and open then shuts the video subsystem itself, so that is not
// done a second time here.
void Display::close() {
  Impl& m = *impl_;
  if (!m.window) return;
  // Scenes, textures and GL objects go while their context is still current.
  if (m.renderer) director().installBackend(Backend{});
  m.renderer = nullptr;
  if (m.context) SDL_GL_DeleteContext(m.context);
  SDL_DestroyWindow(m.window);
  m.context = nullptr;
  m.window = nullptr;
  m.background = false;
  m.touching = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns false when the loop should end. A quit returns at once and leaves later events in the
// queue unread.
bool Display::pumpEvents(Application* app) {
  Impl& m = *impl_;
  EventDispatcher& input = director().eventDispatcher();
  SDL_Event e;
  // TERM closes the window as its close button does.
  if (termRequested()) {
    director().end();
    return false;
  }
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        director().end();
        return false;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.refreshFrameSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            m.enterBackground(app);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            m.enterForeground(app);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The left button plays touch 0. A press is taken only in the foreground and with no touch
        // down, so one touch cannot begin inside another.
        if (e.button.button == SDL_BUTTON_LEFT && !m.background && !m.touching) {
          m.touching = true;
          m.lastTouch = m.toDesign(e.button.x, e.button.y);
          input.touchBegan(0, m.lastTouch);
        }
        break;
      case SDL_MOUSEMOTION:
        // No test of background is needed here or on release: enterBackground has cancelled the
        // touch and cleared the flag.
        if (m.touching) {
          m.lastTouch = m.toDesign(e.motion.x, e.motion.y);
          input.touchMoved(0, m.lastTouch);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m.touching) {
          m.touching = false;
          m.lastTouch = m.toDesign(e.button.x, e.button.y);
          input.touchEnded(0, m.lastTouch);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key sends repeats; only its first press counts.
        if (e.key.repeat || m.background) break;
        KeyCode code = KeyCode::None;
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_BACKSPACE:
          case SDLK_AC_BACK:
            code = KeyCode::Back;
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            code = KeyCode::Enter;
            break;
          case SDLK_SPACE:
            code = KeyCode::Space;
            break;
          case SDLK_LEFT:
            code = KeyCode::LeftArrow;
            break;
          case SDLK_RIGHT:
            code = KeyCode::RightArrow;
            break;
          case SDLK_UP:
            code = KeyCode::UpArrow;
            break;
          case SDLK_DOWN:
            code = KeyCode::DownArrow;
            break;
          default:
            code = letterKey(e.key.keysym.scancode);
            break;
        }
        if (code == KeyCode::None) break;
        if (e.type == SDL_KEYDOWN)
          input.keyPressed(code);
        else
          input.keyReleased(code);
        break;
      }
      default:
        break;
    }
  }
  return !director().endRequested();
}

void Display::resize(int width, int height) {
  // The new size comes back as a size-changed event, and pumpEvents then updates the frame and
  // viewport.
  if (impl_->window) SDL_SetWindowSize(impl_->window, width, height);
}

// With a null event SDL leaves what arrived in the queue, for the next pumpEvents.
void Display::waitEvent(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void Display::swap() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
  // Offscreen, a swap presents nothing and Mesa keeps every frame's commands and vertex buffers
  // queued (about 12 MB a second of game time); a flush hands them to the rasteriser each frame.
  if (impl_->context) impl_->gl.Flush();
}

std::vector<uint8_t> Display::readPixels(int& width, int& height) const {
  const Impl& m = *impl_;
  width = height = 0;
  if (!m.context) return {};
  SDL_GL_GetDrawableSize(m.window, &width, &height);
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
  m.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  m.gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first; pictures go top row first.
  size_t row = size_t(width) * 4;
  // Rows trade places from the outside in: of 5 rows, 0 and 1 swap with 4 and 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (height - 1 - y) * row);
  return pixels;
}

int runWindow(Application& app, const WindowRun& options) {
  Display display;
  if (!display.open({})) {
    std::fprintf(stderr, "sugar-isles: %s (run it under a desktop session, or use --screenshot)\n",
                 display.error().c_str());
    return 1;
  }
  if (!app.onLaunched()) {
    std::fprintf(stderr, "sugar-isles: the game did not start\n");
    return 1;
  }

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  auto secondsSince = [frequency, start](Uint64 ticks) { return double(ticks - start) / double(frequency); };
  FramePacer pacer;
  pacer.restart(0, director().frameInterval());
  Uint64 lastReport = start;
  while (display.pumpEvents(&app)) {
    Director& d = director();
    if (!d.isFrameLoopRunning()) {
      // In the background the loop wakes for an event or after 100 ms. The pacer restarts at the
      // present moment so that the time away does not count towards the next frame.
      display.waitEvent(100);
      pacer.restart(secondsSince(SDL_GetPerformanceCounter()), d.frameInterval());
      continue;
    }
    const Uint64 ticks = SDL_GetPerformanceCounter();
    const double now = secondsSince(ticks);
    // After a sleep the loop goes round again, so events are handled and the time is read anew
    // before the frame runs.
    if (int ms = pacer.millisecondsToWait(now)) {
      SDL_Delay(Uint32(ms));
      continue;
    }
    d.runFrame(std::min(pacer.frameRuns(now, d.frameInterval()), kLongestFrame));
    display.swap();
    // frequency is the number of ticks in a second, so a line comes at most once a second.
    if (options.printStats && ticks - lastReport >= frequency) {
      lastReport = ticks;
      RenderStats s = d.renderer()->stats();
      std::printf("frame %llu: %d draw calls, %d quads\n", static_cast<unsigned long long>(d.frameCount()),
                  s.drawCalls, s.quads);
      std::fflush(stdout);
    }
  }
  return 0;
}

int runScreenshot(Application& app, const ScreenshotRun& options) {
  // A path that cannot be written is told at once, not after the whole run.
  std::string why;
  if (!canWriteFile(options.file, why)) {
    std::fprintf(stderr, "sugar-isles: cannot write the screenshot to '%s': %s\n", options.file.c_str(),
                 why.c_str());
    return 1;
  }
  Display display;
  DisplayOptions o;
  o.offscreen = true;
  o.silentAudio = true;
  if (!display.open(o)) {
    std::fprintf(stderr, "sugar-isles: cannot render offscreen: %s\n", display.error().c_str());
    return 1;
  }
  if (!app.onLaunched()) {
    std::fprintf(stderr, "sugar-isles: the game did not start\n");
    return 1;
  }
  // The same fixed step as the headless clock, so a screenshot shows what a test would see.
  const double step = 1.0 / 60;
  // 2.5 seconds make 150 steps; the small addition keeps a quotient that lands just under 150 from
  // losing a frame.
  auto frames = long(std::floor(options.seconds / step + 1e-6));
  for (long i = 0; i < frames && !director().endRequested(); ++i) {
    director().runFrame(step);
    display.swap();  // as the window does; see swap()
  }
  // After a swap the back buffer's contents are undefined, so the scene is drawn once more,
  // without a swap, and read from there. This also gives a picture when no frame ran at all.
  director().drawScene();
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = display.readPixels(w, h);
  if (options.printStats) {
    RenderStats s = director().renderer()->stats();
    std::printf("frame %llu: %d draw calls, %d quads\n",
                static_cast<unsigned long long>(director().frameCount()), s.drawCalls, s.quads);
  }
  if (!writePng(options.file, w, h, pixels, &why)) {
    std::fprintf(stderr, "sugar-isles: cannot write the screenshot to '%s': %s\n", options.file.c_str(),
                 why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace eng::sdl
