#include "engine/actions/Spawn.h"

#include <algorithm>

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
  auto* spawn = new Spawn(longest);
  spawn->actions_.reserve(i);
  for (FiniteAction* a : actions) spawn->actions_.emplace_back(a);
  return autoreleased(spawn);
}

Spawn* Spawn::create(std::initializer_list<FiniteAction*> actions) { return make(actions); }

Spawn* Spawn::create(const std::vector<FiniteAction*>& actions) { return make(actions); }

void Spawn::start(Node* target) {
  FiniteAction::start(target);
  for (auto& a : actions_) a->start(target);
}

void Spawn::stop() {
  for (auto& a : actions_) {
    if (a->target()) a->stop();
  }
  FiniteAction::stop();
}

double Spawn::step(double dt) {
  if (isDone()) return dt;
  bool allDone = true;
  // The action that ends last this step used the most time: its leftover is the group's.
  double rest = dt;
  for (auto& a : actions_) {
    if (a->isDone()) continue;
    double left = a->stepChild(dt);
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
