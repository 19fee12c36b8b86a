#pragma once
#include "engine/Action.h"

namespace eng {

/// Runs an action `times` times in a row; each run starts where the previous one left the
/// target, with the time the previous one did not use.
class Repeat : public FiniteAction {
 public:
  /// Null (and logged) when the action is missing.
  static Repeat* create(FiniteAction* action, unsigned times);
  void start(Node* target) override;
  void stop() override;
  double step(double dt) override;
  /// Seeks to normalised time t; runs already finished are not undone.
  void update(float t) override;
  Repeat* clone() const override;
  /// Repeats the reversed action; null when it has no reverse.
  Repeat* reverse() const override;
  unsigned times() const { return times_; }

 private:
  Repeat(FiniteAction* action, unsigned times);
  void nextRun();
  Ref<FiniteAction> action_;
  unsigned times_;
  unsigned runs_ = 0;  // runs finished
};

/// Runs an action again and again; it never ends by itself. An action that takes no time runs
/// at most once per step, so it cannot hold the frame forever.
class RepeatForever : public Action {
 public:
  /// Null (and logged) when the action is missing.
  static RepeatForever* create(FiniteAction* action);
  void start(Node* target) override;
  void stop() override;
  double step(double dt) override;
  bool isDone() const override { return false; }
  double duration() const override { return -1; }
  RepeatForever* clone() const override;
  /// Repeats the reversed action; null when it has no reverse.
  RepeatForever* reverse() const override;
  /// Never ends: every step is quiet when the repeated action's are.
  int quietSteps(double) const override;
  void skip(int n, double dt) override;

 private:
  explicit RepeatForever(FiniteAction* action) : action_(action) { takeTraitsOf(*action); }
  Ref<FiniteAction> action_;
};

}  // namespace eng
