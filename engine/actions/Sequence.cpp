#include "engine/actions/Sequence.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace eng {

template <class List>
Sequence* Sequence::make(const List& actions) {
  double total = 0;
  size_t i = 0;
  for (FiniteAction* a : actions) {
    if (!a) {
      log("Sequence: missing action at position %zu", i);
      return nullptr;
    }
    total += a->duration();
    ++i;
  }
  auto* seq = new Sequence(total, i);
  seq->setPartEnds(0);
  double at = 0;
  bool skippable = true;
  unsigned sets = property::kNone;
  for (FiniteAction* a : actions) {
    seq->actions_.push_back(Child{a, at, a->partEnds()});
    at += a->duration();
    skippable = skippable && a->skippable();
    sets |= a->sets();
    seq->setPartEnds(seq->partEnds() + a->partEnds());
  }
  for (size_t j = i; j > 1; --j) seq->actions_[j - 2].endsFrom += seq->actions_[j - 1].endsFrom;
  seq->setSkippable(skippable);
  seq->setSets(sets);
  return autoreleased(seq);
}

Sequence* Sequence::create(std::initializer_list<FiniteAction*> actions) { return make(actions); }

Sequence* Sequence::create(std::span<FiniteAction* const> actions) { return make(actions); }

void Sequence::start(Node* target) {
  FiniteAction::start(target);
  current_ = 0;
  started_ = 0;
}

void Sequence::stop() {
  // A finished sequence has stopped every part as it ended.
  for (size_t i = 0; i < started_ && !isDone(); ++i) {
    if (actions_[i].action->target()) actions_[i].action->stop();
  }
  FiniteAction::stop();
}

void Sequence::startChild(size_t i) {
  if (i < started_) return;
  actions_[i].action->start(target_);
  started_ = i + 1;
}

double Sequence::step(double dt) { return stepParts<false>(dt); }

template <bool kUnseen>
double Sequence::stepParts(double dt) {
  if (isDone()) return dt;
  double rest = dt;
  while (current_ < actions_.size()) {
    FiniteAction* a = actions_[current_].action.get();
    startChild(current_);
    rest = kUnseen ? a->stepChildUnseen(rest) : a->stepChild(rest);
    // A callback inside may have stopped this sequence (its node removed, its actions ended).
    if (!target_) return 0;
    if (!a->isDone()) {
      setProgress(actions_[current_].start + a->elapsed(), false);
      return 0;
    }
    a->stop();
    ++current_;
  }
  setProgress(duration_, true);
  return rest;
}

int Sequence::quietSteps(double dt) const {
  if (isDone() || current_ >= actions_.size()) return 0;
  double stop = duration_;
  // Each part may end up to kTimeEpsilon early, and what follows then begins that much ahead.
  int ends = 1;
  if (skippable()) {
    // The common shape: every part may be passed over, up to the end.
    ends += actions_[current_].endsFrom;
    return stepsBelow(elapsed(), stop, double(ends) * kTimeEpsilon, dt);
  }
  if (!actions_[current_].action->skippable()) return 0;
  for (size_t j = current_; j < actions_.size(); ++j) {
    if (j > current_ && !actions_[j].action->skippable()) {
      stop = actions_[j].start;
      break;
    }
    ends += actions_[j].action->partEnds();
  }
  return stepsBelow(elapsed(), stop, double(ends) * kTimeEpsilon, dt);
}

void Sequence::skip(int n, double dt) {
  while (n > 0) {
    FiniteAction* running = actions_[current_].action.get();
    // Every part reached here may be passed over: a plain one's quiet steps follow from its
    // clock alone, and are taken without a virtual call.
    const bool plain = stepsPlainly(*running);
    const int quiet = plain ? stepsBelow(running->elapsed(), running->duration(), kTimeEpsilon, dt)
                            : running->quietSteps(dt);
    const int taken = std::min(quiet, n);
    if (plain) {
      running->FiniteAction::skip(taken, dt);
    } else {
      running->skip(taken, dt);
    }
    if (quiet >= n) break;
    n -= quiet + 1;
    stepUnseen(dt);  // the running part ends, and the next begins from where it ends
  }
  setProgress(actions_[current_].start + actions_[current_].action->elapsed(), false);
}

void Sequence::update(float t) {
  if (actions_.empty()) return;
  const size_t last = actions_.size() - 1;
  const double time = t * duration_;
  size_t i = 0;
  if (t >= 1) {
    i = last;
  } else {
    while (i < last && actions_[i + 1].start <= time) ++i;
  }
  // Easings that overshoot move the time backwards too: actions passed are finished on the way
  // forward and set back to their beginning on the way back.
  for (; current_ < i; ++current_) {
    startChild(current_);
    actions_[current_].action->update(1);
    if (!target_) return;
  }
  for (; current_ > i; --current_) {
    actions_[current_].action->update(0);
    if (!target_) return;
  }
  startChild(i);
  FiniteAction* a = actions_[i].action.get();
  double local = 1;
  if (t < 1 && a->duration() > 0) local = (time - actions_[i].start) / a->duration();
  a->update(static_cast<float>(local));
}

Sequence* Sequence::clone() const {
  std::vector<FiniteAction*> copies;
  copies.reserve(actions_.size());
  for (const Child& c : actions_) copies.push_back(c.action->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteAction*> reversed;
  reversed.reserve(actions_.size());
  for (size_t i = actions_.size(); i > 0; --i) {
    FiniteAction* r = actions_[i - 1].action->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

}  // namespace eng
