#pragma once
#include <functional>

#include "engine/Action.h"

namespace eng {

/// Calls a function once, taking no time. The function may remove its own node or stop the
/// actions running it.
class CallFunc : public InstantAction {
 public:
  /// Null (and logged) when the function is empty.
  static CallFunc* create(std::function<void()> fn);
  CallFunc* clone() const override { return create(fn_); }

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void fire() override { fn_(); }
  std::function<void()> fn_;
};

}  // namespace eng
