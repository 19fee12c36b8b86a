/*
 * Runs an inner action repeatedly, a set number of times or without end. Stepping carries unused
 * time from one run into the next, while Repeat's update seeks by normalised time. Between runs
 * the inner action is stopped and started again, so it begins from the state the last run left.
 * Running it may also stop the repeat itself, so target_ is checked before another run begins.
 */
#include "engine/actions/Repeat.h"

#include <cmath>

#include "engine/Log.h"

namespace eng {

Repeat::Repeat(FiniteAction* action, unsigned times)
    : FiniteAction(action->duration() * times), action_(action), times_(times) {
  stepsItself();
  setSets(action->sets());
  setReadsBackTarget(action->readsBackTarget());
}

Repeat* Repeat::create(FiniteAction* action, unsigned times) {
  if (!action) {
    log("Repeat: missing action");
    return nullptr;
  }
  return autoreleased(new Repeat(action, times));
}

void Repeat::start(Node* target) {
  FiniteAction::start(target);
  runs_ = 0;
  if (times_ > 0) action_->start(target);
}

void Repeat::stop() {
  // The inner action has no target when times_ is 0 or once nextRun has ended the last run.
  if (action_->target()) action_->stop();
  FiniteAction::stop();
}

void Repeat::nextRun() {
  action_->stop();
  ++runs_;
  if (runs_ < times_) action_->start(target_);
}

double Repeat::step(double dt) {
  if (isDone()) return dt;
  double rest = dt;
  while (runs_ < times_) {
    // For 3 runs of 1 second, a first step of 2.5 finishes two runs and leaves the third at 0.5,
    // so progress is 2 * 1 + 0.5.
    rest = action_->stepChild(rest);
    if (!target_) return 0;
    if (!action_->isDone()) {
      setProgress(runs_ * action_->duration() + action_->elapsed(), false);
      return 0;
    }
    nextRun();
  }
  setProgress(duration_, true);
  return rest;
}

void Repeat::update(float t) {
  if (times_ == 0) return;
  const double time = static_cast<double>(t) * times_;
  const double lastRun = times_ - 1;
  // With 3 times, t = 0.5 gives time 1.5: one run is finished and the next is set to 0.5. At t = 1
  // the floor is 3, and the cap of 2 keeps the last run current.
  const double run = std::fmin(std::floor(time), lastRun);
  while (runs_ < run) {
    action_->update(1);
    if (!target_) return;
    nextRun();
  }
  // Within the last run (t = 1 gives exactly 1 here) or, eased backwards, below the current one.
  action_->update(static_cast<float>(time - runs_));
}

Repeat* Repeat::clone() const { return create(action_->clone(), times_); }

Repeat* Repeat::reverse() const {
  FiniteAction* r = action_->reverse();
  // A null reverse is passed on quietly, without reaching create and its log message.
  return r ? create(r, times_) : nullptr;
}

RepeatForever* RepeatForever::create(FiniteAction* action) {
  if (!action) {
    log("RepeatForever: missing action");
    return nullptr;
  }
  return autoreleased(new RepeatForever(action));
}

void RepeatForever::start(Node* target) {
  Action::start(target);
  action_->start(target);
}

void RepeatForever::stop() {
  if (action_->target()) action_->stop();
  Action::stop();
}

double RepeatForever::step(double dt) {
  double rest = dt;
  for (;;) {
    rest = action_->stepChild(rest);
    if (!target_ || !action_->isDone()) return 0;
    action_->stop();
    action_->start(target_);
    // An action of almost no length uses up almost none of rest, so looping on could go on without
    // end; what is left of the step is dropped.
    if (rest <= 0 || action_->duration() <= kTimeEpsilon) return 0;
  }
}

int RepeatForever::quietSteps(double) const {
  // Nothing here ends, yet a finite count must be returned, so a large one is given.
  constexpr int kMost = 1 << 20;
  return action_->skippable() ? kMost : 0;
}

void RepeatForever::skip(int n, double dt) {
  skipPartByPart(n, dt, [this] { return action_.get(); });
}

RepeatForever* RepeatForever::clone() const { return create(action_->clone()); }

RepeatForever* RepeatForever::reverse() const {
  FiniteAction* r = action_->reverse();
  return r ? create(r) : nullptr;
}

}  // namespace eng
