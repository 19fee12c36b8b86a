// Result panels, opened by the end of a level: the win panel records and saves the result, the
// fail panel only forgets the stars of a level not yet beaten. Both fly in on the head-up display
// and leave the game screen through their buttons.
#include <cstdio>
#include <functional>
#include <memory>

#include "CandyChain.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "IslandPageView.h"
#include "KeyboardFocus.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "SavedProgress.h"
#include "ScreenFit.h"
#include "engine/AudioEngine.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

namespace {

// Ends a level with a win or fail panel built on a layer that starts below the screen and is a
// child of the head-up display. Each panel method first claims the right to open, then starts the
// fly-in and fills the layer in the same call. Input is refreshed only when the fly-in has ended.
// A button press flies the layer out and then replaces the scene, and a flag shared by both
// buttons lets just one press through.
constexpr int kResultLayerZ = 41;
constexpr int kPanelZ = 3;
constexpr int kPanelContentZ = 4;
constexpr int kWhoopsZ = 2000;

// Index of the level in the progress arrays; -1 (logged) for a number outside them.
int progressIndex(int level) {
  // Levels count from 1 and the arrays from 0, so level 1 gives index 0. Callers must test for a
  // negative result before indexing.
  if (level >= 1 && level <= kLevelCount) return level - 1;
  eng::log("result panel: level %d has no saved progress", level);
  return -1;
}

// Starts below the screen; the fly-in brings it to (0, 0).
eng::Layer* addResultLayer(eng::Layer* hud) {
  eng::Layer* result = eng::Layer::create();
  eng::Vec2 origin = eng::director().visibleOrigin();
  // With an origin of 0 and a visible height of 1000 the layer starts at y -1200, so content
  // placed at the visible centre is out of sight until it moves.
  result->setPosition(0, -(origin.y + eng::director().visibleSize().height * 1.2f));
  hud->addChild(result, kResultLayerZ);
  return result;
}

// The spawn lasts as long as its longer part, 0.8 s, and the last scaling adds 0.4 s, so the
// flight takes 1.2 s. The layer comes to rest at scale 0.7, which multiplies the scale of its
// children: the win panel's 1.5 ends up as 1.05 on screen.
eng::FiniteAction* flyIn() {
  return eng::EaseBackInOut::create(eng::Sequence::create(
      {eng::Spawn::create({eng::MoveTo::create(0.8, {0, 0}), eng::ScaleTo::create(0.4, 0.2f, 1.5f)}),
       eng::ScaleTo::create(0.4, 0.7f)}));
}

// Takes 0.5 + 0.8 + 0.4 = 1.7 s. Delays that must outlast the flight, such as the removal of the
// head-up display, depend on this sum.
eng::FiniteAction* flyOut() {
  const float down = -eng::director().visibleSize().height * 1.5f;
  return eng::EaseBackInOut::create(eng::Sequence::create(
      {eng::DelayTime::create(0.5),
       eng::Spawn::create({eng::MoveTo::create(0.8, {0, down}), eng::ScaleTo::create(0.4, 0.1f, 1.8f)}),
       eng::ScaleTo::create(0.4, 0.0f)}));
}

eng::CallFunc* backdrop(eng::Layer* hud, int z) {
  return eng::CallFunc::create([hud, z] {
    eng::Sprite* black = eng::Sprite::createWithFile("black.png");
    if (!black) return;
    ScreenFit::cover(black);
    hud->addChild(black, z, ScreenFit::kShadeName);
  });
}

eng::Sprite* addPanel(eng::Layer* result, float scale) {
  eng::Sprite* panel = eng::Sprite::createWithFrameName("win_panel.png");
  if (!panel) {
    eng::log("result panel: no win_panel.png; the panel stays empty");
    return nullptr;
  }
  panel->setPosition(eng::director().visibleCentre());
  panel->setScale(scale);
  result->addChild(panel, kPanelZ, "targetwinpanel");
  return panel;
}

void addScoreLabel(eng::Sprite* panel, int score) {
  // The longest 32-bit value, -2147483648, needs 11 characters and the terminator, so 16 are
  // enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", score);
  eng::Label* label =
      eng::Label::createWithBMFont("res/assests/map_num2.fnt", text, eng::Label::Alignment::Left);
  if (!label) return;
  eng::Size size = panel->contentSize();
  label->setScale(0.85f);
  label->setPosition(size.width * 0.5f, size.height * 0.3f);
  panel->addChild(label, kPanelContentZ);
}

// A win whose progress did not reach the disk says so, between the score's title and its number,
// rather than pass for saved.
void addUnsavedNotice(eng::Layer* result, eng::Sprite* panel) {
  // The offset below is 0.115 of the panel's scaled height, down from its centre. That is 0.385 of
  // the way up the panel, between the score title at 0.47 and the number at 0.3. A panel 400 high
  // at scale 1.5 gives 69 units.
  eng::Label* notice = eng::Label::createWithTTF("Progress could not be saved", "fonts/Marker Felt.ttf", 22);
  if (!notice) return;
  notice->setColor({176, 24, 64});
  // On the layer, not the scaled panel, so that the text is drawn at its own size.
  notice->setPosition(panel->position().x,
                      panel->position().y - panel->contentSize().height * panel->scale() * 0.115f);
  result->addChild(notice, kPanelContentZ, "unsavednotice");
}

// The screen a button leaves for; when it cannot be made, the level grid, then the main menu,
// so that the player is never left on a board whose panel has flown away. The level's shift is
// undone first: the grid places its buttons by the board's cell mapping.
void leaveFor(const std::function<eng::Scene*()>& destination) {
  // Kept because the board may have to stay: if no screen can be made, its cells need their shift
  // back.
  const int gap = LevelReadFromJson::drawing_Gap;
  LevelReadFromJson::drawing_Gap = 0;
  eng::Scene* scene = destination();
  if (!scene) {
    eng::log("result panel: the screen to go to could not be made; the level grid instead");
    scene = LevelPageView::createScene();
  }
  if (!scene) scene = MainPage::createScene();
  if (!scene) {
    eng::log("result panel: no screen to go to; the game screen stays");
    LevelReadFromJson::drawing_Gap = gap;
    return;
  }
  eng::director().replaceScene(scene);
}

// x and y are fractions of the panel's unscaled content size. The destination is a function so
// that the next screen is built only after the panel has flown out, not when the button is made.
struct ButtonPlan {
  const char* frame;
  float x, y;
  std::function<eng::Scene*()> destination;
  bool asksForAd;
};

// One press leaves: both buttons share `leaving`, so a second press (of either) is ignored.
eng::Button* addButton(GameScene* board, eng::Sprite* panel, eng::Layer* result, bool swallow, bool removeHud,
                       const ButtonPlan& plan, const std::shared_ptr<bool>& leaving) {
  eng::Button* button = eng::Button::create(plan.frame, "", eng::TextureType::Frame);
  if (!button) return nullptr;
  eng::Size size = panel->contentSize();
  button->setSwallowTouches(swallow);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(size.width * plan.x, size.height * plan.y);
  panel->addChild(button, kPanelContentZ);
  eng::Layer* hud = board->gamePlayPanels->panelLayer.get();
  // The plan is a temporary of the caller and the flag's pointer a local of the panel method, so
  // the listener holds copies of both; they must outlive the call that built the panel.
  button->addClickEventListener([board, result, hud, plan, leaving, removeHud](eng::RefCounted*) {
    if (*leaving) return;
    *leaving = true;
    std::function<eng::Scene*()> destination = plan.destination;
    // The ad request comes after leaveFor in the sequence. Without one, a delay of zero fills the
    // slot, so both kinds of button run the same steps.
    eng::FiniteAction* second = plan.asksForAd ? static_cast<eng::FiniteAction*>(eng::CallFunc::create(
                                                     [board] { board->callInterstitialAdd(nullptr); }))
                                               : eng::DelayTime::create(0);
    result->runAction(
        eng::Sequence::create({flyOut(), eng::CallFunc::create([destination] { leaveFor(destination); }),
                               second, eng::RemoveSelf::create()}));
    // The result layer is a child of this display, so removing the display before the 1.7 s flight
    // ends would take the layer along before leaveFor had its turn. The 1.8 s leave a margin of
    // 0.1 s; a longer flyOut needs a longer delay here.
    if (removeHud)
      hud->runAction(eng::Sequence::create({eng::DelayTime::create(1.8), eng::RemoveSelf::create()}));
    if (MainPage::soundVolume) eng::director().audio().resumeBackgroundMusic();
  });
  return button;
}

// Enter presses the panel's way on (next or retry); the arrows reach home as well.
void addKeyboardFocus(eng::Layer* result, eng::Button* home, eng::Button* onwards) {
  KeyboardFocus* focus = KeyboardFocus::create();
  focus->add(home);
  focus->add(onwards, true);
  result->addChild(focus);
}

// Called after the fly-out, so currentLevelNumber must still hold the level just won. If an island
// had 10 levels, level 10 would lead to the islands and level 11 to the level grid.
eng::Scene* afterNext() {
  if (GameScene::currentLevelNumber % kLevelsPerIsland == 0) return IslandPageView::createScene();
  return LevelPageView::createScene();
}

}  // namespace

void GameScene::ResultPanel() {
  if (!claimResultPanel()) return;
  if (MainPage::soundVolume) eng::director().audio().pauseBackgroundMusic();
  eng::Layer* hud = gamePlayPanels->panelLayer.get();
  eng::Layer* result = addResultLayer(hud);
  result->runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.0), eng::CallFunc::create([] { playGameEffect("res/sound/level_won.wav"); }),
       backdrop(hud, 3), flyIn(), eng::DelayTime::create(0.5), eng::CallFunc::create([this] {
         winPanelReady = true;
         resultPanelReady_ = true;
         refreshInput();
       })}));

  bool saved = true;
  if (LevelReadFromJson::isReplaced(currentLevelNumber)) {
    // Another file's win says nothing of the shipped level: its progress stays as it was.
    eng::log("progress: level %d was played from a file of its own; nothing is saved", currentLevelNumber);
  } else {
    if (currentLevelNumber == IslandPageView::unlockLevelNumber) IslandPageView::unlockLevelNumber += 1;
    if (int index = progressIndex(currentLevelNumber); index >= 0 && score > CandyChain::bestScores[index])
      CandyChain::bestScores[index] = score;
    saved = SavedProgress::saveAfterWin(currentLevelNumber);
  }

  eng::Sprite* panel = addPanel(result, 1.5f);
  if (!panel) return;
  if (!saved) addUnsavedNotice(result, panel);
  eng::Size size = panel->contentSize();
  if (eng::Sprite* icon = eng::Sprite::createWithFrameName("score.png")) {
    icon->setScale(1.0f);
    icon->setPosition(size.width * 0.5f, size.height * 0.47f);
    panel->addChild(icon, 2);
  }
  addScoreLabel(panel, score);
  drawStar(result, true);
  auto leaving = std::make_shared<bool>(false);
  eng::Button* home = addButton(this, panel, result, false, true,
                                {"target_home.png", 0.25f, 0.13f, MainPage::createScene, false}, leaving);
  eng::Button* next = addButton(this, panel, result, false, true,
                                {"target_next.png", 0.75f, 0.13f, afterNext, true}, leaving);
  addKeyboardFocus(result, home, next);
}

void GameScene::ResultFailPanel() {
  if (!claimResultPanel()) return;
  if (MainPage::soundVolume) eng::director().audio().pauseBackgroundMusic();
  // A level not yet beaten shows no stars; one read from a file forgets only its own.
  if (currentLevelNumber == IslandPageView::unlockLevelNumber) {
    if (LevelReadFromJson::isReplaced(currentLevelNumber))
      replacedLevelStars_ = 0;
    else if (int index = progressIndex(currentLevelNumber); index >= 0)
      CandyChain::no_of_stars[index] = 0;
  }

  eng::Layer* hud = gamePlayPanels->panelLayer.get();
  eng::Layer* result = addResultLayer(hud);
  result->runAction(eng::Sequence::create(
      {eng::CallFunc::create([hud] {
         eng::Sprite* whoops = eng::Sprite::createWithFrameName("whoops.png");
         if (!whoops) return;
         eng::Vec2 centre = eng::director().visibleCentre();
         whoops->setScale(1.5f);
         whoops->setPosition(centre.x, centre.y - 82.5f);
         hud->addChild(whoops, kWhoopsZ);
         whoops->runAction(
             eng::Sequence::create({eng::ScaleTo::create(1.3, 0.8f), eng::DelayTime::create(1.0),
                                    eng::ScaleTo::create(0.2, 0.0f), eng::RemoveSelf::create()}));
       }),
       eng::DelayTime::create(1.5), eng::CallFunc::create([] { playGameEffect("res/sound/lose.wav"); }),
       backdrop(hud, 4), flyIn(), eng::DelayTime::create(0.5), eng::CallFunc::create([this] {
         resultPanelReady_ = true;
         refreshInput();
       })}));

  eng::Sprite* panel = addPanel(result, 1.4f);
  if (eng::Sprite* banner = eng::Sprite::createWithFrameName("levelfail.png")) {
    banner->setPosition(eng::director().visibleCentre());
    banner->setScale(1.3f);
    result->addChild(banner, kPanelZ, "levelfail");
  }
  if (!panel) return;
  addScoreLabel(panel, score);
  drawStar(result, true);
  auto leaving = std::make_shared<bool>(false);
  eng::Button* home = addButton(this, panel, result, true, false,
                                {"target_home.png", 0.25f, 0.1f, MainPage::createScene, false}, leaving);
  eng::Button* retry =
      addButton(this, panel, result, true, false,
                {"target_retry.png", 0.75f, 0.1f, LevelPageView::createScene, true}, leaving);
  addKeyboardFocus(result, home, retry);
}
