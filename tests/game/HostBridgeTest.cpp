/*
 * Checks the table through which the game calls host methods, keyed by class and method name with
 * a signature beside each handler. A successful getStaticMethodInfo takes a class reference that
 * releaseClass gives back, while callStaticVoid leaves none held. Further tests cover the desktop
 * table, the game's request for a full-page ad and the filter in front of the system opener.
 */
#include <vector>

#include "Controller.h"
#include "GameScene.h"
#include "engine/Log.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "tests/game/GameTest.h"

namespace {

using HostBridgeTest = game_testing::GameTest;

TEST_F(HostBridgeTest, HostMethodsAreFoundByClassNameAndSignature) {
  int hidden = 0;
  host::HostTable table;
  // The handler returns a bool even for a void method, so the comma expression counts the call and
  // yields false.
  table[host::kActivityClass]["hideAd"] = {"()V", [&] { return ++hidden, false; }};
  table[host::kRewardVideoClass]["getRevordValue"] = {"()Z", [] { return true; }};
  host::installTable(table);

  struct Case {
    const char* cls;
    const char* name;
    const char* signature;
    bool found;
  };
  const Case cases[] = {
      {host::kActivityClass, "hideAd", "()V", true},
      {host::kActivityClass, "fullPageAd", "()V", false},
      {host::kActivityClass, "hideAd", "()Z", false},
      {"org/other/Activity", "hideAd", "()V", false},
      {host::kRewardVideoClass, "getRevordValue", "()Z", true},
  };
  for (const Case& c : cases) {
    host::MethodInfo info;
    EXPECT_EQ(host::getStaticMethodInfo(info, c.cls, c.name, c.signature), c.found) << c.name << c.signature;
    EXPECT_EQ(host::heldClassReferences(), c.found ? 1 : 0);
    if (!c.found) continue;
    // Character 2 is the return type after the empty argument list: Z for boolean, V for void.
    if (c.signature[2] == 'Z') {
      EXPECT_TRUE(host::callStaticBooleanMethod(info));
    } else {
      host::callStaticVoidMethod(info);
      EXPECT_FALSE(host::callStaticBooleanMethod(info));  // a void method answers nothing
    }
    // Released twice: the second call must leave the count at 0 and not take it to -1.
    host::releaseClass(info);
    host::releaseClass(info);
    EXPECT_EQ(host::heldClassReferences(), 0);
  }
  // Still 1 although both call forms were tried on hideAd: a boolean call on a void method must
  // not run its handler.
  EXPECT_EQ(hidden, 1);

  EXPECT_TRUE(host::callStaticVoid(host::kActivityClass, "hideAd"));
  EXPECT_FALSE(host::callStaticVoid(host::kActivityClass, "rateMe"));
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(host::heldClassReferences(), 0);
}

TEST_F(HostBridgeTest, DesktopHostOpensPagesAndShowsNoAds) {
  std::vector<std::string> opened;
  const host::StorePages store{"https://store.example.org/rate", "https://store.example.org/games"};
  host::installTable(host::desktopTable(
      "/games/sugar isles/privacy.html",
      [&](const std::string& url) {
        opened.push_back(url);
        return true;
      },
      store));
  // The desktop table does have the ad methods, so the calls report true, yet they open no page.
  for (const char* name : {"hideAd", "fullPageAd"})
    EXPECT_TRUE(host::callStaticVoid(host::kActivityClass, name));
  EXPECT_TRUE(opened.empty());
  for (const char* name : {"rateMe", "privacyPolicy", "str"})
    EXPECT_TRUE(host::callStaticVoid(host::kActivityClass, name)) << name;
  EXPECT_EQ(opened,
            (std::vector<std::string>{store.rate, "file:///games/sugar%20isles/privacy.html", store.more}));

  host::MethodInfo info;
  ASSERT_TRUE(host::getStaticMethodInfo(info, host::kRewardVideoClass, "getRevordValue", "()Z"));
  EXPECT_FALSE(host::callStaticBooleanMethod(info));
  host::releaseClass(info);

  // Without the page the button opens nothing.
  opened.clear();
  host::installTable(host::desktopTable("", [&](const std::string& url) {
    opened.push_back(url);
    return true;
  }));
  // The method stays in the table without a page path, so the call still reports true.
  EXPECT_TRUE(host::callStaticVoid(host::kActivityClass, "privacyPolicy"));
  EXPECT_TRUE(opened.empty());
  // A build given no store pages has no rate or more-games method, so the menu shows neither.
  for (const char* name : {"rateMe", "str"})
    EXPECT_FALSE(host::callStaticVoid(host::kActivityClass, name)) << name;
  EXPECT_TRUE(opened.empty());
}

TEST_F(HostBridgeTest, FullPageAdIsAskedOfTheHostWhenItHasOne) {
  Controller* screen = openLevel(5);
  ASSERT_NE(screen, nullptr);
  int shown = 0;
  for (bool hasMethod : {true, false}) {
    SCOPED_TRACE(hasMethod);
    host::HostTable table;
    if (hasMethod) table[host::kActivityClass]["fullPageAd"] = {"()V", [&] { return ++shown, false; }};
    host::installTable(table);
    // Each pass has its own capture, so the second cannot pass on the line logged by the first.
    eng::LogCapture log;
    screen->gameScene->callInterstitialAdd(nullptr);
    EXPECT_TRUE(log.contains("FullPage in CPP >>>>>>>>>>>>>>>>>>>>>>>>>>>"));
    EXPECT_EQ(host::heldClassReferences(), 0);
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(HostBridgeTest, OnlyWebAndFileAddressesReachTheSystemOpener) {
  // The third address begins with a web scheme but has a line break inside and must be refused, so
  // a matching prefix is not enough.
  for (const char* url : {"-h", "javascript:alert(1)", "https://a.example/\n--help", "ftp://x", ""}) {
    eng::LogCapture log;
    EXPECT_FALSE(host::openWithSystem(url)) << url;
    EXPECT_TRUE(log.contains("refusing to open")) << url;
  }
}

}  // namespace
