#include "engine/actions/Ease.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Types.h"

namespace eng {

namespace {

// The pieces that land in one frame ease the same instants with the same curve, one after
// another: each curve keeps its last answer, so the power is worked out once per frame.
struct LastPower {
  float base = std::numeric_limits<float>::quiet_NaN();  // matches nothing
  float exponent = 0;
  float value = 0;
  float operator()(float b, float e) {
    if (b != base || e != exponent) {
      base = b;
      exponent = e;
      value = std::pow(b, e);
    }
    return value;
  }
};
LastPower easeInPower, easeOutPower;

}  // namespace

bool Ease::present(const FiniteAction* inner, const char* name) {
  if (!inner) log("%s: missing action", name);
  return inner != nullptr;
}

void Ease::start(Node* target) {
  FiniteAction::start(target);
  inner_->start(target);
}

void Ease::stop() {
  if (inner_->target()) inner_->stop();
  FiniteAction::stop();
}

void Ease::update(float t) { inner_->update(ease(t)); }

EaseIn* EaseIn::create(FiniteAction* inner, float rate) {
  return present(inner, "EaseIn") ? autoreleased(new EaseIn(inner, rate)) : nullptr;
}

// An overshooting easing outside can hand a nested one times below 0, where a fractional
// power has no value.
float EaseIn::ease(float t) const { return t <= 0 ? 0 : easeInPower(t, rate_); }

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

EaseOut* EaseOut::create(FiniteAction* inner, float rate) {
  return present(inner, "EaseOut") ? autoreleased(new EaseOut(inner, rate)) : nullptr;
}

float EaseOut::ease(float t) const { return t <= 0 ? 0 : easeOutPower(t, 1 / rate_); }

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

EaseElasticInOut* EaseElasticInOut::create(FiniteAction* inner, float period) {
  return present(inner, "EaseElasticInOut") ? autoreleased(new EaseElasticInOut(inner, period)) : nullptr;
}

float EaseElasticInOut::ease(float t) const {
  // The swing formula only nears its ends; the ends themselves are pinned.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const float shift = period_ / 4;
  const float u = t * 2 - 1;
  const float wave = std::sin((u - shift) * 2 * kPi / period_);
  if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * wave;
  return 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
}

EaseElasticInOut* EaseElasticInOut::clone() const { return create(inner_->clone(), period_); }

EaseBackInOut* EaseBackInOut::create(FiniteAction* inner) {
  return present(inner, "EaseBackInOut") ? autoreleased(new EaseBackInOut(inner)) : nullptr;
}

float EaseBackInOut::ease(float t) const {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // About a tenth of the way back before leaving and past the end before arriving.
  constexpr float kOvershoot = 1.70158f * 1.525f;
  float u = t * 2;
  if (u < 1) return u * u * ((kOvershoot + 1) * u - kOvershoot) / 2;
  u -= 2;
  return u * u * ((kOvershoot + 1) * u + kOvershoot) / 2 + 1;
}

EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }

}  // namespace eng
