#pragma once
#include "engine/Action.h"

namespace eng {

/// Runs another action on a curved clock: the inner action sees ease(t) instead of t. Every
/// curve maps 0 to exactly 0 and 1 to exactly 1, so the inner action still ends on its target.
class Ease : public FiniteAction {
 public:
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  virtual float ease(float t) const = 0;

 protected:
  /// A curved clock over a plain interpolation is as plain as the interpolation. So it is over
  /// a sequence or a group whose parts may all be passed over (the only actions that step
  /// themselves and may be): eased time seeks them, finishing or setting back whole parts on
  /// its way, and leaves them as the last time asked says. Parts of a sequence or a group eased
  /// begin as eased time reaches them, reading what they set: as a relative move, they follow
  /// whatever else sets it meanwhile.
  explicit Ease(FiniteAction* inner) : FiniteAction(inner->duration()), inner_(inner) {
    takeTraitsOf(*inner);
    setReadsBackTarget(!stepsPlainly(*inner) || inner->readsBackTarget());
  }
  /// False (and logged) when there is no action to ease.
  static bool present(const FiniteAction* inner, const char* name);
  Ref<FiniteAction> inner_;
};

/// Slow start: t^rate.
class EaseIn final : public Ease {
 public:
  /// Null (and logged) when the action is missing.
  static EaseIn* create(FiniteAction* inner, float rate);
  float ease(float t) const override;
  // Eased scales run by the dozen every move: the curve is asked for without a virtual call.
  void update(float t) override { inner_->update(EaseIn::ease(t)); }
  EaseIn* clone() const override;

 private:
  EaseIn(FiniteAction* inner, float rate) : Ease(inner), rate_(rate) {}
  float rate_;
};

/// Slow end: t^(1/rate).
class EaseOut final : public Ease {
 public:
  /// Null (and logged) when the action is missing.
  static EaseOut* create(FiniteAction* inner, float rate);
  float ease(float t) const override;
  // Eased scales run by the dozen every move: the curve is asked for without a virtual call.
  void update(float t) override { inner_->update(EaseOut::ease(t)); }
  EaseOut* clone() const override;

 private:
  EaseOut(FiniteAction* inner, float rate) : Ease(inner), rate_(rate) {}
  float rate_;
};

/// A spring at both ends: swings past the start and the end before settling; `period` is the
/// length of one swing in normalised time.
class EaseElasticInOut : public Ease {
 public:
  /// Null (and logged) when the action is missing.
  static EaseElasticInOut* create(FiniteAction* inner, float period = 0.3f);
  float ease(float t) const override;
  EaseElasticInOut* clone() const override;

 private:
  EaseElasticInOut(FiniteAction* inner, float period) : Ease(inner), period_(period) {}
  float period_;
};

/// Backs up a little before leaving and overshoots a little before arriving.
class EaseBackInOut : public Ease {
 public:
  /// Null (and logged) when the action is missing.
  static EaseBackInOut* create(FiniteAction* inner);
  float ease(float t) const override;
  EaseBackInOut* clone() const override;

 private:
  explicit EaseBackInOut(FiniteAction* inner) : Ease(inner) {}
};

}  // namespace eng
