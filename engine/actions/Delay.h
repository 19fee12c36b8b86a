#pragma once
#include "engine/Action.h"

namespace eng {

/// Waits; used between the steps of a sequence.
class DelayTime : public FiniteAction {
 public:
  static DelayTime* create(double duration);
  void update(float /*t*/) override {}
  DelayTime* clone() const override { return create(duration_); }
  DelayTime* reverse() const override { return create(duration_); }
  unsigned sets() const override { return property::kNone; }

 private:
  explicit DelayTime(double duration) : FiniteAction(duration) {}
};

}  // namespace eng
