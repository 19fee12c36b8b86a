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

 private:
  explicit DelayTime(double duration) : FiniteAction(duration) { setSets(property::kNone); }
};

}  // namespace eng
