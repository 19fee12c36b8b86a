#include "engine/actions/MoveActions.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

namespace {

// At t = 1 the end point itself is returned: from + (end - from) * 1 can miss it by a rounding.
Vec2 lerp(Vec2 from, Vec2 end, float t) { return t == 1 ? end : from + (end - from) * t; }

}  // namespace

MoveTo* MoveTo::create(double duration, Vec2 destination) {
  return autoreleased(new MoveTo(duration, destination));
}

void MoveTo::start(Node* target) {
  FiniteAction::start(target);
  from_ = target->position();
}

void MoveTo::update(float t) { target_->setPosition(lerp(from_, end_, t)); }

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

MoveBy* MoveBy::create(double duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::start(Node* target) {
  FiniteAction::start(target);
  from_ = target->position();
  last_ = from_;
}

void MoveBy::update(float t) {
  // Moves made by others meanwhile (a second move in the same group, a drag) carry this one
  // along, so offsets add up. Alone, the offset is exactly zero and the end stays exact.
  from_ += target_->position() - last_;
  last_ = t == 1 ? from_ + delta_ : from_ + delta_ * t;
  target_->setPosition(last_);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

JumpTo* JumpTo::create(double duration, Vec2 destination, float height, unsigned jumps) {
  return autoreleased(new JumpTo(duration, destination, height, jumps));
}

void JumpTo::start(Node* target) {
  FiniteAction::start(target);
  from_ = target->position();
}

void JumpTo::update(float t) {
  Vec2 p = lerp(from_, end_, t);
  if (t != 1 && jumps_ > 0) {
    // Each hop is the parabola 4h * f * (1 - f) over its share f of the way: zero at both ends.
    float hops = t * static_cast<float>(jumps_);
    float f = hops - std::floor(hops);
    p.y += 4 * height_ * f * (1 - f);
  }
  target_->setPosition(p);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

}  // namespace eng
