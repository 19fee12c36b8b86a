#pragma once
#include <memory>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace eng {

class AnimationCache;
class AudioEngine;
class FileUtils;
class KeyValueStore;
class SpriteFrameCache;
class TextureCache;
class TextureFactory;

/// What a backend hands to the director: drawing, pictures and sound.
struct Backend {
  std::unique_ptr<Renderer> renderer;  // null: nothing is drawn
  std::unique_ptr<TextureFactory> textures;
  std::unique_ptr<AudioEngine> audio;
};

/// What runs in time: the scene on show with its actions, timers, listeners and clock. The
/// director runs one world; the simulator keeps a second one aside, to play a game out of
/// sight, and swaps them between frames.
struct World {
  ActionManager actions;
  Scheduler scheduler;
  EventDispatcher dispatcher;
  Ref<Scene> running;
  Ref<Scene> next;
  float nextFade = 0;
  struct Fade {
    bool active = false;
    Ref<Scene> outgoing;
    double elapsed = 0;
    double duration = 0;
  } fade;
  uint64_t frames = 0;
  double time = 0;
};

/// Owns the engine's services and runs frames: actions, scheduled callbacks, scene changes,
/// drawing, and the end-of-frame release of pooled objects.
class Director {
 public:
  static Director& instance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  /// Installs a backend; drops every scene, callback, listener and cached resource first.
  void installBackend(Backend backend);
  /// Ends everything and returns to the state after installBackend (tests call it between cases).
  void reset();
  /// Like reset(), but the caches of textures, frames and animations stay filled (the simulator
  /// starts thousands of games on the same sheets).
  void endScenes();

  // Screen geometry. On every portrait shape from kTallestShape to kWidestShape (width over
  // height) the whole design width shows and the visible area takes the frame's height, centred
  // on the design area (a tall phone sees more above and below it). A frame of any other shape
  // is drawn at the nearest of the two, with black bars filling the rest. The widest is the
  // design's own shape: a tablet or a landscape window shows the whole design with bars beside
  // it, since a shorter visible area would cut the head-up display or crowd it onto the board.
  static constexpr float kTallestShape = 9.0f / 21.0f;
  static constexpr float kWidestShape = 3.0f / 5.0f;
  void setDesignSize(Size design);
  /// A new frame size; when the visible area changes with it, every screen shown or about to
  /// be shown is told through Layer::onVisibleSizeChanged.
  void setFrameSize(Size pixels);
  Size designSize() const { return design_; }
  Size frameSize() const { return frame_; }
  Vec2 visibleOrigin() const { return visibleOrigin_; }
  Size visibleSize() const { return visibleSize_; }
  /// The centre of the visible area, where full-screen panels and banners stand.
  Vec2 visibleCentre() const {
    return {visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2};
  }
  /// The part of the frame drawn in, in pixels from its bottom-left corner; bars around it.
  Rect viewport() const { return viewport_; }
  /// Design units to frame pixels.
  float contentScale() const { return scale_; }
  Vec2 frameToDesign(Vec2 pixelsFromTopLeft) const;

  // Scenes.
  void runWithScene(Scene* scene);
  /// Shows `scene` from the next frame on, the old one ends then.
  void replaceScene(Scene* scene);
  /// Fades to black over half of `seconds`, swaps, fades the new scene in; input is off
  /// meanwhile. The new scene's onEnterTransitionDidFinish runs at the end.
  void replaceScene(Scene* scene, float seconds);
  Scene* runningScene() const { return world_->running.get(); }
  bool isInTransition() const { return world_->fade.active; }

  // The frame loop.
  void setFrameInterval(double seconds) { frameInterval_ = seconds; }
  double frameInterval() const { return frameInterval_; }
  void stopFrameLoop() { loopRunning_ = false; }
  void startFrameLoop() { loopRunning_ = true; }
  bool isFrameLoopRunning() const { return loopRunning_; }
  /// Asks the platform to close the app after this frame.
  void end() { endRequested_ = true; }
  bool endRequested() const { return endRequested_; }
  /// Takes back a request to end (a browser page cannot close itself; it goes on instead).
  void cancelEnd() { endRequested_ = false; }
  /// Runs one frame of `dt` seconds; does nothing while the loop is stopped.
  void runFrame(double dt);
  uint64_t frameCount() const { return world_->frames; }
  double totalTime() const { return world_->time; }

  /// Puts `other` in place of the world being run and keeps the one it ran in `other`; call
  /// between frames. Objects let go before the swap are freed first, in their own world. A
  /// world put aside stands still; end its scenes (endScenes) while it runs before dropping it.
  void swapWorld(std::unique_ptr<World>& other);

  // Services.
  Scheduler& scheduler() { return world_->scheduler; }
  ActionManager& actionManager() { return world_->actions; }
  EventDispatcher& eventDispatcher() { return world_->dispatcher; }
  TextureCache& textureCache();
  SpriteFrameCache& spriteFrameCache();
  AnimationCache& animationCache();
  FileUtils& fileUtils();
  KeyValueStore& store();
  AudioEngine& audio();
  Renderer* renderer() { return backend_.renderer.get(); }
  TextureFactory& textureFactory();
  /// Drops every cached texture that no sprite or frame uses any more.
  void removeUnusedTextures();
  /// Draws the running scene now (screenshots call it after the last frame).
  void drawScene();

 private:
  Director();
  ~Director();
  void recomputeViewport();
  void tellScreensOfNewSize();
  void swapScenes();
  void finishFade();

  Size design_{480, 800};
  Size frame_{480, 800};
  Vec2 visibleOrigin_;
  Size visibleSize_{480, 800};
  Rect viewport_{{0, 0}, {480, 800}};
  float scale_ = 1;

  double frameInterval_ = 1.0 / 60;
  bool loopRunning_ = true;
  bool endRequested_ = false;

  Backend backend_;
  std::unique_ptr<World> world_;
  struct Services;
  std::unique_ptr<Services> services_;
};

// Inline: the game asks for the director everywhere, often several times a frame.
inline Director& Director::instance() {
  static Director director;
  return director;
}

inline Director& director() { return Director::instance(); }

}  // namespace eng
