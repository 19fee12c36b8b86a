/*
 * Actions that each animate one property of a node: start() reads the target's current value, and
 * update() maps a normalised time t onto the way from there to the end. Since the starting value
 * is read only in start(), update() depends on start() having run first, and a clone carries just
 * the parameters, not the captured value.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

namespace {
// Returns end itself at t == 1, because from + (end - from) can miss it by a rounding error.
float lerp(float from, float end, float t) { return t == 1 ? end : from + (end - from) * t; }
}  // namespace

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
  return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::start(Node* target) {
  FiniteAction::start(target);
  fromX_ = target->scaleX();
  fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
  target_->setScaleX(lerp(fromX_, endX_, t));
  target_->setScaleY(lerp(fromY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

RotateTo* RotateTo::create(double duration, float degrees) {
  return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::start(Node* target) {
  FiniteAction::start(target);
  from_ = target->rotation();
  // The difference folded into [-180, 180): the nearer way round, whatever turns came before.
  float turn = std::fmod(end_ - from_, 360.0f);
  // From 350 to 10 the difference is -340, which becomes +20; from 10 to 350 it is 340, which
  // becomes -20. Exactly 180 turns into -180.
  if (turn >= 180) turn -= 360;
  if (turn < -180) turn += 360;
  turn_ = turn;
}

// After 350 + 20 the sum would be 370, so the last step sets the requested 10 directly.
void RotateTo::update(float t) { target_->setRotation(t == 1 ? end_ : from_ + turn_ * t); }

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(double duration, float degrees) {
  return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::start(Node* target) {
  FiniteAction::start(target);
  from_ = target->rotation();
}

void RotateBy::update(float t) { target_->setRotation(from_ + turn_ * t); }

RotateBy* RotateBy::clone() const { return create(duration_, turn_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -turn_); }

FadeOut* FadeOut::create(double duration) { return autoreleased(new FadeOut(duration)); }

void FadeOut::start(Node* target) {
  FiniteAction::start(target);
  from_ = target->opacity();
}

void FadeOut::update(float t) {
  // From 255, t = 0.5 leaves 127.5, rounded to 128; the clamp below keeps the narrowing to uint8_t
  // from wrapping.
  float left = t >= 1 ? 0 : static_cast<float>(from_) * (1 - t);
  target_->setOpacity(static_cast<uint8_t>(std::lround(std::fmax(0.0f, std::fmin(255.0f, left)))));
}

FadeOut* FadeOut::clone() const { return create(duration_); }

}  // namespace eng
