// The window losing focus or being minimised: frames stop, the sound pauses, and coming back
// resumes both where they were, except what the player or a result panel had silenced.
#include "AppDelegate.h"
#include "Controller.h"
#include "GameScene.h"
#include "MainPage.h"
#include "engine/Button.h"
#include "tests/game/GameTest.h"

namespace {

constexpr const char* kMusic = "res/sound/gameplay.wav";

class WindowFocusTest : public game_testing::GameTest {
 protected:
  int calls(const char* what) const { return backend.audio->count(what); }
  AppDelegate app;
};

TEST_F(WindowFocusTest, NoGameTimePassesWhileAway) {
  Controller* screen = openLevel(1);
  ASSERT_NE(screen, nullptr);
  advance(2.0);  // the level-start panel holds input for 4.9 s
  ASSERT_FALSE(eng::director().eventDispatcher().isEnabled());
  double time = eng::director().totalTime();
  uint64_t frames = eng::director().frameCount();

  app.onBackground();
  advance(30.0);
  EXPECT_EQ(eng::director().frameCount(), frames);
  EXPECT_DOUBLE_EQ(eng::director().totalTime(), time);
  app.onForeground();

  // The panel's timer goes on from 2 s: 2.9 s are still to run.
  advance(2.8);
  EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());
  advance(0.2);
  EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
}

TEST_F(WindowFocusTest, TheSoundPausesAwayAndComesBackUnlessSilenced) {
  struct Case {
    const char* name;
    bool muted;             // the player's sound switch is off
    bool panelPausedMusic;  // a result panel paused the music before
    bool musicResumed, effectsResumed;
  };
  for (const Case& c :
       {Case{"sound on", false, false, true, true}, Case{"player muted", true, false, false, false},
        Case{"result panel showing", false, true, false, true}}) {
    SCOPED_TRACE(c.name);
    eng::director().audio().playBackgroundMusic(kMusic, true);
    MainPage::soundVolume = !c.muted;
    if (c.muted || c.panelPausedMusic) eng::director().audio().pauseBackgroundMusic();
    int pausedMusic = calls("pauseMusic"), pausedEffects = calls("pauseEffects");
    int resumedMusic = calls("resumeMusic"), resumedEffects = calls("resumeEffects");

    app.onBackground();
    app.onBackground();  // focus lost and minimised: paused once
    EXPECT_EQ(calls("pauseMusic"), pausedMusic + 1);
    EXPECT_EQ(calls("pauseEffects"), pausedEffects + 1);
    EXPECT_FALSE(eng::director().audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(eng::director().isFrameLoopRunning());

    app.onForeground();
    app.onForeground();
    EXPECT_TRUE(eng::director().isFrameLoopRunning());
    EXPECT_EQ(calls("resumeMusic"), resumedMusic + (c.musicResumed ? 1 : 0));
    EXPECT_EQ(calls("resumeEffects"), resumedEffects + (c.effectsResumed ? 1 : 0));
    EXPECT_EQ(eng::director().audio().isBackgroundMusicPlaying(), c.musicResumed);
  }
}

TEST_F(WindowFocusTest, MutedOnTheMenuTheMusicStaysOffAfterComingBack) {
  eng::director().runWithScene(MainPage::createScene());
  stepFrames(1);
  ASSERT_TRUE(eng::director().audio().isBackgroundMusicPlaying());
  tap({0.6f * 480, 0.15f * 800});  // the sound switch
  ASSERT_FALSE(MainPage::soundVolume);

  app.onBackground();
  app.onForeground();
  EXPECT_FALSE(eng::director().audio().isBackgroundMusicPlaying());
  EXPECT_EQ(calls("resumeEffects"), 0);

  tap({0.6f * 480, 0.15f * 800});
  EXPECT_TRUE(eng::director().audio().isBackgroundMusicPlaying());
}

}  // namespace
