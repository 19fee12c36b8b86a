#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

namespace eng {

/// Everything a particle file says (schema in res/FORMATS.md).
struct ParticleConfig {
  std::string texture;  // file name, or "frame:" and a sprite-frame name
  int maxParticles = 100;
  float duration = -1;  // seconds; -1 emits for ever
  float emissionRate = 10;
  float life = 1, lifeVariance = 0;
  float speed = 0, speedVariance = 0;
  float angle = 90, angleVariance = 0;
  Vec2 gravity;
  float startSize = 8, startSizeVariance = 0, endSize = 8, endSizeVariance = 0;
  float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
  float endColor[4] = {1, 1, 1, 0}, endColorVariance[4] = {0, 0, 0, 0};
  float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
  Vec2 sourceVariance;
  bool relative = false;
  bool additive = false;
};

/// Parses a particle file; false (logged, naming the file) when it is missing or malformed.
bool loadParticleConfig(const std::string& file, ParticleConfig& out);

/// An emitter that spawns textured particles every frame while it runs (endless or for its
/// duration) and draws them as quads. Free particles stay where they were emitted in the world;
/// relative ones move with the emitter's parent. The simulation runs in the node's per-frame
/// update, so it only advances while the node is in the running scene.
class ParticleSystem : public Node {
 public:
  /// Null (logged) when the file is missing or malformed. A missing texture is logged and a
  /// plain soft dot is drawn instead.
  static ParticleSystem* create(const std::string& particleFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);
  /// Drops the files create() has read (the director's reset does it with the other caches).
  static void forgetConfigs();
  /// Off: every create() reads its file again (tests compare against that).
  static void setCachingConfigs(bool on);
  /// Off where nothing is ever drawn: no particle is made, and a system that ends takes itself
  /// away once the last particle it could have made would have died. On by default.
  static void setMovingParticles(bool on);
  bool init(const ParticleConfig& config);

  enum class PositionType { Free, Relative };
  void setPositionType(PositionType t) { config_.relative = t == PositionType::Relative; }
  PositionType positionType() const { return config_.relative ? PositionType::Relative : PositionType::Free; }
  /// Life of particles emitted from now on, in seconds.
  void setLife(float seconds) { config_.life = seconds; }
  float life() const { return config_.life; }
  void setDuration(float seconds) { config_.duration = seconds; }
  float duration() const { return config_.duration; }
  void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
  /// Removes the node from its parent once it has stopped emitting and its last particle died.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  /// Stops emitting; live particles play out.
  void stopSystem();
  /// Kills every particle and starts emitting again from time 0.
  void resetSystem();
  bool isActive() const { return active_; }
  size_t particleCount() const { return particles_.size(); }
  const ParticleConfig& config() const { return config_; }

  void onEnter() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) override;
  void draw(Renderer& renderer, const Affine& transform, float opacity) override;

 private:
  struct Particle {
    Vec2 position, velocity, gravity;  // in the space particles live in (world or parent)
    float size, sizeDelta;
    float color[4], colorDelta[4];
    float spin, spinDelta;
    float age, life;
  };
  void emit(const Affine& toParticleSpace);
  void passTimeUndrawn(float dt);
  void finish();
  float vary(float base, float variance);

  ParticleConfig config_;
  Ref<SpriteFrame> frame_;
  BlendFunc blend_;
  std::vector<Particle> particles_;
  bool active_ = true;
  bool autoRemove_ = false;
  float elapsed_ = 0;
  float emitBudget_ = 0;
  float stoppedFor_ = 0;  // undrawn: time since emission stopped
  Affine parentWorld_;
  std::minstd_rand random_;
};

}  // namespace eng
