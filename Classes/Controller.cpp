#include "Controller.h"

#include <cstdio>

#include "BoardSelection.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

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
    eng::Vec2 o = eng::director().visibleOrigin();
    eng::Size s = eng::director().visibleSize();
    background->setPosition(o.x + s.width / 2, o.y + s.height / 2);
    addChild(background, 1);
  }
  gameScene = new GameScene(this);
  // Over the pieces and their effects, under the head-up display.
  selection = BoardSelection::create(gameScene);
  if (selection) addChild(selection, 2);
  eng::log("Game ...........");
  beginGame();
}

void Controller::beginGame() { gameScene->scene_draw(); }

Controller::~Controller() {
  // The board first: its destructor still needs the play layer among our children.
  if (gameScene) gameScene->release();
  removeAllChildren();
  if (levelOwner_ == this) {
    LevelReadFromJson::drawing_Gap = 0;
    levelOwner_ = nullptr;
  }
}
