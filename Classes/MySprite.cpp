#include "MySprite.h"

#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Utility.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Log.h"

MySprite* MySprite::createWithFrameCache(const std::string& frameName) {
  auto* sprite = new MySprite();
  if (!sprite->initWithFrameName(frameName)) {
    eng::log("MySprite: no frame %s", frameName.c_str());
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  sprite->addEvents();
  return sprite;
}

MySprite::~MySprite() {
  // The selection points into this sprite; a swap must not read it once the sprite is gone.
  if (GameScene::touchedRow == &row || GameScene::touchedColumn == &column) {
    GameScene::touchedRow = nullptr;
    GameScene::touchedColumn = nullptr;
  }
}

void MySprite::initOptions(int tag, int rowIndex, int col) {
  setPosition(Utility::get_X_and_Y(rowIndex, col));
  row = rowIndex;
  column = col;
  setTag(tag);
}

void MySprite::addEvents() {
  auto* listener = eng::TouchListener::create();
  listener->setSwallowTouches(false);
  // A touch asks only the pieces under it, unless the level is out of moves (see below).
  listener->answerOnlyInsideNode([] { return LevelReadFromJson::moves == 0; });
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
    // Out of moves: the board keeps every touch to itself and nothing gets selected.
    if (LevelReadFromJson::moves == 0) return true;
    eng::Vec2 at = parent() ? parent()->convertToNodeSpace(touch->location()) : touch->location();
    if (!boundingBox().contains(at)) return false;
    if (!GameScene::touchedRow && !GameScene::touchedColumn) {
      GameScene::touchedColumn = &column;
      GameScene::touchedRow = &row;
      setBlendFunc(eng::BlendFunc::additive());
    }
    return true;
  };
  listener->onTouchMoved = [this](eng::Touch*, eng::Event*) { setBlendFunc(eng::BlendFunc::normal()); };
  listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { setBlendFunc(eng::BlendFunc::normal()); };
  eng::director().eventDispatcher().addListener(listener, this);
}
