#pragma once
#include "engine/Action.h"

namespace eng {

/// Takes the target out of its parent with cleanup (its actions and callbacks end), taking
/// no time. Usually the last step of a sequence.
class RemoveSelf : public InstantAction {
 public:
  static RemoveSelf* create();
  RemoveSelf* clone() const override { return create(); }

 private:
  RemoveSelf() = default;
  void fire() override;
};

}  // namespace eng
