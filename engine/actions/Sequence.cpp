#include "engine/actions/Sequence.h"

#include "engine/Log.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteAction*> actions) {
  return create(std::vector<FiniteAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteAction*>& actions) {
  double total = 0;
  for (size_t i = 0; i < actions.size(); ++i) {
    if (!actions[i]) {
      log("Sequence: missing action at position %zu", i);
      return nullptr;
    }
    total += actions[i]->duration();
  }
  auto* seq = new Sequence(total);
  double at = 0;
  for (FiniteAction* a : actions) {
    seq->actions_.emplace_back(a);
    seq->starts_.push_back(at);
    at += a->duration();
  }
  return autoreleased(seq);
}

void Sequence::start(Node* target) {
  FiniteAction::start(target);
  current_ = 0;
  started_ = 0;
}

void Sequence::stop() {
  for (size_t i = 0; i < started_; ++i) {
    if (actions_[i]->target()) actions_[i]->stop();
  }
  FiniteAction::stop();
}

void Sequence::startChild(size_t i) {
  if (i < started_) return;
  actions_[i]->start(target_);
  started_ = i + 1;
}

double Sequence::step(double dt) {
  if (isDone()) return dt;
  double rest = dt;
  while (current_ < actions_.size()) {
    FiniteAction* a = actions_[current_].get();
    startChild(current_);
    rest = a->step(rest);
    // A callback inside may have stopped this sequence (its node removed, its actions ended).
    if (!target_) return 0;
    if (!a->isDone()) {
      setProgress(starts_[current_] + a->elapsed(), false);
      return 0;
    }
    a->stop();
    ++current_;
  }
  setProgress(duration_, true);
  return rest;
}

void Sequence::update(float t) {
  if (actions_.empty()) return;
  const size_t last = actions_.size() - 1;
  const double time = t * duration_;
  size_t i = 0;
  if (t >= 1) {
    i = last;
  } else {
    while (i < last && starts_[i + 1] <= time) ++i;
  }
  // Easings that overshoot move the time backwards too: actions passed are finished on the way
  // forward and set back to their beginning on the way back.
  for (; current_ < i; ++current_) {
    startChild(current_);
    actions_[current_]->update(1);
    if (!target_) return;
  }
  for (; current_ > i; --current_) {
    actions_[current_]->update(0);
    if (!target_) return;
  }
  startChild(i);
  FiniteAction* a = actions_[i].get();
  double local = 1;
  if (t < 1 && a->duration() > 0) local = (time - starts_[i]) / a->duration();
  a->update(static_cast<float>(local));
}

Sequence* Sequence::clone() const {
  std::vector<FiniteAction*> copies;
  copies.reserve(actions_.size());
  for (const auto& a : actions_) copies.push_back(a->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteAction*> reversed;
  reversed.reserve(actions_.size());
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    FiniteAction* r = (*it)->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

}  // namespace eng
