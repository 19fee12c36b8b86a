#include "engine/Action.h"

#include "engine/StateEvents.h"

namespace eng {

void Action::start(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void FiniteAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  done_ = false;
}

double FiniteAction::step(double dt) { return advance(dt); }

void InstantAction::start(Node* target) {
  FiniteAction::start(target);
  fired_ = false;
}

void InstantAction::update(float /*t*/) {
  // Easing a sequence can sweep back and forth over an instant action; it still acts once.
  if (fired_) return;
  fired_ = true;
  noteStateEvent();
  fire();
}

}  // namespace eng
