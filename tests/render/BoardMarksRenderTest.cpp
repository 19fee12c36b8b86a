// The game screen with a picked-up candy and the keyboard's cursor, drawn by the real renderer:
// the gold ring and the white corners show over the pieces (the picture is kept to look at).
#include <gtest/gtest.h>

#include <string>

#include "BoardSelection.h"
#include "Controller.h"
#include "GameScene.h"
#include "Utility.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"
#include "tests/render/RenderFixture.h"

namespace {

class BoardMarksRenderTest : public render_testing::RenderTest {
 protected:
  static void advance(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) eng::director().runFrame(1.0 / 60);
  }
  static void tap(eng::Vec2 at) {
    eng::director().eventDispatcher().touchBegan(0, at);
    eng::director().eventDispatcher().touchEnded(0, at);
  }
  static void key(eng::KeyCode code) {
    eng::director().eventDispatcher().keyPressed(code);
    eng::director().eventDispatcher().keyReleased(code);
  }
};

TEST_F(BoardMarksRenderTest, TheRingAndTheCursorShowOverThePieces) {
  for (const char* sheet :
       {"gameplayimages", "levelpageElements", "match", "panelplist", "panels", "panelsnew", "worlds"})
    ASSERT_TRUE(eng::director().spriteFrameCache().addSheet(std::string("res/assests/") + sheet + ".plist"));
  host::installTable({});
  eng::Random::seed(3);
  Controller::levelNo = 5;
  eng::Scene* game = Controller::createScene();
  ASSERT_NE(game, nullptr);
  eng::director().replaceScene(game);
  advance(5.5);  // past the level-start panel
  auto* screen = dynamic_cast<Controller*>(game->children().front());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->selection, nullptr);

  key(eng::KeyCode::Enter);       // the first key shows the cursor, at (3, 3)
  key(eng::KeyCode::RightArrow);  // (3, 4)
  key(eng::KeyCode::Enter);       // picks it up
  ASSERT_TRUE(screen->selection->hasSelection());
  key(eng::KeyCode::Back);  // puts it down; the screen stays
  ASSERT_FALSE(screen->selection->hasSelection());
  tap(Utility::get_X_and_Y(3, 4));  // picked up by a tap this time
  ASSERT_TRUE(screen->selection->hasSelection());
  EXPECT_EQ(screen->selection->cursorRow() * 8 + screen->selection->cursorColumn(), 3 * 8 + 4);
  advance(0.45);  // the ring at the top of its pulse
  render();
  std::string file = testing::TempDir() + "game-screen-marks.png";
  ASSERT_TRUE(eng::sdl::writePng(file, width, height, pixels));
  RecordProperty("picture", file);

  eng::Vec2 picked = Utility::get_X_and_Y(3, 4);
  // The ring's top edge: its dark gold rim lies a few pixels inside the cell's edge, over
  // whatever candy is picked up, so the strip is searched rather than one pixel read.
  bool gold = false;
  for (float inset = 2; inset <= 10 && !gold; inset += 1) {
    eng::Color4 ring = at(picked.x, picked.y + 55 / 2.0f - inset);
    gold = ring.r > 160 && ring.b < 100 && ring.r > ring.g + 40;
  }
  EXPECT_TRUE(gold);
  eng::Color4 corner = at(picked.x - 55 / 2.0f + 4, picked.y + 55 / 2.0f - 3);  // the cursor's corner
  EXPECT_GT(corner.r + corner.g + corner.b, 600);
}

}  // namespace
