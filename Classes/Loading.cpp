#include "Loading.h"

#include "MainPage.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

const char* const kSheets[] = {
    "res/assests/gameplayimages.plist", "res/assests/levelpageElements.plist",
    "res/assests/match.plist",          "res/assests/panelplist.plist",
    "res/assests/panels.plist",         "res/assests/panelsnew.plist",
    "res/assests/worlds.plist",
};
const char* const kAnimations[] = {"res/assests/myanimatio.plist", "res/assests/levelpageanimation.plist"};

// A missing picture is logged by the texture cache; the screen goes on without it.
void addPicture(eng::Node* layer, const char* file, eng::Vec2 at, float scale) {
  eng::Sprite* sprite = eng::Sprite::createWithFile(file);
  if (!sprite) return;
  sprite->setPosition(at);
  sprite->setScale(scale);
  layer->addChild(sprite);
}

}  // namespace

eng::Scene* Loading::createScene() { return createScene(nullptr); }

eng::Scene* Loading::createScene(eng::Scene* next) {
  Loading* layer = create();
  if (layer) layer->next_ = next;
  return eng::sceneHolding(layer);
}

Loading* Loading::create() { return eng::createAutoreleased<Loading>(); }

bool Loading::init() {
  if (!eng::Layer::init()) return false;
  progress = 0;
  assetsLoaded = false;
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  float x = o.x + s.width / 2;
  addPicture(this, "res/loading_page.png", {x, o.y + s.height / 2}, 1);
  addPicture(this, "res/loading_page_icon.png", {x, o.y + 0.6f * s.height}, 0.75f);
  addPicture(this, "res/loading_page_bar.png", {x, o.y + 0.35f * s.height}, 0.75f);
  loadingBar = eng::LoadingBar::create("loading_page_barfill.png", 0);
  if (loadingBar) {
    loadingBar->setPosition(x, o.y + 0.35f * s.height);
    loadingBar->setDirection(eng::LoadingBar::Direction::FromLeft);
    loadingBar->setScale(0.75f);
    addChild(loadingBar);  // after the frame, so it is drawn over it
  }
  scheduleOnce([this](float) { loadAssets(); }, 0.02f, "Loading");
  scheduleUpdate();
  return true;
}

void Loading::loadAssets() {
  eng::Director& d = eng::director();
  for (const char* sheet : kSheets) d.spriteFrameCache().addSheet(sheet);
  for (const char* file : kAnimations) d.animationCache().addFile(file);
  assetsLoaded = true;
}

void Loading::update(float) {
  if (progress != 100) ++progress;
  if (loadingBar) loadingBar->setPercent(float(progress));
  if (progress != 100 || !assetsLoaded || leaving_) return;
  eng::Scene* next = next_ ? next_.get() : MainPage::createScene();
  if (!next) return;
  leaving_ = true;
  eng::director().replaceScene(next, 0.2f);
}
