// What the window hands to the game: keys by the engine's codes, and focus lost or regained as
// the application's going away and coming back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/EventListener.h"
#include "tests/render/RenderFixture.h"

namespace {

// Logs the two notices in the order they arrive, so a test can check both their sequence and that
// none is repeated.
class Away : public eng::Application {
 public:
  bool onLaunched() override { return true; }
  void onBackground() override { heard.push_back("away"); }
  void onForeground() override { heard.push_back("back"); }
  std::vector<std::string> heard;
};

class WindowEventsTest : public render_testing::RenderTest {
 protected:
  // Only queues the event; nothing reaches a listener until display.pumpEvents() runs. SDL copies
  // the event into its queue, so the local may go out of scope.
  void key(SDL_Keycode sym, SDL_Scancode scancode, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  }
  void window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  Away app;
};

TEST_F(WindowEventsTest, KeysArriveByTheirEngineCodes) {
  std::vector<eng::KeyCode> pressed;
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyPressed = [&](eng::KeyCode code, eng::Event*) { pressed.push_back(code); };
  eng::director().eventDispatcher().addListener(keys, scene);

  key(SDLK_LEFT, SDL_SCANCODE_LEFT);
  key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
  key(SDLK_UP, SDL_SCANCODE_UP);
  key(SDLK_DOWN, SDL_SCANCODE_DOWN);
  // W A S D go by their place: on a French keyboard the key of W reads 'z'.
  key(SDLK_z, SDL_SCANCODE_W);
  key(SDLK_q, SDL_SCANCODE_A);
  key(SDLK_s, SDL_SCANCODE_S);
  key(SDLK_d, SDL_SCANCODE_D);
  key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
  key(SDLK_SPACE, SDL_SCANCODE_SPACE);
  key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  key(SDLK_x, SDL_SCANCODE_X);  // not one of ours: not delivered
  // One pump handles the whole queue, and the comparison below also checks that order is kept.
  ASSERT_TRUE(display.pumpEvents(&app));

  using K = eng::KeyCode;
  // Fourteen keys went in and thirteen codes come out: X is dropped, both Enter keys give Enter,
  // and Escape and Backspace both give Back.
  EXPECT_EQ(pressed, (std::vector<K>{K::LeftArrow, K::RightArrow, K::UpArrow, K::DownArrow, K::W, K::A, K::S,
                                     K::D, K::Enter, K::Enter, K::Space, K::Back, K::Back}));
}

TEST_F(WindowEventsTest, FocusLostOrMinimisedIsGoingAwayOnceAndKeysWaitForTheReturn) {
  int keysHeard = 0;
  auto* keys = eng::KeyboardListener::create();
  keys->onKeyPressed = [&](eng::KeyCode, eng::Event*) { ++keysHeard; };
  eng::director().eventDispatcher().addListener(keys, scene);

  // Losing focus and being minimised are two events for one departure, so the application must
  // hear "away" once.
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);
  key(SDLK_LEFT, SDL_SCANCODE_LEFT);
  ASSERT_TRUE(display.pumpEvents(&app));
  EXPECT_EQ(app.heard, std::vector<std::string>{"away"});
  // The key was queued behind the focus loss, so it is pumped while the application is already
  // away.
  EXPECT_EQ(keysHeard, 0);

  // The return likewise comes as two events and must give a single "back".
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  key(SDLK_LEFT, SDL_SCANCODE_LEFT);
  ASSERT_TRUE(display.pumpEvents(&app));
  EXPECT_EQ(app.heard, (std::vector<std::string>{"away", "back"}));
  // Two presses were made, but only the one after the return counts; the earlier one is not
  // delivered late.
  EXPECT_EQ(keysHeard, 1);
}

}  // namespace
