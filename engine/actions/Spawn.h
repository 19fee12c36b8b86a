#pragma once
#include <cstddef>
#include <initializer_list>
#include <span>

#include "engine/Action.h"
#include "engine/actions/PartList.h"

namespace eng {

/// Runs actions side by side, all started together; it lasts as long as the longest.
class Spawn final : public FiniteAction {
 public:
  /// Null (and logged) when an action is missing.
  static Spawn* create(std::initializer_list<FiniteAction*> actions);
  static Spawn* create(std::span<FiniteAction* const> actions);

  void start(Node* target) override;
  void stop() override;
  double step(double dt) override { return stepParts<false>(dt); }
  double stepUnseen(double dt) override { return stepParts<true>(dt); }
  /// Seeks to normalised time t; shorter actions hold their end once they reach it.
  void update(float t) override;
  Spawn* clone() const override;
  /// Every action reversed, shorter ones delayed to end with the group; null when one of them
  /// has no reverse.
  Spawn* reverse() const override;
  /// Quiet until its longest part ends.
  int quietSteps(double dt) const override;
  void skip(int n, double dt) override;

 private:
  Spawn(double duration, size_t parts) : FiniteAction(duration), actions_(parts) { stepsItself(); }
  template <class List>
  static Spawn* make(const List& actions);
  void decideSkippable();
  template <bool kUnseen>
  double stepParts(double dt);
  // A landing moves and scales twice.
  PartList<Ref<FiniteAction>, 3> actions_;
  bool plainParts_ = false;  // no part steps itself
};

}  // namespace eng
