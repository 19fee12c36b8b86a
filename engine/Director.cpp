/*
 * Runs the engine one frame at a time and controls when scenes, caches and the backend come and
 * go. A frame advances actions, then timers, then a running fade, performs a requested scene
 * change, draws, and drains the release pool. Scene requests are only stored in the current World;
 * the swap happens at a fixed point of the frame, so callbacks can ask for one at any moment.
 * Viewport, scale and visible area are recomputed together from the design and frame sizes, and
 * both drawing and touch conversion rely on them.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/AnimationCache.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/ParticleSystem.h"
#include "engine/ReleasePool.h"
#include "engine/Shortcuts.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// Stand-ins until a backend is installed: nothing loads, nothing sounds.
class NoTextures : public TextureFactory {
 public:
  bool loadFile(const std::string&, Texture&) override { return false; }
  bool loadPixels(int, int, const uint8_t*, Texture&) override { return false; }
  void destroy(Texture&) override {}
};

class NoAudio : public AudioEngine {
 public:
  unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void setEffectsVolume(float) override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  void stopBackgroundMusic() override {}
  bool isBackgroundMusicPlaying() const override { return false; }
};

}  // namespace

// Members are destroyed in reverse order: animations, then frames, then textures.
struct Director::Services {
  FileUtils files;
  KeyValueStore store;
  TextureCache textures;
  SpriteFrameCache frames;
  AnimationCache animations;
};

Director::Director() : world_(std::make_unique<World>()), services_(std::make_unique<Services>()) {
  backend_.textures = std::make_unique<NoTextures>();
  backend_.audio = std::make_unique<NoAudio>();
  recomputeViewport();
}

Director::~Director() { reset(); }

void Director::installBackend(Backend backend) {
  reset();
  services_->textures.clear();
  backend_.renderer = std::move(backend.renderer);
  backend_.textures = backend.textures ? std::move(backend.textures) : std::make_unique<NoTextures>();
  backend_.audio = backend.audio ? std::move(backend.audio) : std::make_unique<NoAudio>();
}

// Scenes end first, so their exit handlers still find the caches filled. The key-value store is
// not emptied.
void Director::reset() {
  endScenes();
  services_->animations.clear();
  services_->frames.clear();
  services_->textures.clear();
  ParticleSystem::forgetConfigs();
  ReleasePool::instance().drain();
}

void Director::endScenes() {
  noteStateEvent();
  world_->actions.catchUp();
  if (world_->running) {
    Ref<Scene> old = world_->running;
    // Cleared before the handlers run, so runningScene() is null during onExit and cleanup; the
    // local Ref keeps the scene alive until they return.
    world_->running = nullptr;
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  if (world_->fade.outgoing) {
    if (world_->fade.outgoing->isRunning()) world_->fade.outgoing->onExit();
    world_->fade.outgoing->cleanup();
  }
  world_->fade = {};
  // Dropped after the exit handlers, which discards a scene they may have requested.
  world_->next = nullptr;
  ReleasePool::instance().drain();
  world_->actions.clear();
  world_->scheduler.clear();
  world_->dispatcher.clear();
  // A fade cut off here never reaches finishFade, which would have turned input back on.
  world_->dispatcher.setEnabled(true);
  loopRunning_ = true;
  endRequested_ = false;
  world_->frames = 0;
  world_->time = 0;
  frameInterval_ = 1.0 / 60;
}

// Frame count, clock and any fade travel with the world; the loop flag, end request and screen
// geometry stay with the director.
void Director::swapWorld(std::unique_ptr<World>& other) {
  ReleasePool::instance().drain();
  noteStateEvent();
  world_->actions.catchUp();
  std::swap(world_, other);
}

void Director::setDesignSize(Size design) {
  design_ = design;
  recomputeViewport();
}

void Director::setFrameSize(Size pixels) {
  frame_ = pixels;
  Size before = visibleSize_;
  recomputeViewport();
  if (visibleSize_.width != before.width || visibleSize_.height != before.height) tellScreensOfNewSize();
}

void Director::recomputeViewport() {
  // An empty size keeps the last good geometry and avoids dividing by zero.
  if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) return;
  // A design wider or taller than the allowed shapes keeps its own shape.
  float tallest = std::min(kTallestShape, design_.width / design_.height);
  float widest = std::max(kWidestShape, design_.width / design_.height);
  // With a 480x800 design, a 1080x2400 frame has shape 0.45, within the limits: scale is 2.25, the
  // visible area 480x1066.7 and its origin y -133.3. A 1920x1080 frame is clamped to 0.6: 648
  // pixels are drawn, starting at x 636, at scale 1.35.
  float shape = std::clamp(frame_.width / frame_.height, tallest, widest);
  Size drawn = frame_;
  if (frame_.width > frame_.height * shape) drawn.width = std::round(frame_.height * shape);
  if (frame_.width < frame_.height * shape) drawn.height = std::round(frame_.width / shape);
  viewport_ = {{std::floor((frame_.width - drawn.width) / 2), std::floor((frame_.height - drawn.height) / 2)},
               drawn};
  scale_ = drawn.width / design_.width;
  visibleSize_ = {design_.width, drawn.height / scale_};
  visibleOrigin_ = {0, (design_.height - visibleSize_.height) / 2};
}

void Director::tellScreensOfNewSize() {
  for (Scene* scene : {world_->running.get(), world_->next.get(), world_->fade.outgoing.get()}) {
    if (!scene) continue;
    Ref<Scene> held(scene);
    // A screen may rebuild itself meanwhile; the list is the one before.
    std::vector<Ref<Node>> screens(scene->children().begin(), scene->children().end());
    for (const Ref<Node>& node : screens)
      if (auto* layer = dynamic_cast<Layer*>(node.get())) layer->onVisibleSizeChanged();
  }
}

// Frame y runs down and design y runs up, hence the flip. In the 1920x1080 case above, pixel (960,
// 540) gives (240, 400). Points on the bars land outside the visible area.
Vec2 Director::frameToDesign(Vec2 p) const {
  float fromBottom = frame_.height - p.y;
  return {visibleOrigin_.x + (p.x - viewport_.origin.x) / scale_,
          visibleOrigin_.y + (fromBottom - viewport_.origin.y) / scale_};
}

// The first scene enters at once, without waiting for a frame; later ones queue through
// replaceScene, which ignores null.
void Director::runWithScene(Scene* scene) {
  if (world_->running || !scene) {
    replaceScene(scene);
    return;
  }
  noteStateEvent();
  world_->running = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) { replaceScene(scene, 0); }

// The last request before the swap wins, along with its fade time.
void Director::replaceScene(Scene* scene, float seconds) {
  if (!scene) return;
  world_->next = scene;
  world_->nextFade = seconds;
}

void Director::swapScenes() {
  // A save that failed (a full disk, say) is tried again at every change of screen.
  services_->store.flushIfUnsaved();
  noteStateEvent();
  world_->actions.catchUp();
  Ref<Scene> incoming = world_->next;
  // Emptied before any handler runs, so a scene requested by one of them waits for the next frame
  // instead of being lost.
  world_->next = nullptr;
  if (world_->fade.active) finishFade();  // a new request cuts a running fade short
  Ref<Scene> outgoing = world_->running;
  world_->running = incoming;
  if (world_->nextFade > 0 && outgoing) {
    // The outgoing scene exits only in finishFade, so during a fade the new scene enters before
    // the old one leaves; without a fade the order is reversed.
    world_->fade = {true, outgoing, 0, world_->nextFade};
    world_->dispatcher.setEnabled(false);
    incoming->onEnter();
    return;
  }
  if (outgoing) {
    outgoing->onExit();
    outgoing->cleanup();
  }
  incoming->onEnter();
  incoming->onEnterTransitionDidFinish();
}

void Director::finishFade() {
  noteStateEvent();
  world_->actions.catchUp();
  Ref<Scene> outgoing = world_->fade.outgoing;
  // Cleared first, so isInTransition() is already false in the handlers below.
  world_->fade = {};
  if (outgoing) {
    outgoing->onExit();
    outgoing->cleanup();
  }
  world_->dispatcher.setEnabled(true);
  if (world_->running) world_->running->onEnterTransitionDidFinish();
}

void Director::runFrame(double dt) {
  if (!loopRunning_) return;
  ++world_->frames;
  world_->time += dt;
  world_->actions.update(dt);
  world_->scheduler.update(dt);
  if (world_->fade.active) {
    world_->fade.elapsed += dt;
    // 0.3f is slightly above 0.3, so 18 frames of 1/60 would fall just short and cost an extra
    // frame without the tolerance.
    if (world_->fade.elapsed + 1e-6 >= world_->fade.duration) finishFade();  // float durations
  }
  if (world_->next) swapScenes();
  if (backend_.renderer) drawScene();  // the simulator draws nothing
  // Drained last, so objects pooled during the frame outlive its drawing.
  ReleasePool::instance().drain();
}

void Director::drawScene() {
  Renderer* r = backend_.renderer.get();
  if (!r) return;
  r->beginFrame();
  float dark = 0;
  Scene* shown = world_->running.get();
  // For a one-second fade, 0.25 shows the old scene at dark 0.5, 0.5 the new scene fully black,
  // and 0.75 the new scene at 0.5 again.
  if (world_->fade.active && world_->fade.duration > 0) {
    double half = world_->fade.duration / 2;
    if (world_->fade.elapsed < half) {
      shown = world_->fade.outgoing.get();
      dark = float(world_->fade.elapsed / half);
    } else {
      dark = float(1 - (world_->fade.elapsed - half) / half);
    }
  }
  if (shown) shown->visit(*r, Affine{}, 1.0f);
  if (dark > 0) {
    auto a = uint8_t(std::clamp(dark, 0.0f, 1.0f) * 255);
    Vec2 o = visibleOrigin_;
    Size s = visibleSize_;
    Quad q{{{o.x, o.y, 0, 0, 0, 0, 0, a},
            {o.x + s.width, o.y, 0, 0, 0, 0, 0, a},
            {o.x, o.y + s.height, 0, 0, 0, 0, 0, a},
            {o.x + s.width, o.y + s.height, 0, 0, 0, 0, 0, a}}};
    r->drawQuads(nullptr, BlendFunc::normal(), &q, 1);
  }
  r->endFrame();
}

TextureCache& Director::textureCache() { return services_->textures; }
SpriteFrameCache& Director::spriteFrameCache() { return services_->frames; }
AnimationCache& Director::animationCache() { return services_->animations; }
FileUtils& Director::fileUtils() { return services_->files; }
KeyValueStore& Director::store() { return services_->store; }
AudioEngine& Director::audio() { return *backend_.audio; }
TextureFactory& Director::textureFactory() { return *backend_.textures; }

void Director::removeUnusedTextures() { services_->textures.removeUnused(); }

}  // namespace eng
