/*
 * Drives the main menu the way a player does: it opens the scene, taps positions or releases keys,
 * and then looks at button frames, recorded audio calls, host calls and the running scene. The
 * host is a table of named methods, and which of them exist when the menu is built decides which
 * buttons it draws, so tests that depend on this install their table before opening the menu. The
 * sound setting is a static that outlives any one menu.
 */
#include <cmath>
#include <string>
#include <vector>

#include "IslandPageView.h"
#include "MainPage.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"
#include "tests/game/GameTest.h"

namespace {

// Button centres, used both to find a button by its position and to tap it.
constexpr eng::Vec2 kPlay{240, 320}, kSound{288, 120}, kRate{384, 120}, kPrivacy{192, 120}, kMore{96, 120};

class MainPageTest : public game_testing::GameTest {
 protected:
  // A host with a page behind each of the menu's host buttons.
  static void installHostPages(std::vector<std::string>* called = nullptr) {
    host::HostTable table;
    // The two ad methods have no button; recording them too means that a tap calling one beside
    // its own page would break the exact comparisons below.
    for (const char* name : {"rateMe", "privacyPolicy", "str", "hideAd", "fullPageAd"})
      table[host::kActivityClass][name] = {"()V", [called, name] {
                                             // The table keeps this pointer, so the vector has to
                                             // live as long as taps can reach the installed
                                             // methods. Null means calls are accepted but not
                                             // recorded.
                                             if (called) called->push_back(name);
                                             return false;
                                           }};
    host::installTable(table);
  }
  // Relies on the menu being the scene's first child; a different type there gives null.
  MainPage* openMenu() {
    eng::director().runWithScene(MainPage::createScene());
    return dynamic_cast<MainPage*>(eng::director().runningScene()->children().front());
  }
  // The button drawn at `at`, found the way a player finds it: by where it is.
  static eng::Button* buttonAt(MainPage* menu, eng::Vec2 at) {
    // Positions match within half a unit on both axes. Null means no button is drawn there, which
    // the test for missing host pages relies on.
    for (eng::Node* child : menu->children()) {
      auto* button = dynamic_cast<eng::Button*>(child);
      if (button && std::abs(button->position().x - at.x) < 0.5f &&
          std::abs(button->position().y - at.y) < 0.5f)
        return button;
    }
    return nullptr;
  }
  // Compares frame pointers from the shared cache, not names. The button must not be null.
  static bool shows(eng::Button* button, const char* frame) {
    return button->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
  }
};

TEST_F(MainPageTest, TheMenuStartsWithSoundOnAndItsButtonsInTheBottomRow) {
  installHostPages();
  MainPage* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  eng::Button* sound = buttonAt(menu, kSound);
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(shows(sound, "volume.png"));
  EXPECT_EQ(sound->localZOrder(), 0);
  for (eng::Vec2 at : {kRate, kPrivacy, kMore}) {
    eng::Button* button = buttonAt(menu, at);
    ASSERT_NE(button, nullptr) << at.x;
    EXPECT_EQ(button->localZOrder(), 1);
    EXPECT_FLOAT_EQ(button->scale(), 0.95f);
  }
  EXPECT_TRUE(shows(buttonAt(menu, kRate), "rate.png"));
  EXPECT_TRUE(shows(buttonAt(menu, kMore), "morebtn.png"));
  // Exactly one call: opening the menu starts the music and touches nothing else in the audio.
  ASSERT_EQ(backend.audio->calls.size(), 1u);
  EXPECT_EQ(backend.audio->calls[0].what, "music");
  EXPECT_EQ(backend.audio->calls[0].file, "res/sound/gameplay.wav");
  EXPECT_EQ(backend.audio->calls[0].value, 1);  // looping
}

TEST_F(MainPageTest, TheSoundButtonSwitchesEverythingOffAndBackOn) {
  MainPage* menu = openMenu();
  eng::Button* sound = buttonAt(menu, kSound);
  // Drops the music call made by opening the menu, so only the tap's own calls are compared.
  backend.audio->calls.clear();
  tap(kSound);
  EXPECT_FALSE(MainPage::soundVolume);
  EXPECT_TRUE(shows(sound, "mute.png"));
  std::vector<std::string> off;
  for (const auto& call : backend.audio->calls) off.push_back(call.what);
  // Comparing whole vectors checks order and number as well: effects pause first, then music, then
  // the volume is set.
  EXPECT_EQ(off, (std::vector<std::string>{"pauseEffects", "pauseMusic", "volume"}));
  EXPECT_EQ(backend.audio->calls.back().value, 0);

  backend.audio->calls.clear();
  tap(kSound);
  EXPECT_TRUE(MainPage::soundVolume);
  EXPECT_TRUE(shows(sound, "volume.png"));
  std::vector<std::string> on;
  for (const auto& call : backend.audio->calls) on.push_back(call.what);
  EXPECT_EQ(on, (std::vector<std::string>{"resumeEffects", "resumeMusic", "volume"}));
  EXPECT_EQ(backend.audio->calls.back().value, 10);
  EXPECT_EQ(backend.audio->count("music"), 0);  // resumed where it was, not restarted
}

TEST_F(MainPageTest, ComingBackWithSoundOffKeepsTheMusicOff) {
  // Set before the menu is created, since the menu picks its icon and decides on music while
  // opening.
  MainPage::soundVolume = false;
  MainPage* menu = openMenu();
  EXPECT_TRUE(shows(buttonAt(menu, kSound), "mute.png"));
  EXPECT_EQ(backend.audio->count("music"), 0);
}

TEST_F(MainPageTest, TheHostButtonsCallTheirHostPageAndNothingElse) {
  std::vector<std::string> called;
  installHostPages(&called);
  MainPage* menu = openMenu();
  const std::pair<eng::Vec2, const char*> cases[] = {
      {kRate, "rateMe"}, {kPrivacy, "privacyPolicy"}, {kMore, "str"}};
  for (const auto& [at, method] : cases) {
    // Emptied before each tap, so equality with a single name proves one call and no others.
    called.clear();
    tap(at);
    EXPECT_EQ(called, std::vector<std::string>{method});
  }
  called.clear();
  eng::headless::input::touchDown(kRate);
  // Released 180 units above the press at y 120, which must cancel the tap.
  eng::headless::input::touchUp({kRate.x, 300});  // let go off the button
  EXPECT_TRUE(called.empty());

  // The buttons are already drawn, but their methods are now gone: taps must leave the menu
  // running and hold no class reference.
  host::installTable({});
  for (const auto& [at, method] : cases) tap(at);
  stepFrames(2);
  EXPECT_EQ(eng::director().runningScene()->children().front(), menu);
  EXPECT_EQ(host::heldClassReferences(), 0);
}

TEST_F(MainPageTest, RateAndMoreShowOnlyWhenTheHostHasTheirPages) {
  // A browser build given no addresses: privacy and sound stay, rate and more are not drawn.
  host::HostTable table;
  table[host::kActivityClass]["privacyPolicy"] = {"()V", [] { return false; }};
  host::installTable(table);
  MainPage* menu = openMenu();
  EXPECT_EQ(buttonAt(menu, kRate), nullptr);
  EXPECT_EQ(buttonAt(menu, kMore), nullptr);
  EXPECT_NE(buttonAt(menu, kPrivacy), nullptr);
  EXPECT_NE(buttonAt(menu, kSound), nullptr);
  EXPECT_EQ(host::heldClassReferences(), 0);
}

TEST_F(MainPageTest, PlayPulsesAndOpensTheIslandMap) {
  MainPage* menu = openMenu();
  eng::Node* play = nullptr;
  // The play button is found through its type, as the first item of the Menu node, because it is
  // not an eng::Button child like the others.
  for (eng::Node* child : menu->children())
    if (dynamic_cast<eng::Menu*>(child)) play = child->children().front();
  ASSERT_NE(play, nullptr);
  EXPECT_NEAR(play->position().x, 240, 0.5);
  EXPECT_NEAR(play->position().y, 320, 0.5);
  // The pulse takes 1.5 s down to 0.6 and 1.5 s back to 0.95, so the three samples fall at its
  // turning points: 1.5, 3 and 4.5 s.
  advance(1.5);
  EXPECT_NEAR(play->scale(), 0.6f, 1e-3);
  advance(1.5);
  EXPECT_NEAR(play->scale(), 0.95f, 1e-3);
  advance(1.5);
  EXPECT_NEAR(play->scale(), 0.6f, 1e-3);  // and again, for ever

  tap(kPlay);
  advance(0.3);  // the 0.2 s fade
  EXPECT_NE(dynamic_cast<IslandPageView*>(eng::director().runningScene()->children().front()), nullptr);
}

TEST_F(MainPageTest, OnlyTheBackKeyQuitsTheApp) {
  openMenu();
  // Enter goes first: after Back the end would already be requested, and a wrong reaction to Enter
  // could not be seen.
  eng::headless::input::keyRelease(eng::KeyCode::Enter);
  EXPECT_FALSE(eng::director().endRequested());
  eng::headless::input::keyRelease(eng::KeyCode::Back);
  EXPECT_TRUE(eng::director().endRequested());
}

}  // namespace
