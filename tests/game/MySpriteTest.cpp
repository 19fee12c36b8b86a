/*
 * Puts two candy sprites in neighbouring cells of a bare scene and sends them raw touches, to pin
 * down which sprite takes a touch, what gets recorded and when the glow ends. A selection is a
 * pair of static pointers to the touched sprite's own row and column, so it lasts beyond the touch
 * and has to be cleared between tests. The static move count decides whether a touch can select at
 * all. The last test covers the angle a sprite computes towards a point.
 */
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MySprite.h"
#include "SpriteExtend.h"
#include "Utility.h"
#include "engine/Log.h"
#include "tests/game/GameTest.h"

namespace {

using eng::headless::input::touchDown;
using eng::headless::input::touchMove;
using eng::headless::input::touchUp;

class MySpriteTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // With no moves left a touch selects nothing, so the selection tests need a positive count
    // first.
    LevelReadFromJson::moves = 10;
    eng::Scene* scene = eng::Scene::create();
    eng::director().runWithScene(scene);
    left = MySprite::createWithFrameCache("simple1.png");
    right = MySprite::createWithFrameCache("simple2.png");
    ASSERT_TRUE(left && right);
    left->initOptions(1, 3, 2);
    right->initOptions(2, 3, 3);
    scene->addChild(left, 11);
    scene->addChild(right, 11);
  }
  void TearDown() override {
    // These point into fields of this test's sprites; left set, they would outlive the sprites and
    // dangle in the next test.
    GameScene::touchedRow = GameScene::touchedColumn = nullptr;
    GameTest::TearDown();
  }
  MySprite* left = nullptr;
  MySprite* right = nullptr;
};

TEST_F(MySpriteTest, KnowsItsCellAndType) {
  EXPECT_EQ(left->position(), Utility::get_X_and_Y(3, 2));
  EXPECT_EQ(left->row, 3);
  EXPECT_EQ(left->column, 2);
  EXPECT_EQ(left->tag(), 1);
  eng::LogCapture log;
  EXPECT_EQ(MySprite::createWithFrameCache("simple99.png"), nullptr);
  EXPECT_TRUE(log.contains("simple99.png"));
}

TEST_F(MySpriteTest, TouchSelectsTheCandyUnderTheFingerAndGlowsUntilItMoves) {
  eng::Vec2 at = left->position();
  touchDown(at);
  EXPECT_EQ(GameScene::touchedRow, &left->row);
  EXPECT_EQ(GameScene::touchedColumn, &left->column);
  EXPECT_EQ(left->blendFunc(), eng::BlendFunc::additive());
  EXPECT_EQ(right->blendFunc(), eng::BlendFunc::normal());
  touchMove(at + eng::Vec2(40, 0));
  EXPECT_EQ(left->blendFunc(), eng::BlendFunc::normal());
  touchUp(at + eng::Vec2(40, 0));
  // The selection follows the sprite when it changes cell.
  left->row = 4;
  EXPECT_EQ(*GameScene::touchedRow, 4);

  // A later touch on another candy leaves the selection alone but is still claimed.
  right->setBlendFunc(eng::BlendFunc::additive());
  // The glow set by hand shows that right hears the move: a shift of 1 is enough to end it,
  // although left stays selected.
  touchDown(right->position());
  touchMove(right->position() + eng::Vec2(1, 0));
  touchUp(right->position());
  EXPECT_EQ(GameScene::touchedRow, &left->row);
  EXPECT_EQ(right->blendFunc(), eng::BlendFunc::normal());
}

TEST_F(MySpriteTest, TouchesAwayFromEveryCandyAreNotClaimed) {
  left->setBlendFunc(eng::BlendFunc::additive());
  eng::Vec2 away = left->position() + eng::Vec2(0, 200);
  touchDown(away);
  touchMove(away + eng::Vec2(5, 0));
  touchUp(away);
  EXPECT_EQ(GameScene::touchedRow, nullptr);
  EXPECT_EQ(left->blendFunc(), eng::BlendFunc::additive());  // never told of the move
}

TEST_F(MySpriteTest, WithoutMovesEveryTouchIsClaimedAndNothingIsSelected) {
  LevelReadFromJson::moves = 0;
  eng::Vec2 away = left->position() + eng::Vec2(0, 200);
  left->setBlendFunc(eng::BlendFunc::additive());
  touchDown(away);
  touchMove(away + eng::Vec2(5, 0));
  touchUp(away);
  // The touch landed 200 above left, yet its blend was reset, so it did receive the move.
  EXPECT_EQ(left->blendFunc(), eng::BlendFunc::normal());
  touchDown(left->position());
  touchUp(left->position());
  EXPECT_EQ(GameScene::touchedRow, nullptr);
}

TEST_F(MySpriteTest, RotatingSpritePointsAtTheGivenPoint) {
  SpriteExtend* beam = SpriteExtend::create();
  ASSERT_NE(beam, nullptr);
  beam->setPosition(100, 100);
  struct Case {
    eng::Vec2 point;
    float degrees;
  };
  // The expected angle is that of the vector from the point to the beam, with its sign flipped:
  // point (100, 300) gives (0, -200), which is -90 degrees, so 90. Distance plays no part.
  for (Case c : {Case{{200, 100}, -180}, Case{{100, 0}, -90}, Case{{100, 300}, 90}, Case{{0, 100}, 0}}) {
    EXPECT_NEAR(beam->rotateNodeToPoint(c.point), c.degrees, 1e-3) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(beam->rotationAngle, c.degrees, 1e-3);
  }
  // The angle is returned and stored in rotationAngle, but the node itself is not turned.
  EXPECT_EQ(beam->rotation(), 0);
}

}  // namespace
