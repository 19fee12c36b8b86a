#include "Controller.h"

#include <cstdio>
#include <vector>

#include "BoardSelection.h"
#include "CornerButton.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "PausePanel.h"
#include "ScreenFit.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {
// Over the head-up display and the level-start panel; the pause panel over everything.
constexpr int kPauseButtonZ = 5;
constexpr int kPausePanelZ = 50;
}  // namespace

int Controller::levelNo = 1;
Controller* Controller::levelOwner_ = nullptr;

eng::Scene* Controller::createScene() { return eng::sceneHolding(create()); }

Controller* Controller::create() { return eng::createAutoreleased<Controller>(); }

Controller::Controller() {
  eng::log("Conatrolller consta");
  gameScene = nullptr;
  char name[64];
  std::snprintf(name, sizeof name, "%s%d.json", levelPrefix, levelNo);
  int previousLevel = GameScene::currentLevelNumber;
  int previousGap = LevelReadFromJson::drawing_Gap;
  GameScene::currentLevelNumber = levelNo;
  // A screen still showing is being left; it resets the gap only when it goes, after this
  // reading, so a file without "gap" must not take that screen's shift.
  if (levelOwner_) LevelReadFromJson::drawing_Gap = 0;
  levelRead_ = LevelReadFromJson::read_Json(name);
  if (levelRead_) {
    levelOwner_ = this;
  } else {
    // The statics still describe the level before; so must the level number and gap.
    GameScene::currentLevelNumber = previousLevel;
    LevelReadFromJson::drawing_Gap = previousGap;
  }
  GameScene::moved = false;
}

bool Controller::init() {
  if (!levelRead_) {
    eng::log("Level %d cannot be played: its file is missing or rejected", levelNo);
    return false;
  }
  if (!eng::Layer::init()) return false;
  auto* touches = eng::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](eng::Touch* t, eng::Event* e) {
    onTouchMoved(t, e);
    // A drag swaps its own candy and takes the place of any candy picked up before.
    if (selection && GameScene::moved) selection->drop();
  };
  touches->onTouchEnded = [this](eng::Touch* t, eng::Event* e) {
    // Before the swap gesture forgets the touch: a tap picks up, puts down or swaps.
    if (selection) selection->touchEnded({startX, startY}, GameScene::moved);
    onTouchEnded(t, e);
  };
  // A touch lost to the system must not leave its selection behind for the next one.
  touches->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); };
  eng::director().eventDispatcher().addListener(touches, this);
  eng::director().eventDispatcher().addListener(keys, this);
  eng::log("end of init");
  return true;
}

void Controller::onEnterTransitionDidFinish() {
  eng::Layer::onEnterTransitionDidFinish();
  if (gameScene) return;
  eng::director().removeUnusedTextures();
  char picture[64];
  std::snprintf(picture, sizeof picture, "%s%d.jpg", backgroundPrefix, eng::Random::uniformInt(12, 12));
  if (eng::Sprite* background = eng::Sprite::createWithFile(picture)) {
    ScreenFit::cover(background);
    addChild(background, 1, ScreenFit::kBackgroundName);
  }
  gameScene = new GameScene(this);
  // Over the pieces and their effects, under the head-up display.
  selection = BoardSelection::create(gameScene);
  if (selection) addChild(selection, 2);
  pauseButton_ = CornerButton::add(this, CornerButton::kPausePicture, kPauseButtonZ, [this] { pauseGame(); });
  eng::log("Game ...........");
  beginGame();
}

void Controller::beginGame() { gameScene->scene_draw(); }

void Controller::pauseGame() {
  if (pausePanel_ || !gameScene) return;
  setScreenPaused(true);
  pausePanel_ = PausePanel::create([this] { resumeGame(); }, [this] { backToGrid(); });
  if (pausePanel_) addChild(pausePanel_, kPausePanelZ);
}

void Controller::resumeGame() {
  if (!pausePanel_) return;
  pausePanel_->removeFromParent();
  pausePanel_ = nullptr;
  setScreenPaused(false);
}

void Controller::setScreenPaused(bool paused) {
  eng::Director& d = eng::director();
  std::vector<eng::Node*> pending(children().begin(), children().end());
  while (!pending.empty()) {
    eng::Node* node = pending.back();
    pending.pop_back();
    if (node == pausePanel_) continue;
    if (paused) {
      d.actionManager().pauseTarget(node);
      d.scheduler().pauseTarget(node);
    } else {
      d.actionManager().resumeTarget(node);
      d.scheduler().resumeTarget(node);
    }
    pending.insert(pending.end(), node->children().begin(), node->children().end());
  }
}

void Controller::onVisibleSizeChanged() {
  // The board and the panels keep their places on the design area; the head-up display follows
  // the top edge and the full-screen pictures grow or shrink with the screen.
  ScreenFit::cover(childByName(ScreenFit::kBackgroundName));
  CornerButton::place(pauseButton_);
  if (pausePanel_) pausePanel_->onVisibleSizeChanged();
  if (!gameScene) return;
  gameScene->gamePlayPanels->relayout();
  if (eng::Node* mask = GameScene::gamePlayLayer->childByName(ScreenFit::kBoardMaskName))
    ScreenFit::cover(mask->childByName(ScreenFit::kMaskPictureName));
  ScreenFit::cover(gameScene->tutorialOverlay);
  for (eng::Node* shown : gameScene->gamePlayPanels->panelLayer->children())
    if (shown->name() == ScreenFit::kShadeName) ScreenFit::cover(shown);
}

Controller::~Controller() {
  // The board first: its destructor still needs the play layer among our children.
  if (gameScene) gameScene->release();
  removeAllChildren();
  if (levelOwner_ == this) {
    LevelReadFromJson::drawing_Gap = 0;
    levelOwner_ = nullptr;
  }
}
