/*
 * Builds the map as a page view with one button per island, and leads from there to the level grid
 * or back to the menu. The constructor loads the saved progress before init works out the last
 * open island from unlockLevelNumber. That index then decides which page shows first, which
 * islands lie under a cloud and which taps openIsland accepts. A change of the visible size throws
 * all children away and builds them again on the page being viewed.
 */
#include "IslandPageView.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "CandyChain.h"
#include "CornerButton.h"
#include "GameConstants.h"
#include "KeyboardFocus.h"
#include "LevelPageView.h"
#include "MainPage.h"
#include "SavedProgress.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/PageView.h"

int IslandPageView::unlockLevelNumber = 1;
int IslandPageView::isLandOpenValue = 0;
int IslandPageView::levelNumberOpenValue = 0;

namespace {
constexpr int kIslands = 4;
constexpr eng::Color3 kGreen{0, 255, 0};
}  // namespace

IslandPageView::IslandPageView() { SavedProgress::load(); }

IslandPageView::~IslandPageView() { eng::director().removeUnusedTextures(); }

eng::Scene* IslandPageView::createScene() { return eng::sceneHolding(create()); }

IslandPageView* IslandPageView::create() { return eng::createAutoreleased<IslandPageView>(); }

void IslandPageView::stringtoarrayforstars(const std::string& text) {
  SavedProgress::readList(text, CandyChain::no_of_stars, SavedProgress::kListedLevels, 3,
                          SavedProgress::kStarsKey);
}

void IslandPageView::stringtoarrayforscores(const std::string& text) {
  SavedProgress::readList(text, CandyChain::bestScores, SavedProgress::kListedLevels, INT_MAX,
                          SavedProgress::kScoresKey);
}

bool IslandPageView::init() {
  if (!eng::Layer::init()) return false;
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); };
  eng::director().eventDispatcher().addListener(keys, this);

  // Levels count from 1, so an exact multiple still belongs to the island before: with 48 levels
  // to an island, level 48 gives 1 and is lowered to 0, while level 49 gives 1 and stays.
  isLandOpenValue = unlockLevelNumber / kLevelsPerIsland;
  if (unlockLevelNumber % kLevelsPerIsland == 0) --isLandOpenValue;
  buildPages(isLandOpenValue);
  return true;
}

void IslandPageView::onVisibleSizeChanged() {
  buildPages(pages_ ? pages_->currentPageIndex() : isLandOpenValue);
}

void IslandPageView::buildPages(int shown) {
  // This also removes the old page view, so `pages_` must not be used again until it is set below.
  // The caller has read the current page index by then.
  removeAllChildren();
  // The pages cover the visible area; what is on them is placed from its corner.
  eng::Director& d = eng::director();
  eng::Size window = d.visibleSize();
  eng::Vec2 centre{window.width / 2, window.height / 2};
  eng::PageView* pages = eng::PageView::create(window);
  pages->setPosition(d.visibleOrigin());
  pages_ = pages;
  pages->setTouchEnabled(true);
  pages->setBackGroundImage("res/loading_page.png");
  pages->setIndicatorEnabled(true);
  pages->setIndicatorSelectedIndexColor(kGreen);
  // Enter opens the island the map opens on, the last one that can be opened.
  KeyboardFocus* focus = KeyboardFocus::create();
  focus->followPages(pages);
  for (int i = 0; i < kIslands; ++i) {
    eng::Node* page = eng::Node::create();
    page->setContentSize(window);
    char picture[32];
    std::snprintf(picture, sizeof picture, "world%d.png", i + 1);
    // A missing picture leaves the page empty but still added, so page numbers keep matching
    // island numbers.
    if (eng::Button* island = eng::Button::create(picture, picture, eng::TextureType::Frame)) {
      island->setSwallowTouches(true);
      island->setAnchorPoint({0.5f, 0.5f});
      island->setScale(1.2f);
      island->setPosition(centre);
      island->addClickEventListener([this, i](eng::RefCounted*) { openIsland(i); });
      page->addChild(island);
      // Past the last island the map shows the last page.
      focus->add(island, i == std::min(isLandOpenValue, kIslands - 1));
    }
    if (i > isLandOpenValue) {
      if (eng::Sprite* cloud = eng::Sprite::createWithFrameName("island_cloud1.png")) {
        cloud->setScale(1.2f);
        cloud->setPosition(centre);
        page->addChild(cloud);
      }
    }
    pages->addPage(page);
    // Repeated after each page, because page `shown` exists only once the loop has reached it.
    pages->setCurrentPageIndex(shown);
  }
  addChild(pages);
  eng::Button* back = CornerButton::add(this, CornerButton::kBackPicture, 1, [this] { backToMenu(); });
  addChild(focus);
  focus->add(back);
}

// The button under a cloud still has its click listener, so closed islands are turned away here.
// The level offset is set before the grid is created: index 2 gives 96, for levels 97 to 144. If
// no scene comes back, the map stays.
void IslandPageView::openIsland(int index) {
  if (index > isLandOpenValue) return;
  levelNumberOpenValue = index * kLevelsPerIsland;
  if (eng::Scene* grid = LevelPageView::createScene()) eng::director().replaceScene(grid, 0.2f);
}

void IslandPageView::onKeyReleased(eng::KeyCode code, eng::Event* event) {
  if (code != eng::KeyCode::Back) return;
  // Keeps the same key release from reaching further listeners once the map has taken it.
  event->stopPropagation();
  backToMenu();
}

void IslandPageView::backToMenu() {
  if (eng::Scene* menu = MainPage::createScene()) eng::director().replaceScene(menu, 1.0f);
}
