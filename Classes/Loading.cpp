/*
 * Counts a bar from 0 to 100 while sheets and animation files are loaded, then replaces the screen
 * with the next scene. init places the pictures and sets up two callbacks: a one-shot that calls
 * loadAssets and the per-frame update. They meet in progress and assetsLoaded, and update leaves
 * once the count is full and the flag is set. Nodes placed through placeAt are remembered so that
 * a resize can place them again.
 */
#include "Loading.h"

#include "MainPage.h"
#include "ScreenFit.h"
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

// A missing picture is logged by the texture cache (null here); the screen goes on without it.
eng::Sprite* addPicture(eng::Node* layer, const char* file, float scale) {
  eng::Sprite* sprite = eng::Sprite::createWithFile(file);
  if (!sprite) return nullptr;
  sprite->setScale(scale);
  layer->addChild(sprite);
  return sprite;
}

void putOnMiddleLine(eng::Node* node, float fy) {
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  node->setPosition(o.x + s.width / 2, o.y + fy * s.height);
}

}  // namespace

eng::Scene* Loading::createScene() { return createScene(nullptr); }

eng::Scene* Loading::createScene(eng::Scene* next) {
  Loading* layer = create();
  // The layer keeps a counted reference, since the scene is not handed to the director until
  // update has finished the bar.
  if (layer) layer->next_ = next;
  return eng::sceneHolding(layer);
}

Loading* Loading::create() { return eng::createAutoreleased<Loading>(); }

bool Loading::init() {
  if (!eng::Layer::init()) return false;
  progress = 0;
  assetsLoaded = false;
  if (eng::Sprite* background = addPicture(this, "res/loading_page.png", 1)) {
    ScreenFit::cover(background);
    background->setName(ScreenFit::kBackgroundName);
  }
  if (eng::Sprite* icon = addPicture(this, "res/loading_page_icon.png", 0.75f)) placeAt(icon, 0.6f);
  if (eng::Sprite* bar = addPicture(this, "res/loading_page_bar.png", 0.75f)) placeAt(bar, 0.35f);
  loadingBar = eng::LoadingBar::create("loading_page_barfill.png", 0);
  if (loadingBar) {
    placeAt(loadingBar, 0.35f);
    loadingBar->setDirection(eng::LoadingBar::Direction::FromLeft);
    loadingBar->setScale(0.75f);
    addChild(loadingBar);  // after the frame, so it is drawn over it
  }
  // The short delay keeps the loading out of init, so the screen is built and returned before the
  // files are read.
  scheduleOnce([this](float) { loadAssets(); }, 0.02f, "Loading");
  scheduleUpdate();
  return true;
}

void Loading::placeAt(eng::Node* node, float fy) {
  placed_.push_back({node, fy});
  putOnMiddleLine(node, fy);
}

void Loading::onVisibleSizeChanged() {
  ScreenFit::cover(childByName(ScreenFit::kBackgroundName));
  for (const Placed& p : placed_) putOnMiddleLine(p.node.get(), p.fy);
}

void Loading::loadAssets() {
  eng::Director& d = eng::director();
  for (const char* sheet : kSheets) d.spriteFrameCache().addSheet(sheet);
  for (const char* file : kAnimations) d.animationCache().addFile(file);
  assetsLoaded = true;
}

void Loading::update(float) {
  // The bar counts updates, not files: at 60 updates a second it needs about 1.7 seconds, however
  // quickly the files load.
  if (progress != 100) ++progress;
  if (loadingBar) loadingBar->setPercent(float(progress));
  if (progress != 100 || !assetsLoaded || leaving_) return;
  eng::Scene* next = next_ ? next_.get() : MainPage::createScene();
  if (!next) return;
  // Updates may still arrive during the 0.2 second change, and the flag stops them from replacing
  // the scene again. It is set after the null test, so a scene that could not be built is tried
  // again on the next update.
  leaving_ = true;
  eng::director().replaceScene(next, 0.2f);
}
