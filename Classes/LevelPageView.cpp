/*
 * Shows the levels of one island as pages of buttons and starts the one that is chosen. Which
 * levels appear and which can be played comes from two statics of IslandPageView, read anew each
 * time the pages are built. A choice leaves through Controller::levelNo and a change of scene,
 * while the back button and the back key both lead to the island map. A change of the visible size
 * throws all children away and builds them again on the same page.
 */
#include "LevelPageView.h"

#include <algorithm>
#include <cstdio>

#include "CandyChain.h"
#include "Controller.h"
#include "CornerButton.h"
#include "GameConstants.h"
#include "IslandPageView.h"
#include "KeyboardFocus.h"
#include "Utility.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PageView.h"

namespace {
constexpr int kPages = 3;
// Has to equal the four by four buttons that the loops in buildPages lay on a page, since the page
// to show is worked out from it.
constexpr int kPerPage = 16;
constexpr eng::Color3 kGreen{0, 255, 0};
constexpr eng::Color3 kYellow{255, 255, 0};

int starsOf(int level) {
  // Level 1 has its stars at index 0; a number outside the table shows none.
  int index = level - 1;
  return index >= 0 && index < kLevelCount ? CandyChain::no_of_stars[index] : 0;
}
}  // namespace

LevelPageView::~LevelPageView() { eng::director().removeUnusedTextures(); }

eng::Scene* LevelPageView::createScene() { return eng::sceneHolding(create()); }

LevelPageView* LevelPageView::create() { return eng::createAutoreleased<LevelPageView>(); }

bool LevelPageView::init() {
  if (!eng::Layer::init()) return false;
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); };
  eng::director().eventDispatcher().addListener(keys, this);
  buildPages(-1);
  return true;
}

// The page index is read before buildPages removes the old page view, and -1 covers a call that
// comes before there is one.
void LevelPageView::onVisibleSizeChanged() { buildPages(pages_ ? pages_->currentPageIndex() : -1); }

void LevelPageView::buildPages(int shown) {
  // This drops the page view that pages_ points to, so pages_ must not be used until it is set
  // again below.
  removeAllChildren();
  // The pages cover the visible area; the buttons keep the board's places on the design area.
  eng::Director& d = eng::director();
  eng::Size visible = d.visibleSize();
  eng::Vec2 corner = d.visibleOrigin();
  eng::PageView* pages = eng::PageView::create(visible);
  pages->setPosition(corner);
  pages_ = pages;
  pages->setTouchEnabled(true);
  pages->setBackGroundImage("res/loading_page.png");
  pages->setIndicatorEnabled(true);
  pages->setIndicatorSelectedIndexColor(kGreen);

  // Enter starts the highest level that can be played on this island.
  KeyboardFocus* focus = KeyboardFocus::create();
  focus->followPages(pages);
  // The keyboard starts on the highest playable level but no further than this island. With 48
  // levels before it and 60 unlocked that is level 60; with 200 unlocked it is 96, the last
  // button.
  int lastOpen =
      std::min(IslandPageView::unlockLevelNumber, IslandPageView::levelNumberOpenValue + kPages * kPerPage);
  // `k` runs on from page to page, 1 to 48, and is not reset.
  int k = 1, opened = 0;
  for (int p = 0; p < kPages; ++p) {
    eng::Node* page = eng::Node::create();
    page->setContentSize(visible);
    for (int r = 0; r <= 6; r += 2) {
      for (int c = 0; c <= 6; c += 2, ++k) {
        int level = IslandPageView::levelNumberOpenValue + k;
        bool playable = level <= IslandPageView::unlockLevelNumber;
        char picture[32];
        if (playable) {
          std::snprintf(picture, sizeof picture, "levelpage_%d.png", starsOf(level));
          eng::log("%s ... ", picture);
        } else {
          std::snprintf(picture, sizeof picture, "lockbtn.png");
        }
        // The rows come out as 8, 6, 4 and 2. The page view sits at the visible corner, so the
        // corner is taken off to get a place within the page.
        eng::Vec2 cell = Utility::get_X_and_Y(8 - r, c) - corner;
        if (eng::Button* button = eng::Button::create(picture, "", eng::TextureType::Frame)) {
          button->setSwallowTouches(true);
          button->setAnchorPoint({0.5f, 0.5f});
          button->setPosition(cell + eng::Vec2{0.06f * visible.width, 0});
          // The level is captured by value, as the loop variable is gone by the time of a click.
          // Locked buttons get the listener too, and openLevel turns them away.
          button->addClickEventListener([this, level](eng::RefCounted*) { openLevel(level); });
          page->addChild(button);
          focus->add(button, level == lastOpen);
        }
        if (!playable) continue;
        ++opened;
        char number[16];
        std::snprintf(number, sizeof number, "%d", level);
        if (eng::Label* label = eng::Label::createWithTTF(number, "fonts/Marker Felt.ttf", 30)) {
          label->setColor(kYellow);
          label->setAnchorPoint({0.5f, 0.5f});
          label->setPosition(cell + eng::Vec2{0.06f * visible.width, -0.005f * visible.height});
          page->addChild(label, 2);
        }
      }
    }
    pages->addPage(page);
  }
  // A full page must not lead on to the next: 20 open levels give 20 / 16 = page 1, but 32 give 32
  // / 16 - 1, also page 1, where level 32 of the island stands.
  pages->setCurrentPageIndex(shown >= 0               ? shown
                             : opened % kPerPage != 0 ? opened / kPerPage
                                                      : opened / kPerPage - 1);
  addChild(pages);
  eng::Button* back = CornerButton::add(this, CornerButton::kBackPicture, 1, [this] { backToMap(); });
  addChild(focus);
  focus->add(back);
}

void LevelPageView::openLevel(int level) {
  eng::log("Level Number %d ", level);
  // The second limit matters when the unlocked number runs past the last level there is.
  if (level > IslandPageView::unlockLevelNumber || level > kLevelCount) return;
  Controller::levelNo = level;
  // When no scene can be made the grid simply stays; the same holds for backToMap.
  if (eng::Scene* game = Controller::createScene()) eng::director().replaceScene(game, 0.2f);
}

void LevelPageView::onKeyReleased(eng::KeyCode code, eng::Event* event) {
  // Other keys are left to travel on to other listeners.
  if (code != eng::KeyCode::Back) return;
  event->stopPropagation();
  backToMap();
}

void LevelPageView::backToMap() {
  if (eng::Scene* islands = IslandPageView::createScene()) eng::director().replaceScene(islands, 1.0f);
}
