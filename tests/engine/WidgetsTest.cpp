/*
 * Drives buttons and menu items with simulated touches in a headless scene and checks what they
 * report and show. Each test places widgets at known points, sends touches at or away from them,
 * and reads click counters, the current picture or the selected state. Touches take effect within
 * the input call, so most checks follow directly without stepping a frame.
 */
#include "engine/Button.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "tests/support/Harness.h"

namespace {

using eng::Vec2;
using testing_support::HeadlessTest;
namespace input = eng::headless::input;

class WidgetsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    scene = eng::Scene::create();
    eng::director().runWithScene(scene);
  }
  eng::Scene* scene = nullptr;
};

TEST_F(WidgetsTest, AButtonClicksOnlyWhenTheTouchBeginsAndEndsOnIt) {
  eng::Button* button = eng::Button::create("play_btn.png", "pr.png");
  ASSERT_NE(button, nullptr);
  button->setPosition(240, 400);
  scene->addChild(button);
  int clicks = 0;
  button->addClickEventListener([&](eng::RefCounted* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  });
  // Kept as the reference: the picture must differ from it while held and return to it after
  // release, even when the finger lifts elsewhere.
  eng::SpriteFrame* normal = button->spriteFrame();
  struct Case {
    Vec2 down, up;
    int clicks;
  };
  // Down and up on the button gives one click, even 10 units off centre; sliding off to y 700, or
  // starting there and ending on the button, gives none.
  const Case cases[] = {
      {{240, 400}, {250, 410}, 1}, {{240, 400}, {240, 700}, 0}, {{240, 700}, {240, 400}, 0}};
  for (const Case& c : cases) {
    clicks = 0;
    input::touchDown(c.down);
    EXPECT_EQ(button->spriteFrame() != normal, c.down.y == 400);  // the pressed picture while held
    input::touchUp(c.up);
    EXPECT_EQ(clicks, c.clicks) << c.down.y << " " << c.up.y;
    EXPECT_EQ(button->spriteFrame(), normal);
  }
}

TEST_F(WidgetsTest, ASwallowingButtonKeepsTheTouchFromWhatLiesBelow) {
  int below = 0;
  auto* under = eng::TouchListener::create();
  // Counts the touch and returns true to claim it; the comma operator does both in one expression.
  under->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++below, true; };
  eng::director().eventDispatcher().addListener(under, scene);
  eng::Button* button = eng::Button::create("pr.png");
  button->setPosition(100, 100);
  scene->addChild(button);
  tap({100, 100});
  EXPECT_EQ(below, 1);
  // Until now both received the tap. Swallowing holds back touches on the button itself, so the
  // later tap at (400, 700) still gets through and makes 2.
  button->setSwallowTouches(true);
  tap({100, 100});
  EXPECT_EQ(below, 1);
  tap({400, 700});
  EXPECT_EQ(below, 2);
}

TEST_F(WidgetsTest, HandlersMayRemoveTheirOwnWidget) {
  eng::Button* button = eng::Button::create("pr.png");
  button->setPosition(100, 100);
  button->addClickEventListener(
      [](eng::RefCounted* sender) { static_cast<eng::Node*>(sender)->removeFromParent(); });
  scene->addChild(button);
  eng::Menu* menu = eng::Menu::create();
  auto* item = eng::MenuItemImage::create("pr.png", "play_btn.png", [](eng::RefCounted* sender) {
    static_cast<eng::Node*>(sender)->removeFromParent();
  });
  item->setPosition(300, 600);
  menu->addChild(item);
  scene->addChild(menu);
  stepFrames(1);
  tap({100, 100});
  tap({300, 600});
  stepFrames(1);
  // Just the menu remains in the scene, and it is empty.
  EXPECT_EQ(scene->childCount(), 1u);
  EXPECT_EQ(menu->childCount(), 0u);
}

TEST_F(WidgetsTest, AMenuItemFollowsTheFingerAndFiresOnlyIfLetGoOnIt) {
  eng::Menu* menu = eng::Menu::create();
  int fired = 0;
  auto* item = eng::MenuItemImage::create("pr.png", "play_btn.png", [&](eng::RefCounted*) { ++fired; });
  // Touches at these same numbers hit the item, so the menu's origin has to coincide with the
  // scene's.
  item->setPosition(240, 400);
  menu->addChild(item);
  scene->addChild(menu);
  input::touchDown({240, 400});
  EXPECT_TRUE(item->isSelected());
  input::touchMove({240, 750});
  EXPECT_FALSE(item->isSelected());
  input::touchUp({240, 750});
  EXPECT_EQ(fired, 0);
  // This second gesture leaves the item and comes back before release, so selection must follow
  // each move rather than end at the first exit.
  input::touchDown({240, 400});
  input::touchMove({240, 750});
  input::touchMove({240, 410});
  EXPECT_TRUE(item->isSelected());
  input::touchUp({240, 410});
  EXPECT_EQ(fired, 1);
  tap({240, 750});  // a touch that starts off every item is not the menu's
  EXPECT_EQ(fired, 1);
}

TEST_F(WidgetsTest, MissingPicturesGiveNoWidgetAndSayWhich) {
  eng::LogCapture log;
  EXPECT_EQ(eng::Button::create("nothing.png"), nullptr);
  EXPECT_EQ(eng::Button::create("nothing.png", "", eng::TextureType::Frame), nullptr);
  // One missing picture of the two is enough to give no item.
  EXPECT_EQ(eng::MenuItemImage::create("pr.png", "gone.png", nullptr), nullptr);
  EXPECT_TRUE(log.contains("nothing.png"));
  EXPECT_TRUE(log.contains("gone.png"));
  eng::Button* button = eng::Button::create("pr.png");
  eng::SpriteFrame* before = button->spriteFrame();
  // A failed load must leave the current picture in place, so the button stays usable.
  EXPECT_FALSE(button->loadTextureNormal("gone.png", eng::TextureType::Frame));
  EXPECT_EQ(button->spriteFrame(), before);
}

}  // namespace
