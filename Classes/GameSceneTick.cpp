// The board tick: every 0.02 s, and only on a board with no blocking animation, it searches,
// refills, removes and, on a board at rest, now and then runs the end check. Input follows.
#include <algorithm>
#include <vector>

#include "Candy.h"
#include "CandyChain.h"
#include "GameScene.h"
#include "MainPage.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Shortcuts.h"
#include "host/HostBridge.h"

namespace {

bool rewardVideoShown() {
  isRevordShone = false;
  host::MethodInfo method;
  if (host::getStaticMethodInfo(method, host::kRewardVideoClass, "getRevordValue", "()Z")) {
    isRevordShone = host::callStaticBooleanMethod(method);
    host::releaseClass(method);
    eng::log("Is VideoMethod Call ");
  }
  return isRevordShone;
}

// A reward video silences the game while it plays; its end gives the sound back, volume too.
// The player's own mute is never undone here. With the sound on the host is asked once, as
// the game screen opens (a video the last panel's advertisement led to may still be on
// screen); while the video's silence holds, at every tick, until it ends.
void recoverSound(bool screenOpening) {
  bool& silencedForVideo = MainPage::silencedForVideo;
  if (!silencedForVideo && !(MainPage::soundVolume && screenOpening)) return;
  const bool video = rewardVideoShown();
  eng::AudioEngine& audio = eng::director().audio();
  if (video && MainPage::soundVolume) {
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    audio.setEffectsVolume(0);
    MainPage::soundVolume = false;
    silencedForVideo = true;
  } else if (!video && silencedForVideo) {
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    audio.setEffectsVolume(MainPage::kEffectsVolume);
    MainPage::soundVolume = true;
    silencedForVideo = false;
  }
}

}  // namespace

bool GameScene::quietTicksSkipped = true;

// What a tick that finds nothing to do leaves as it found: the flags the tick itself sets. The
// pieces need no copy. A busy board that stays busy is not searched; on a board not busy, with
// no line before or after and the refill flag down, the removal finds nothing to remove and
// gravity does not start, so the pieces change only where the refill fills an empty spawn cell,
// which no event counts: such a tick is never taken as quiet.
struct GameScene::QuietState {
  bool busy, fill, swapped;
};

namespace {

bool noLinesFound() {
  for (const auto* list : CandyChain::lineLists())
    if (!list->empty()) return false;
  return Utility::all_CandyMatches.empty() && CandyChain::specialCandyPositions.empty();
}

// Whether the refill would put a candy into a spawn cell: the test fillTopRow makes.
bool refillDue() {
  bool due = false;
#pragma GCC unroll 64
  for (int k = kVisibleCells; k < kBoardCells; ++k) {
    const Tiles* tile = GameScene::tile_Array[k];
    due |= GameScene::candy_List[k]->type == kEmptyCell && tile && tile->value != 0;
  }
  return due;
}

}  // namespace

// False when the tick may change something whatever the board: a search left lines to remove,
// gravity is due, a spawn cell is to be refilled, the sound still to be checked.
bool GameScene::quietState(QuietState& state) const {
  if (!soundChecked_ || MainPage::silencedForVideo) return false;
  if (!boardBusy && (Utility::fill_Matrix || !noLinesFound() || refillDue())) return false;
  state.busy = boardBusy;
  state.fill = Utility::fill_Matrix;
  state.swapped = isSwapped;
  return true;
}

bool GameScene::stillQuiet(const QuietState& before) const {
  if (boardBusy != before.busy || Utility::fill_Matrix != before.fill || isSwapped != before.swapped)
    return false;
  return boardBusy || noLinesFound();
}

void GameScene::boardTick(float) {
  // The tick reads only the board, the flags and the actions running, and these change only
  // through the events counted. When the last tick changed nothing and only this tick's own
  // timer has fired since, this one would change nothing either.
  const uint64_t events = eng::stateEventCount;
  // The move bonus waits for rest at every tick; it is short, and no tick of it is passed over.
  const bool bonusWaits = bonusStep_ == BonusStep::Praise;
  if (quietTicksSkipped && !bonusWaits && quietTickAt_ != kNoQuietTick && events == quietTickAt_ + 1) {
    quietTickAt_ = events;
    return;
  }
  // On a settled board that nothing has touched since, a tick only counts one more of rest,
  // until the count reaches the end check.
  if (quietTicksSkipped && !bonusWaits && restTickAt_ != kNoQuietTick && events == restTickAt_ + 1 &&
      hintcounter + 1 != kEndCheckTicks) {
    ++hintcounter;
    restTickAt_ = events;
    return;
  }
  quietTickAt_ = restTickAt_ = kNoQuietTick;
  const int restBefore = hintcounter;
  QuietState before;
  const bool mayBeQuiet = quietState(before);

  recoverSound(!soundChecked_);
  soundChecked_ = true;
  // Only the few pieces with actions are asked, not every sprite on the layer.
  const eng::Node* layer = ownPlayLayer_.get();
  boardBusy = eng::director().actionManager().anyTarget([layer](const eng::Node* node) {
    return node->parent() == layer && !node->actionByTag(kNonBlockingActionTag);
  });
  if (!boardBusy) {
    Utility::detectHorz_VertMatches();
    fillTopRow(15);
    removeMatchedCandy();
  }
  bool atRest = !boardBusy && isBoardAtRest();
  // An object drop that found no piece to replace comes now, with the spawn rows full again.
  if (atRest && retryObjectDrops()) atRest = false;
  // A pass that emptied the spawn rows of a column leaves cells the refill now reaches.
  if (atRest && startPendingFall()) atRest = false;
  // The end check decides only on a settled board: after the last move's cascade, collection and
  // score, never in a pause between them. Ticks are counted from the board coming to rest.
  if (atRest && bonusWaits) continueBonusAtRest();
  if (atRest) {
    if (++hintcounter == kEndCheckTicks && levelRunning) {
      check_level_completed_or_not();
      hintcounter = 0;
    }
  } else {
    hintcounter = 0;
  }
  refreshInput();

  const bool unchanged = mayBeQuiet && eng::stateEventCount == events && stillQuiet(before);
  if (unchanged && !atRest && restBefore == 0) quietTickAt_ = events;
  if (unchanged && atRest && hintcounter == restBefore + 1) restTickAt_ = events;
}

void GameScene::callInterstitialAdd(eng::RefCounted*) {
  eng::log("FullPage in CPP >>>>>>>>>>>>>>>>>>>>>>>>>>>");
  host::callStaticVoid(host::kActivityClass, "fullPageAd");
}
