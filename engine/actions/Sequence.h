#pragma once
#include <cstddef>
#include <initializer_list>
#include <span>

#include "engine/Action.h"
#include "engine/actions/PartList.h"

namespace eng {

/// Runs actions one after another; it lasts the sum of their durations. Time left over when
/// one ends goes to the next within the same step, so instant actions at the end fire in the
/// step in which the time runs out.
class Sequence final : public FiniteAction {
 public:
  /// Null (and logged) when an action is missing.
  static Sequence* create(std::initializer_list<FiniteAction*> actions);
  static Sequence* create(std::span<FiniteAction* const> actions);

  void start(Node* target) override;
  void stop() override;
  double step(double dt) override;
  double stepUnseen(double dt) override { return stepParts<true>(dt); }
  /// Seeks to normalised time t; only easing wrappers drive a sequence this way.
  void update(float t) override;
  Sequence* clone() const override;
  /// The reversed actions in reverse order; null when one of them has no reverse.
  Sequence* reverse() const override;
  /// Quiet until the first part that cannot be passed over begins, or the end.
  int quietSteps(double dt) const override;
  void skip(int n, double dt) override;

 private:
  struct Child {
    Ref<FiniteAction> action;
    double start;  // when it begins, from the start of the sequence
    int endsFrom;  // the part ends within it and the parts after it
  };
  Sequence(double duration, size_t parts) : FiniteAction(duration), actions_(parts) { stepsItself(); }
  template <class List>
  static Sequence* make(const List& actions);
  void startChild(size_t i);
  template <bool kUnseen>
  double stepParts(double dt);

  // A fall has a few moves and its landing.
  PartList<Child, 4> actions_;
  size_t current_ = 0;  // the action in progress; those before it are finished
  size_t started_ = 0;  // actions [0, started_) have been started
};

}  // namespace eng
