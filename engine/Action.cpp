#include "engine/Action.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Shortcuts.h"

namespace eng {

void Action::start(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void FiniteAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  done_ = false;
}

double FiniteAction::step(double dt) { return advance(dt); }

int FiniteAction::stepsBelow(double elapsed, double stop, double slack, double dt) {
  // Step j is quiet when elapsed + j * dt stays below stop - slack. Summed steps drift from
  // j * dt by far less than the 1e-9 kept in hand, so the count errs only on the short side.
  constexpr int kMost = 1 << 20;
  if (dt <= 0) return 0;
  const double room = (stop - slack - 1e-9 - elapsed) / dt;
  if (room <= 1) return 0;
  return room >= kMost ? kMost : static_cast<int>(std::ceil(room)) - 1;
}

int FiniteAction::quietSteps(double dt) const {
  if (done_ || !skippable()) return 0;
  return stepsBelow(elapsed_, duration_, kTimeEpsilon, dt);
}

double FiniteAction::afterSteps(double elapsed, int n, double dt) {
  // Added one at a time, in order, as the steps would: the clock must not drift from theirs.
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    elapsed += dt;
    elapsed += dt;
    elapsed += dt;
    elapsed += dt;
  }
  for (; i < n; ++i) elapsed += dt;
  return elapsed;
}

void FiniteAction::skip(int n, double dt) { elapsed_ = afterSteps(elapsed_, n, dt); }

void InstantAction::start(Node* target) {
  FiniteAction::start(target);
  fired_ = false;
}

void InstantAction::update(float /*t*/) {
  // Easing a sequence can sweep back and forth over an instant action; it still acts once.
  if (fired_) return;
  fired_ = true;
  noteStateEvent();
  // What it does is game code: what it reads of nodes whose actions lag is brought up to date.
  const bool mayLag = actionsMayLag;
  actionsMayLag = director().actionManager().passesOverQuietFrames();
  fire();
  actionsMayLag = mayLag;
}

}  // namespace eng
