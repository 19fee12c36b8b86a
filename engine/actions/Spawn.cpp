#include "engine/actions/Spawn.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"

namespace eng {

template <class List>
Spawn* Spawn::make(const List& actions) {
  double longest = 0;
  size_t i = 0;
  for (FiniteAction* a : actions) {
    if (!a) {
      log("Spawn: missing action at position %zu", i);
      return nullptr;
    }
    longest = std::max(longest, a->duration());
    ++i;
  }
  auto* spawn = new Spawn(longest, i);
  for (FiniteAction* a : actions) spawn->actions_.push_back(a);
  spawn->decideSkippable();
  return autoreleased(spawn);
}

Spawn* Spawn::create(std::initializer_list<FiniteAction*> actions) { return make(actions); }

Spawn* Spawn::create(std::span<FiniteAction* const> actions) { return make(actions); }

void Spawn::start(Node* target) {
  FiniteAction::start(target);
  for (auto& a : actions_) a->start(target);
}

void Spawn::stop() {
  // A finished group has stopped every part as it ended.
  if (!isDone()) {
    for (auto& a : actions_) {
      if (a->target()) a->stop();
    }
  }
  FiniteAction::stop();
}

template <bool kUnseen>
double Spawn::stepParts(double dt) {
  if (isDone()) return dt;
  bool allDone = true;
  // The action that ends last this step used the most time: its leftover is the group's.
  double rest = dt;
  for (auto& a : actions_) {
    if (a->isDone()) continue;
    double left = kUnseen ? a->stepChildUnseen(dt) : a->stepChild(dt);
    if (!target_) return 0;
    if (a->isDone()) {
      a->stop();
      rest = std::min(rest, left);
    } else {
      allDone = false;
    }
  }
  if (!allDone) {
    setProgress(elapsed() + dt, false);
    return 0;
  }
  setProgress(duration_, true);
  return rest;
}

int Spawn::quietSteps(double dt) const {
  if (isDone() || !skippable()) return 0;
  // Plain parts keep the group's own clock: the longest one ends it.
  if (plainParts_) return stepsBelow(elapsed(), duration_, kTimeEpsilon, dt);
  int quiet = 0;
  for (const auto& a : actions_)
    if (!a->isDone()) quiet = std::max(quiet, a->quietSteps(dt));
  return quiet;
}

void Spawn::decideSkippable() {
  bool skippable = true;
  unsigned setsAll = property::kNone;
  plainParts_ = true;
  int ends = 1;
  // Parts all begin together, but a sequence's later parts begin on their own, reading what
  // they set, and a relative move reads its target at every step: neither may share a property
  // with another part, whose steps in between are not taken.
  unsigned shared = 0;    // set by two parts or more
  unsigned readsOwn = 0;  // set by parts that begin late or read back
  for (const auto& a : actions_) {
    const unsigned sets = a->sets();
    shared |= setsAll & sets;
    setsAll |= sets;
    skippable = skippable && a->skippable();
    const bool plain = stepsPlainly(*a);
    plainParts_ = plainParts_ && plain;
    if (!plain || a->readsBackTarget()) readsOwn |= sets;
    ends = std::max(ends, a->partEnds());
  }
  setPartEnds(ends);
  setSets(setsAll);
  setSkippable(skippable && (readsOwn & shared) == 0);
}

void Spawn::skip(int n, double dt) {
  while (n > 0) {
    int quiet = n;
    if (plainParts_) {
      // Every part still running has had the very steps the group has had: its clock is the
      // group's, and the shortest of them ends first.
      double shortest = duration_;
      for (const auto& a : actions_)
        if (!a->isDone()) shortest = std::min(shortest, a->duration());
      quiet = std::min(quiet, stepsBelow(elapsed(), shortest, kTimeEpsilon, dt));
    } else {
      for (const auto& a : actions_)
        if (!a->isDone()) quiet = std::min(quiet, a->quietSteps(dt));
    }
    const double elapsed = afterSteps(this->elapsed(), quiet, dt);
    for (auto& a : actions_) {
      if (a->isDone()) continue;
      if (plainParts_) {
        setClock(*a, elapsed);
      } else {
        a->skip(quiet, dt);
      }
    }
    setProgress(elapsed, false);
    n -= quiet;
    if (n == 0) break;
    stepUnseen(dt);  // a part ends
    --n;
  }
}

void Spawn::update(float t) {
  for (auto& a : actions_) {
    double d = a->duration();
    double local = t;
    if (d < duration_) local = d > 0 ? std::min(1.0, t * duration_ / d) : 1.0;
    a->update(static_cast<float>(local));
    if (!target_) return;
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteAction*> copies;
  copies.reserve(actions_.size());
  for (const auto& a : actions_) copies.push_back(a->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteAction*> reversed;
  reversed.reserve(actions_.size());
  for (const auto& a : actions_) {
    FiniteAction* r = a->reverse();
    if (!r) return nullptr;
    // Played backwards, a shorter action ends with the group, so it waits for its turn first.
    double wait = duration_ - a->duration();
    if (wait > 0) r = Sequence::create({DelayTime::create(wait), r});
    reversed.push_back(r);
  }
  return create(reversed);
}

}  // namespace eng
