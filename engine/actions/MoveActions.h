#pragma once
#include "engine/Action.h"
#include "engine/Types.h"

namespace eng {

/// Moves the target in a straight line from where it is at start to a fixed point.
class MoveTo : public FiniteAction {
 public:
  static MoveTo* create(double duration, Vec2 destination);
  void start(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 private:
  MoveTo(double duration, Vec2 destination) : FiniteAction(duration), end_(destination) {
    setSets(property::kPosition);
  }
  Vec2 from_;
  Vec2 end_;
};

/// Moves the target by an offset from where it is at start. Several at once on one node add up.
class MoveBy : public FiniteAction {
 public:
  static MoveBy* create(double duration, Vec2 delta);
  void start(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;
  /// The same move backwards: MoveBy(-delta).
  MoveBy* reverse() const override;
  Vec2 delta() const { return delta_; }

 private:
  MoveBy(double duration, Vec2 delta) : FiniteAction(duration), delta_(delta) {
    setSets(property::kPosition);
    setReadsBackTarget(true);
  }
  Vec2 delta_;
  Vec2 from_;
  Vec2 last_;  // where this action put the target last
};

/// Travels to a point in `jumps` parabolic hops of the given height above the straight line.
class JumpTo : public FiniteAction {
 public:
  static JumpTo* create(double duration, Vec2 destination, float height, unsigned jumps);
  void start(Node* target) override;
  void update(float t) override;
  JumpTo* clone() const override;

 private:
  JumpTo(double duration, Vec2 destination, float height, unsigned jumps)
      : FiniteAction(duration), end_(destination), height_(height), jumps_(jumps) {
    setSets(property::kPosition);
  }
  Vec2 from_;
  Vec2 end_;
  float height_;
  unsigned jumps_;
};

}  // namespace eng
