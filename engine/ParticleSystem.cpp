/*
 * Reads particle settings from XML and runs the emitters built from them. create() takes a config
 * from a cache keyed by file name, and init() copies it, finds the picture and seeds the system's
 * own random engine. Each update() ages and moves the live particles, emits new ones from a
 * fractional budget, and finishes the system once it has stopped and is empty; draw() turns the
 * particles into quads. Positions are kept in world space or in the parent's, and emission and
 * drawing must agree on which. A file-wide switch replaces the simulation with a bare clock.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

constexpr int kMostParticles = 10000;

// Reads one attribute; an attribute that is present but not a number spoils the whole file.
bool readFloat(const pugi::xml_node& n, const char* name, float& out) {
  pugi::xml_attribute a = n.attribute(name);
  // A missing attribute is no error: the caller's default stays.
  if (!a) return true;
  const char* text = a.value();
  char* end = nullptr;
  float v = std::strtof(text, &end);
  // The number must take up the whole text, so "12px" and an empty value fail, as do "nan" and
  // "inf".
  if (end == text || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool readColor(const pugi::xml_node& n, const char* name, float (&out)[4]) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) return true;
  std::istringstream in(a.value());
  // Read into a temporary so that a colour with fewer than four numbers leaves the default whole.
  float v[4];
  for (float& c : v)
    if (!(in >> c)) return false;
  std::copy(v, v + 4, out);
  return true;
}

// The shared stand-in picture for a particle file whose texture is missing: a soft white dot.
Texture* softDot() {
  const int size = 32;
  std::vector<uint8_t> rgba(size * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Maps pixel centres to -1..1: column 0 gives about -0.97 and column 16 about 0.03. Alpha is
      // 1 minus the distance from the middle, so pixel (16, 16) gets 243 and the corners, farther
      // than 1 away, are clamped to 0.
      float dx = (float(x) + 0.5f) / size * 2 - 1, dy = (float(y) + 0.5f) / size * 2 - 1;
      float fall = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      rgba[size_t(y * size + x) * 4 + 3] = uint8_t(fall * 255);
    }
  return director().textureCache().fromPixels(size, size, rgba.data());
}

}  // namespace

bool loadParticleConfig(const std::string& file, ParticleConfig& c) {
  std::string path = director().fileUtils().fullPath(file);
  pugi::xml_document doc;
  if (path.empty() || !doc.load_file(path.c_str())) {
    log("particles: cannot read %s", file.c_str());
    return false;
  }
  pugi::xml_node n = doc.child("particles");
  if (!n) {
    log("particles: %s has no <particles> element", file.c_str());
    return false;
  }
  // From here on a failure leaves the output partly filled, so callers must drop it when false
  // comes back; earlier failures leave it untouched.
  c = {};
  std::string texture = n.attribute("texture").value();
  // A picture's name is relative to the particle file's folder, while a "frame:" name is not a
  // path and stays as written. An empty name stays empty, which makes init() fall back to the dot.
  if (!texture.empty() && texture.rfind("frame:", 0) != 0)
    texture = (std::filesystem::path(path).parent_path() / texture).string();
  c.texture = texture;
  // Goes through a float because readFloat() fills only floats. It is cut to an int after the
  // range check below, so 20.7 becomes 20 and 0.5 is refused.
  float maxParticles = float(c.maxParticles);
  bool ok = readFloat(n, "maxParticles", maxParticles) && readFloat(n, "duration", c.duration) &&
            readFloat(n, "emissionRate", c.emissionRate) && readFloat(n, "life", c.life) &&
            readFloat(n, "lifeVariance", c.lifeVariance) && readFloat(n, "speed", c.speed) &&
            readFloat(n, "speedVariance", c.speedVariance) && readFloat(n, "angle", c.angle) &&
            readFloat(n, "angleVariance", c.angleVariance) && readFloat(n, "gravityX", c.gravity.x) &&
            readFloat(n, "gravityY", c.gravity.y) && readFloat(n, "startSize", c.startSize) &&
            readFloat(n, "startSizeVariance", c.startSizeVariance) && readFloat(n, "endSize", c.endSize) &&
            readFloat(n, "endSizeVariance", c.endSizeVariance) && readColor(n, "startColor", c.startColor) &&
            readColor(n, "startColorVariance", c.startColorVariance) &&
            readColor(n, "endColor", c.endColor) && readColor(n, "endColorVariance", c.endColorVariance) &&
            readFloat(n, "startSpin", c.startSpin) &&
            readFloat(n, "startSpinVariance", c.startSpinVariance) && readFloat(n, "endSpin", c.endSpin) &&
            readFloat(n, "endSpinVariance", c.endSpinVariance) &&
            readFloat(n, "sourceVarianceX", c.sourceVariance.x) &&
            readFloat(n, "sourceVarianceY", c.sourceVariance.y);
  std::string positionType = n.attribute("positionType").as_string("free");
  std::string blend = n.attribute("blend").as_string("normal");
  // A rate of 0 is accepted, but life must be above 0.
  ok = ok && (positionType == "free" || positionType == "relative") &&
       (blend == "additive" || blend == "normal") && maxParticles >= 1 && maxParticles <= kMostParticles &&
       c.emissionRate >= 0 && c.life > 0;
  if (!ok) {
    log("particles: %s is malformed", path.c_str());
    return false;
  }
  c.maxParticles = int(maxParticles);
  c.relative = positionType == "relative";
  c.additive = blend == "additive";
  return true;
}

namespace {
// Effects are made by the hundred per level from a handful of files: each is read once.
std::map<std::string, ParticleConfig>& configCache() {
  static std::map<std::string, ParticleConfig> cache;
  return cache;
}
bool cachingConfigs = true;
// Shared by all systems and read at every update, so a change also reaches those already running.
bool movingParticles = true;
}  // namespace

void ParticleSystem::setMovingParticles(bool on) { movingParticles = on; }

void ParticleSystem::setCachingConfigs(bool on) {
  // Set again before every game of a run: what was read stays read.
  if (on == cachingConfigs) return;
  cachingConfigs = on;
  configCache().clear();
}

ParticleSystem* ParticleSystem::create(const std::string& particleFile) {
  auto& cache = configCache();
  // With caching off the map is emptied at each call, so the lookup misses and the file is read
  // again; the new entry only holds the config until the next call.
  if (!cachingConfigs) cache.clear();
  auto known = cache.find(particleFile);
  if (known == cache.end()) {
    ParticleConfig config;
    // A failed load is not stored, so a later call tries the file again.
    if (!loadParticleConfig(particleFile, config)) return nullptr;
    known = cache.emplace(particleFile, std::move(config)).first;
  }
  return createWithConfig(known->second);
}

void ParticleSystem::forgetConfigs() { configCache().clear(); }

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  return createAutoreleased<ParticleSystem>(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
  // A copy, so the setters change this system alone and clearing the cache cannot affect it.
  config_ = config;
  blend_ = config.additive ? BlendFunc::additive() : BlendFunc::normal();
  // Each system draws its own variance, so effects never disturb the game's seeded sequence,
  // and the same run looks the same every time.
  static unsigned systemsMade = 0;
  random_.seed(++systemsMade);
  // "frame:spark" looks up "spark" in the frame cache; any other name is loaded as a texture and
  // used whole.
  if (config.texture.rfind("frame:", 0) == 0) {
    frame_ = director().spriteFrameCache().frame(config.texture.substr(6));
  } else if (!config.texture.empty()) {
    if (Texture* t = director().textureCache().load(config.texture))
      frame_ = SpriteFrame::create(t, {{0, 0}, {float(t->width), float(t->height)}});
  }
  if (!frame_) {
    log("particles: texture '%s' missing; drawing soft dots", config.texture.c_str());
    if (Texture* dot = softDot())
      frame_ = SpriteFrame::create(dot, {{0, 0}, {float(dot->width), float(dot->height)}});
  }
  // update() stops emitting at this count, so the vector need not reallocate while particles are
  // being added.
  particles_.reserve(size_t(config.maxParticles));
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Gives a value in base ± variance: vary(90, 20) with unit 0.25 returns 80. Each call uses up one
// draw even when the variance is 0, so adding or reordering calls changes the look of the
// particles that follow.
float ParticleSystem::vary(float base, float variance) {
  // A fixed mapping of the raw draw, the same on every standard library.
  const float unit =
      float(random_() - std::minstd_rand::min()) / float(std::minstd_rand::max() - std::minstd_rand::min());
  return base + variance * (unit * 2.0f - 1.0f);
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitBudget_ = 0;
  // Starts the wait that passTimeUndrawn() measures; stopping again restarts it.
  stoppedFor_ = 0;
}

// Settings changed through the setters are kept; only the particles, clock and budget start over.
void ParticleSystem::resetSystem() {
  particles_.clear();
  active_ = true;
  elapsed_ = 0;
  emitBudget_ = 0;
}

void ParticleSystem::emit(const Affine& m) {
  const ParticleConfig& c = config_;
  Particle p{};
  // The floor keeps the divisions by life below finite when the variance takes life to 0 or less.
  p.life = std::max(0.001f, vary(c.life, c.lifeVariance));
  p.position = m.apply({vary(0, c.sourceVariance.x), vary(0, c.sourceVariance.y)});
  float angle = degreesToRadians(vary(c.angle, c.angleVariance));
  float speed = vary(c.speed, c.speedVariance);
  Vec2 v{std::cos(angle) * speed, std::sin(angle) * speed};
  // Directions, gravity and sizes follow the emitter's own rotation and scale at emission.
  p.velocity = {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
  p.gravity = {m.a * c.gravity.x + m.c * c.gravity.y, m.b * c.gravity.x + m.d * c.gravity.y};
  // The square root of the determinant is the mean scale: 2 by 3 gives about 2.45. A mirrored
  // emitter has a negative determinant, hence fabs.
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  float start = std::max(0.0f, vary(c.startSize, c.startSizeVariance)) * scale;
  float end = std::max(0.0f, vary(c.endSize, c.endSizeVariance)) * scale;
  p.size = start;
  // Changes are stored per second: size 8 shrinking to 0 over 2 seconds gives -4. Colour and spin
  // work the same way.
  p.sizeDelta = (end - start) / p.life;
  for (int k = 0; k < 4; ++k) {
    float from = std::clamp(vary(c.startColor[k], c.startColorVariance[k]), 0.0f, 1.0f);
    float to = std::clamp(vary(c.endColor[k], c.endColorVariance[k]), 0.0f, 1.0f);
    p.color[k] = from;
    p.colorDelta[k] = (to - from) / p.life;
  }
  p.spin = vary(c.startSpin, c.startSpinVariance);
  p.spinDelta = (vary(c.endSpin, c.endSpinVariance) - p.spin) / p.life;
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (!movingParticles) {
    passTimeUndrawn(dt);
    return;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap, which avoids shifting the rest. The index is not
      // advanced, so the moved particle still gets its step this frame.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity is updated before position, so gravity already affects this frame's move.
    p.velocity += p.gravity * dt;
    p.position += p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    for (int k = 0; k < 4; ++k) p.color[k] = std::clamp(p.color[k] + p.colorDelta[k] * dt, 0.0f, 1.0f);
    p.spin += p.spinDelta * dt;
    ++i;
  }

  if (active_) {
    elapsed_ += dt;
    // Taken at emission: moving the emitter later does not shift free particles already out.
    Affine toSpace = config_.relative ? nodeToParentTransform() : nodeToWorldTransform();
    // Fractions carry over between frames: a rate of 10 at 0.016 s adds 0.16, so the first
    // particle appears on the seventh frame, at 1.12, and 0.12 is left.
    emitBudget_ += config_.emissionRate * dt;
    while (emitBudget_ >= 1 && particles_.size() < size_t(config_.maxParticles)) {
      emit(toSpace);
      emitBudget_ -= 1;
    }
    emitBudget_ = std::min(emitBudget_, 1.0f);  // a full system does not save up a burst
    // A negative duration never ends. The check follows emission, so the frame that reaches the
    // duration still emits its share.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
  }

  // Last in the method, because finish() may take the node out of the tree.
  if (!active_ && particles_.empty()) finish();
}

void ParticleSystem::passTimeUndrawn(float dt) {
  // No particle is made: the system keeps only its clock, and ends once the last particle it
  // could have made would have died.
  if (active_) {
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    return;
  }
  stoppedFor_ += dt;
  // Life 1 with variance 0.5 waits 1.5 seconds, the longest a particle could live.
  if (stoppedFor_ >= config_.life + config_.lifeVariance) finish();
}

void ParticleSystem::finish() {
  if (!autoRemove_ || !parent()) return;
  // The pool keeps us alive until the frame ends, past the scheduler's call.
  retain();
  autorelease();
  removeFromParent();
}

void ParticleSystem::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
  // Kept for draw(), which needs the parent's transform for relative particles and ignores the one
  // it is given.
  parentWorld_ = parentTransform;
  Node::visit(renderer, parentTransform, parentOpacity);
}

void ParticleSystem::draw(Renderer& renderer, const Affine&, float opacity) {
  if (particles_.empty() || !frame_ || !frame_->texture()) return;
  const Texture* tex = frame_->texture();
  Rect r = frame_->rect();
  // Turns the frame's pixels into fractions of the texture: x from 32 to 64 in a texture 128 wide
  // gives 0.25 and 0.5.
  float u0 = r.minX() / float(tex->width), u1 = r.maxX() / float(tex->width);
  float v0 = r.minY() / float(tex->height), v1 = r.maxY() / float(tex->height);
  // Free particles were stored in world space, relative ones in the parent's.
  Affine t = config_.relative ? parentWorld_ : Affine{};
  std::vector<Quad> quads(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    float half = p.size / 2;
    // At spin 90 cs is 0 and sn is 1, so the corner (half, half) lands on (half, -half), a
    // clockwise quarter turn.
    float rad = degreesToRadians(p.spin), cs = std::cos(rad), sn = std::sin(rad);
    auto alpha = uint8_t(std::clamp(p.color[3] * opacity, 0.0f, 1.0f) * 255 + 0.5f);
    // Colours are multiplied by the alpha already rounded to a byte, so no channel exceeds it:
    // full white at opacity 0.5 gives 128 in all four.
    float a = float(alpha) / 255;
    auto ch = [&](float c) { return uint8_t(std::clamp(c * a, 0.0f, 1.0f) * 255 + 0.5f); };
    uint8_t cr = ch(p.color[0]), cg = ch(p.color[1]), cb = ch(p.color[2]);
    const Vec2 offsets[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
    // The lower corners take v1, the frame's larger y, because picture rows count downwards while
    // y points up.
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v1, v1, v0, v0};
    for (int k = 0; k < 4; ++k) {
      Vec2 o = offsets[k];
      // Spin turns clockwise, like node rotation.
      Vec2 local{p.position.x + o.x * cs + o.y * sn, p.position.y - o.x * sn + o.y * cs};
      Vec2 w = t.apply(local);
      quads[i].corner[k] = {w.x, w.y, us[k], vs[k], cr, cg, cb, alpha};
    }
  }
  renderer.drawQuads(tex, blend_, quads.data(), quads.size());
}

}  // namespace eng
