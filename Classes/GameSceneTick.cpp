// The board tick: every 0.02 s, and only on a board with no blocking animation, it searches,
// refills, removes and, on a board at rest, now and then runs the end check. Input follows.
#include <vector>

#include "GameScene.h"
#include "MainPage.h"
#include "Utility.h"
#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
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

void GameScene::boardTick(float) {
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
  if (atRest) {
    if (++hintcounter == 40 && levelRunning) {
      check_level_completed_or_not();
      hintcounter = 0;
    }
  } else {
    hintcounter = 0;
  }
  refreshInput();
}

void GameScene::callInterstitialAdd(eng::RefCounted*) {
  eng::log("FullPage in CPP >>>>>>>>>>>>>>>>>>>>>>>>>>>");
  host::callStaticVoid(host::kActivityClass, "fullPageAd");
}
