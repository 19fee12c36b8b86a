#include "engine/web/Platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "engine/gles2/GlRenderer.h"
#include "engine/gles2/GlTextures.h"
#include "engine/web/OpenAlAudio.h"
#include "engine/web/WebGl.h"

namespace eng::web {

namespace {

constexpr const char* kCanvas = "#canvas";
// A frame longer than this (a stall, a tab coming back) is played as this long, so actions do
// not leap.
constexpr double kLongestFrame = 0.1;
// The canvas takes the shapes the director serves whole (see Director::kTallestShape); a window
// of another shape gets bars around it, from the page's black.
constexpr double kWidest = Director::kWidestShape;
constexpr double kTallest = Director::kTallestShape;

struct Page {
  Application* app = nullptr;
  gles2::Gl gl;
  gles2::GlRenderer* renderer = nullptr;  // owned by the director
  OpenAlAudio* audio = nullptr;           // owned by the director
  double cssWidth = 480, cssHeight = 800;
  bool hidden = false;   // the page is not shown (another tab, a locked phone)
  bool blurred = false;  // shown, but another window has the focus
  bool away = false;     // either: the game is paused
  bool touching = false;
  long touchId = -1;  // the finger being followed; -1 for the mouse
  Vec2 lastTouch;
  double lastFrameAt = 0;
  bool firstFrameShown = false;
};

Page& page() {
  static Page p;
  return p;
}

// clang-format off
// The room inside the page's padding, which keeps the notch and the gesture bar clear.
EM_JS(double, sugar_room_width, (), {
  var s = getComputedStyle(document.body);
  return window.innerWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
});
EM_JS(double, sugar_room_height, (), {
  var s = getComputedStyle(document.body);
  return window.innerHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);
});
// The browser's back (Android's back button and gesture) is the game's back key. The page keeps
// one history entry of its own above the one it was opened on: going back takes that entry, the
// game goes back a screen and the entry is put back. Browsers skip entries added before the
// player has touched the page, so it is added at the first touch, click or key.
EM_JS(void, sugar_listen_for_back, (), {
  Module.sugarBackArmed = false;
  window.addEventListener('popstate', function () {
    if (!Module.sugarBackArmed) return;
    Module.sugarBackArmed = false;
    Module._sugar_back_navigation();
  });
});
EM_JS(void, sugar_arm_back, (), {
  if (Module.sugarBackArmed) return;
  Module.sugarBackArmed = true;
  history.pushState({sugarIsles: true}, document.title);
});
EM_JS(void, sugar_leave_page, (), { history.back(); });
EM_JS(double, sugar_canvas_left, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, sugar_canvas_top, (), { return Module.canvas.getBoundingClientRect().top; });
EM_JS(void, sugar_mark_first_frame, (), {
  Module.sugarFirstFrameAt = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

void fitCanvas() {
  Page& p = page();
  double w = std::max(1.0, sugar_room_width()), h = std::max(1.0, sugar_room_height());
  double aspect = w / h;
  if (aspect > kWidest) w = h * kWidest;
  if (aspect < kTallest) h = w / kTallest;
  p.cssWidth = std::floor(w);
  p.cssHeight = std::floor(h);
  // Drawn at the screen's own density, so text and edges stay sharp on high-DPI phones.
  double density = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 4.0);
  int pixelsWide = int(std::lround(p.cssWidth * density)),
      pixelsHigh = int(std::lround(p.cssHeight * density));
  emscripten_set_element_css_size(kCanvas, p.cssWidth, p.cssHeight);
  emscripten_set_canvas_element_size(kCanvas, pixelsWide, pixelsHigh);
  director().setFrameSize({float(pixelsWide), float(pixelsHigh)});
  if (p.renderer) p.renderer->setViewport(pixelsWide, pixelsHigh);
}

Vec2 toDesign(double clientX, double clientY) {
  const Page& p = page();
  Size frame = director().frameSize();
  double x = (clientX - sugar_canvas_left()) * frame.width / p.cssWidth;
  double y = (clientY - sugar_canvas_top()) * frame.height / p.cssHeight;
  return director().frameToDesign({float(x), float(y)});
}

void enterBackground() {
  Page& p = page();
  p.away = true;
  if (p.touching) {
    director().eventDispatcher().touchCancelled(0, p.lastTouch);
    p.touching = false;
  }
  if (p.app) p.app->onBackground();
  director().stopFrameLoop();
  if (p.audio) p.audio->setMuted(true);
  emscripten_pause_main_loop();
}

void enterForeground() {
  Page& p = page();
  p.away = false;
  if (p.app) p.app->onForeground();
  director().startFrameLoop();
  if (p.audio) p.audio->setMuted(false);
  p.lastFrameAt = emscripten_get_now();
  emscripten_resume_main_loop();
}

// A touch, click or key ended: sound may start, and the back navigation can be armed.
void playerActed() {
  OpenAlAudio::unlock();
  sugar_arm_back();
}

void beginTouch(long id, Vec2 at) {
  Page& p = page();
  if (p.touching || p.away) return;
  p.touching = true;
  p.touchId = id;
  p.lastTouch = at;
  director().eventDispatcher().touchBegan(0, at);
}

void moveTouch(long id, Vec2 at) {
  Page& p = page();
  if (!p.touching || p.touchId != id) return;
  p.lastTouch = at;
  director().eventDispatcher().touchMoved(0, at);
}

void endTouch(long id, Vec2 at, bool cancelled) {
  Page& p = page();
  if (!p.touching || p.touchId != id) return;
  p.touching = false;
  p.lastTouch = at;
  if (cancelled)
    director().eventDispatcher().touchCancelled(0, at);
  else
    director().eventDispatcher().touchEnded(0, at);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    Vec2 at = toDesign(double(t.clientX), double(t.clientY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        beginTouch(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        moveTouch(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        playerActed();
        endTouch(t.identifier, at, false);
        break;
      default:
        endTouch(t.identifier, at, true);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events on the game
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  Vec2 at = toDesign(double(e->clientX), double(e->clientY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      beginTouch(-1, at);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      moveTouch(-1, at);
      return EM_FALSE;
    default:
      playerActed();
      endTouch(-1, at, false);
      return EM_FALSE;
  }
}

KeyCode keyCodeOf(const EmscriptenKeyboardEvent& e) {
  static const struct {
    const char* name;
    KeyCode code;
  } keys[] = {{"Escape", KeyCode::Back},         {"Backspace", KeyCode::Back},
              {"Enter", KeyCode::Enter},         {" ", KeyCode::Space},
              {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow},
              {"ArrowUp", KeyCode::UpArrow},     {"ArrowDown", KeyCode::DownArrow}},
    // W A S D by their place on the keyboard, so they stay a cross of keys on any layout.
      places[] = {{"KeyW", KeyCode::W}, {"KeyA", KeyCode::A}, {"KeyS", KeyCode::S}, {"KeyD", KeyCode::D}};
  for (const auto& k : keys)
    if (!std::strcmp(e.key, k.name)) return k.code;
  for (const auto& k : places)
    if (!std::strcmp(e.code, k.name)) return k.code;
  return KeyCode::None;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  if (type == EMSCRIPTEN_EVENT_KEYUP) playerActed();
  KeyCode code = keyCodeOf(*e);
  if (code == KeyCode::None) return EM_FALSE;
  if (e->repeat || page().away) return EM_TRUE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN)
    director().eventDispatcher().keyPressed(code);
  else
    director().eventDispatcher().keyReleased(code);
  return EM_TRUE;  // Backspace must not leave the page, Space must not scroll it
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
  fitCanvas();
  return EM_FALSE;
}

// Paused while the page is hidden or another window is in front of it, as the desktop's
// window pauses when it loses the focus; resumed when neither holds any more.
void followAway() {
  Page& p = page();
  bool away = p.hidden || p.blurred;
  if (away == p.away) return;
  if (away)
    enterBackground();
  else
    enterForeground();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  page().hidden = e->hidden;
  followAway();
  return EM_FALSE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void*) {
  page().blurred = type == EMSCRIPTEN_EVENT_BLUR;
  followAway();
  return EM_FALSE;
}

void frame(void*) {
  Page& p = page();
  Director& d = director();
  if (p.away || !d.isFrameLoopRunning()) return;
  double now = emscripten_get_now();
  double elapsed = (now - p.lastFrameAt) / 1000;
  if (!p.firstFrameShown) {
    // The first frame only shows the launched screen: the page has a picture before any work
    // that screen schedules (the loading of every sheet) begins.
    p.firstFrameShown = true;
    p.lastFrameAt = now;
    d.runFrame(0);
    sugar_mark_first_frame();
    return;
  }
  // Screens faster than the game's rate skip animation frames instead of speeding it up.
  if (elapsed < d.frameInterval() * 0.9) return;
  p.lastFrameAt = now;
  d.runFrame(std::min(elapsed, kLongestFrame));
}

bool openContext(const SurfaceAttributes& surface) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.alpha = EM_FALSE;  // the game draws every pixel; the page must not show through
  a.depth = surface.depth > 0;
  a.stencil = surface.stencil > 0;
  a.antialias = EM_FALSE;
  a.premultipliedAlpha = EM_TRUE;
  a.majorVersion = 1;
  a.minorVersion = 0;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &a);
  if (context <= 0) return false;
  emscripten_webgl_make_context_current(context);
  return true;
}

void listen() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
  // Moves and the release count outside the canvas too, as a held mouse button does on the desktop.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onFocus);
  sugar_listen_for_back();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void sugar_back_navigation() {
  Director& d = director();
  if (page().hidden) return;
  d.cancelEnd();
  d.eventDispatcher().keyPressed(KeyCode::Back);
  d.eventDispatcher().keyReleased(KeyCode::Back);
  if (d.endRequested()) {
    // The main menu quits: the page goes back to where the player came from.
    d.cancelEnd();
    sugar_leave_page();
    return;
  }
  sugar_arm_back();
}

bool run(Application& app) {
  Page& p = page();
  if (!openContext(app.surfaceAttributes())) {
    log("renderer: this browser gives no WebGL context");
    return false;
  }
  loadWebGl(p.gl);
  auto renderer = std::make_unique<gles2::GlRenderer>(p.gl);
  if (!renderer->init()) {
    log("renderer: the browser refuses our shaders");
    return false;
  }
  p.renderer = renderer.get();
  auto audio = std::make_unique<OpenAlAudio>();
  p.audio = audio.get();
  Backend backend;
  backend.renderer = std::move(renderer);
  backend.textures = std::make_unique<gles2::GlTextures>(p.gl);
  backend.audio = std::move(audio);
  director().installBackend(std::move(backend));
  fitCanvas();
  listen();
  p.app = &app;
  if (!app.onLaunched()) {
    log("the game did not start");
    return false;
  }
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) {
    p.hidden = true;
    followAway();
  }
  p.lastFrameAt = emscripten_get_now();
  emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
  if (p.away) emscripten_pause_main_loop();
  return true;
}

}  // namespace eng::web
