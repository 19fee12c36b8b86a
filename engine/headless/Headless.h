#pragma once
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace eng::headless {

/// Knows picture sizes only; decoding is left to backends that draw.
class SizeOnlyTextures : public TextureFactory {
 public:
  bool loadFile(const std::string& fullPath, Texture& out) override;
  bool loadPixels(int width, int height, const uint8_t* rgba, Texture& out) override;
  void destroy(Texture&) override {}
};

/// Draws nothing but counts what a batching renderer would send.
class CountingRenderer : public Renderer {
 public:
  void beginFrame() override { current_ = {}; }
  void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count) override;
  void beginStencil(float) override { breakBatch(); }
  void useStencil(bool) override { breakBatch(); }
  void endStencil() override { breakBatch(); }
  void endFrame() override { last_ = current_; }
  RenderStats stats() const override { return last_; }

 private:
  void breakBatch() { batchOpen_ = false; }
  RenderStats current_, last_;
  bool batchOpen_ = false;
  const Texture* batchTexture_ = nullptr;
  BlendFunc batchBlend_;
};

/// Records every call so tests can see what played.
class RecordingAudio : public AudioEngine {
 public:
  struct Call {
    std::string what;  // "effect", "pauseEffects", "resumeEffects", "volume", "music", ...
    std::string file;
    float value = 0;
  };
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void pauseAllEffects() override { calls.push_back({"pauseEffects", "", 0}); }
  void resumeAllEffects() override { calls.push_back({"resumeEffects", "", 0}); }
  void setEffectsVolume(float v) override { calls.push_back({"volume", "", v}); }
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void stopBackgroundMusic() override;
  /// Follows the calls as a real device would: a track plays from its start until a pause or stop.
  bool isBackgroundMusicPlaying() const override { return hasTrack_ && !musicPaused_; }
  /// How many calls of that kind (and file, when given) were made.
  int count(const std::string& what, const std::string& file = "") const;
  std::vector<Call> calls;

 private:
  unsigned nextId_ = 1;
  bool hasTrack_ = false;
  bool musicPaused_ = false;
};

/// Installs the headless backend into the director (design size 480 x 800, frame the same).
/// The returned pointers stay owned by the director.
struct Installed {
  CountingRenderer* renderer;
  RecordingAudio* audio;
};
Installed install();

/// The fixed-step clock: 1/60 s a frame, advanced only by code.
class Clock {
 public:
  static constexpr double kFrame = 1.0 / 60;
  /// Runs as many whole frames as fit in `seconds` (plus what earlier calls left over).
  void advance(double seconds);
  void stepFrames(int frames);

 private:
  double carry_ = 0;
};

/// Touches and keys as the backend would deliver them, at design coordinates.
namespace input {
void touchDown(Vec2 at, int id = 0);
void touchMove(Vec2 to, int id = 0);
void touchUp(Vec2 at, int id = 0);
/// Down, then up at the same point.
void tap(Vec2 at);
void keyPress(KeyCode code);
void keyRelease(KeyCode code);
}  // namespace input

}  // namespace eng::headless
