/*
 * Lets the game run untouched for a randomly drawn pause and counts the shuffles that came
 * meanwhile.
 */
#include "app/SimPatience.h"

#include <iterator>

#include "app/SimProbe.h"
#include "engine/Random.h"

namespace sim {

namespace {

constexpr int kPauses[] = {0, 6, 30};
constexpr int kFramesPerSecond = 60;

}  // namespace

Pause Patience::pauseBeforeMove(SimGame& game) {
  Pause pause;
  pause.seconds = kPauses[eng::drawBelow(random_, std::size(kPauses))];
  const int shufflesBefore = game.shuffles();
  // A 6 s pause is 360 frames; for 0 the end is the current frame, so none is stepped.
  const uint64_t end = game.frame() + uint64_t(pause.seconds * kFramesPerSecond);
  while (game.frame() < end && !resultPanelShown()) game.stepFrame();
  pause.shuffles = game.shuffles() - shufflesBefore;
  return pause;
}

}  // namespace sim
