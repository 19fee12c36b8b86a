#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "TargetSprite.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/AnimationCache.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/BoardTest.h"

namespace {

// Level 30: the blockers of every kind, plus codes that have no picture.
constexpr int kBlockerLevel = 30;

constexpr auto at = &GameScene::candyAt;
Tiles* tileAt(int row, int col) { return GameScene::tile_Array[row * 8 + col]; }
int& stoneAt(int row, int col) { return GameScene::stones[row * 8 + col]; }

bool shows(const eng::Sprite* sprite, const std::string& frame) {
  return sprite && sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
}

class BlockersTest : public game_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_NE(openBoard(kBlockerLevel, {.pastPanel = false}), nullptr);
  }
  void TearDown() override {
    if (slot) board->targetSprites[0] = slotBefore;
    GameTest::TearDown();
  }
  /// Target slot 0 asks for one more object of kind 7, until the test ends.
  SpecialTargetSprite* openObjectSlot() {
    slot = std::make_unique<SpecialTargetSprite>(TargetKind::Object7, 1);
    slotBefore = board->targetSprites[0];
    board->targetSprites[0] = slot.get();
    return slot.get();
  }
  static int objectsInDropRow() {
    int n = 0;
    for (int c = 0; c < 8; ++c) n += at(8, c)->type == 7;
    return n;
  }

  eng::LogCapture log;  // from before the level opens
  std::unique_ptr<SpecialTargetSprite> slot;
  SpecialTargetSprite* slotBefore = nullptr;
};

TEST_F(BlockersTest, LevelStartPlacesStonesMarkersObjectsAndBombs) {
  for (auto [row, col, frame] : {std::tuple{3, 1, "stone_2.png"}, {6, 7, "stone_1.png"}}) {
    EXPECT_EQ(at(row, col)->type, -2);
    EXPECT_TRUE(shows(at(row, col)->sprite.get(), frame)) << frame;
  }
  // Every strength a level may give has its picture, the strong ones too.
  EXPECT_EQ(at(0, 0)->type, -2);
  EXPECT_TRUE(shows(at(0, 0)->sprite.get(), "stone_12.png"));
  EXPECT_FALSE(log.contains("no frame named stone_"));
  // A bomb code on a stone leaves the stone alone.
  EXPECT_EQ(at(0, 0)->bombLabel, nullptr);
  EXPECT_EQ(tileAt(0, 0)->value, 1);
  EXPECT_TRUE(log.contains("bomb: cell (0, 0) holds no candy colour (type -2)"));
  // A stone on a hole is dropped, so that hits beside it cannot break it.
  EXPECT_EQ(stoneAt(7, 1), 0);
  EXPECT_TRUE(log.contains("stone: cell (7, 1) has no piece to hold a stone"));

  Candy* marked = at(5, 2);
  ASSERT_TRUE(marked->collectSprite);
  EXPECT_EQ(marked->collectSprite->parent(), marked->sprite.get());
  EXPECT_TRUE(shows(marked->collectSprite.get(), "collect.png"));
  EXPECT_FLOAT_EQ(marked->collectSprite->scale(), 0.8f);
  eng::Size size = marked->sprite->contentSize();
  EXPECT_EQ(marked->collectSprite->position(), eng::Vec2(size.width / 2 + 5, size.height / 2));
  EXPECT_EQ(stoneAt(5, 2), 0);
  EXPECT_EQ(stoneAt(7, 0), 0);
  EXPECT_TRUE(log.contains("collect marker at (7, 0) has no candy"));

  for (auto [row, col, kind] : {std::tuple{0, 7, 6}, {8, 0, 7}}) {
    Candy* object = at(row, col);
    EXPECT_EQ(object->type, kind);
    EXPECT_EQ(object->sprite->tag(), kind);
    EXPECT_TRUE(shows(object->sprite.get(), "simple" + std::to_string(kind) + ".png"));
    EXPECT_EQ(tileAt(row, col)->value, 1);
  }

  Candy* bomb = at(2, 4);
  ASSERT_NE(bomb->bombLabel, nullptr);
  EXPECT_TRUE(shows(bomb->sprite.get(), "bomb" + std::to_string(bomb->type) + ".png"));
  EXPECT_EQ(bomb->bombLabel->parent(), bomb->sprite.get());
  EXPECT_EQ(bomb->bombLabel->localZOrder(), 20);
  EXPECT_EQ(bomb->bombLabel->position(), eng::Vec2(27, 38.5f));
  EXPECT_FLOAT_EQ(bomb->bombLabel->scale(), 0.5f);
  int count = std::stoi(bomb->bombLabel->string());
  EXPECT_GE(count, 10);
  EXPECT_LE(count, 20);
  EXPECT_EQ(tileAt(2, 4)->value, 1);
}

TEST_F(BlockersTest, OverlaysShowLocksOverAndLayersUnderTheCandy) {
  struct Case {
    int row, col;
    const char* frame;  // null: no overlay
    int z;
  };
  for (const Case& c : {Case{1, 1, "ice-1.png", 11}, Case{1, 3, "ice-2.png", 11}, Case{1, 5, "ice-4.png", 11},
                        Case{2, 1, "ice_3.png", 10}, Case{2, 6, nullptr, 0}, Case{4, 7, nullptr, 0},
                        Case{3, 3, nullptr, 0}}) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    eng::Sprite* overlay = tileAt(c.row, c.col)->overlay.get();
    if (!c.frame) {
      EXPECT_EQ(overlay, nullptr);
      continue;
    }
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(shows(overlay, c.frame));
    EXPECT_EQ(overlay->parent(), GameScene::gamePlayLayer);
    EXPECT_EQ(overlay->localZOrder(), c.z);
    EXPECT_EQ(overlay->position(), Utility::get_X_and_Y(c.row, c.col));
  }
  // Codes without a picture are named in the log and drawn with nothing.
  EXPECT_TRUE(log.contains("ice_9.png"));
  EXPECT_TRUE(log.contains("ice-7.png"));
}

TEST_F(BlockersTest, ATileCodeChangedBetweenHitsIsRedrawnAtTheNextHit) {
  ASSERT_TRUE(eng::director().animationCache().addFile("res/assests/myanimatio.plist"));
  // Plain hits first, which leave every overlay as it is.
  board->checkRemovingCandy(at(6, 2));
  board->checkRemovingCandy(at(6, 3));
  tileAt(3, 3)->value = -2;
  tileAt(1, 1)->value = 1;
  board->checkRemovingCandy(at(6, 5));
  EXPECT_TRUE(shows(tileAt(3, 3)->overlay.get(), "ice-2.png"));
  EXPECT_EQ(tileAt(1, 1)->overlay.get(), nullptr);
  tileAt(3, 3)->value -= 1;
  board->checkRemovingCandy(at(6, 6));
  EXPECT_TRUE(shows(tileAt(3, 3)->overlay.get(), "ice-3.png"));
}

TEST_F(BlockersTest, HitsWearLocksAndLayersDownOneStepAtATime) {
  ASSERT_TRUE(eng::director().animationCache().addFile("res/assests/myanimatio.plist"));
  struct Case {
    int row, col;
    std::vector<int> values;          // tile value after each hit
    std::vector<const char*> frames;  // overlay after each hit, null for none
    bool object = false;              // an object stands there: a hit never removes it
    bool candyStays = true;
  };
  const Case cases[] = {
      {1, 1, {1}, {nullptr}},                                    // ice
      {1, 3, {1}, {nullptr}},                                    // chain
      {1, 5, {-3, -2, 1}, {"ice-3.png", "ice-2.png", nullptr}},  // heavier lock
      {2, 1, {2, 1}, {"ice_2.png", nullptr}, true},              // two layers under an object
      {2, 6, {8}, {nullptr}, false, false},                      // a layer goes with the candy standing on it
      {4, 7, {-6, -5}, {"ice-6.png", "ice-5.png"}},              // from a code without a picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    Candy* candy = at(c.row, c.col);
    if (c.object) candy->type = 6;
    for (size_t i = 0; i < c.values.size(); ++i) {
      board->checkRemovingCandy(candy);
      EXPECT_EQ(tileAt(c.row, c.col)->value, c.values[i]) << "hit " << i + 1;
      eng::Sprite* overlay = tileAt(c.row, c.col)->overlay.get();
      if (c.frames[i])
        EXPECT_TRUE(shows(overlay, c.frames[i])) << "hit " << i + 1;
      else
        EXPECT_EQ(overlay, nullptr) << "hit " << i + 1;
    }
    EXPECT_EQ(at(c.row, c.col), candy);
    EXPECT_EQ(bool(candy->sprite), c.candyStays);
  }
  EXPECT_EQ(backend.audio->count("effect", "res/sound/icebreak.wav"), 1);
  // The chain itself and the heavier lock once it has worn down to a chain.
  EXPECT_EQ(backend.audio->count("effect", "res/sound/chainbreak.wav"), 2);

  // Only ice shows the burst: a sprite over the cell that plays and then leaves.
  std::vector<eng::Ref<eng::Node>> bursts;
  for (eng::Node* child : GameScene::gamePlayLayer->children())
    if (child->localZOrder() == 5) bursts.push_back(child);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->position(), Utility::get_X_and_Y(1, 1));
  EXPECT_GT(bursts[0]->runningActionCount(), 0u);
  advance(3);
  EXPECT_EQ(bursts[0]->parent(), nullptr);
}

TEST_F(BlockersTest, StonesBreakFromHitsOnThemAndBesideThem) {
  eng::Ref<eng::Node> stonePicture = at(3, 1)->sprite.get();

  board->checkRemovingCandy(at(3, 0));  // left of the stone of 2
  EXPECT_EQ(stoneAt(3, 1), 1);
  EXPECT_TRUE(shows(at(3, 1)->sprite.get(), "stone_1.png"));
  board->checkRemovingCandy(at(2, 1));  // below it, on the layered tile
  EXPECT_EQ(stoneAt(3, 1), 0);
  EXPECT_EQ(at(3, 1)->type, -1);
  EXPECT_FALSE(at(3, 1)->sprite);
  EXPECT_EQ(stonePicture->parent(), nullptr);
  EXPECT_EQ(tileAt(2, 1)->value, 2) << "the hit below wore its own layer as well";

  // A hit on the stone itself takes one point.
  board->checkRemovingCandy(at(6, 7));
  EXPECT_EQ(stoneAt(6, 7), 0);
  EXPECT_EQ(at(6, 7)->type, -1);
  EXPECT_FALSE(at(6, 7)->sprite);

  // Hits on the corner cells chip only the neighbours on the board.
  board->checkRemovingCandy(at(0, 1));
  EXPECT_EQ(stoneAt(0, 0), 11);
  board->checkRemovingCandy(at(0, 0));
  EXPECT_EQ(stoneAt(0, 0), 10);
  board->checkRemovingCandy(at(7, 7));
}

TEST_F(BlockersTest, HitsOffTheVisibleBoardOrOnEmptyCellsChangeNothing) {
  Candy* above = at(9, 1);
  int value = tileAt(9, 1)->value;
  {
    eng::LogCapture lines;
    board->checkRemovingCandy(above);
    EXPECT_TRUE(lines.contains("hit: cell (9, 1) is not on the visible board"));
  }
  EXPECT_EQ(tileAt(9, 1)->value, value);
  EXPECT_TRUE(above->sprite);

  // The hole next to the stone of 2 has no sprite: no hit, so no chip.
  at(3, 0)->type = -1;
  at(3, 0)->removeSprite();
  board->checkRemovingCandy(at(3, 0));
  board->checkRemovingCandy(nullptr);
  EXPECT_EQ(stoneAt(3, 1), 2);
}

TEST_F(BlockersTest, ObjectsInTheBottomRowAreCollectedAndTheBoardFallsAgain) {
  eng::Ref<eng::Node> object = at(0, 7)->sprite.get();
  Utility::fill_Matrix = false;
  board->checkRemovingCandy(at(0, 7));
  EXPECT_TRUE(at(0, 7)->sprite) << "a hit leaves an object in place";

  board->specialcollect();
  EXPECT_EQ(at(0, 7)->type, -1);
  EXPECT_FALSE(at(0, 7)->sprite);
  EXPECT_EQ(object->parent(), nullptr);
  EXPECT_TRUE(at(0, 6)->sprite);
  EXPECT_EQ(at(8, 0)->type, 7) << "objects above the bottom row wait";
  advance(0.9);
  EXPECT_EQ(at(0, 7)->type, -1);
  // The flag rises after 1 s and the next idle tick lets the candy above fall in.
  advance(0.2);
  EXPECT_FALSE(Utility::fill_Matrix);
  EXPECT_GT(at(0, 7)->type, 0);
  ASSERT_TRUE(at(0, 7)->sprite);
  EXPECT_GT(at(0, 7)->sprite->runningActionCount(), 0u);
}

TEST_F(BlockersTest, ANewObjectDropsAboveTheBoardOnlyWhileItsTargetIsOpen) {
  SpecialTargetSprite* open = openObjectSlot();
  for (int kind : {5, 6}) board->specialGenerate(kind);  // not an object; no slot of that kind
  EXPECT_EQ(objectsInDropRow(), 1);

  board->specialGenerate(7);
  ASSERT_EQ(objectsInDropRow(), 2);
  for (int c = 1; c < 8; ++c) {
    Candy* candy = at(8, c);
    if (candy->type != 7) continue;
    EXPECT_TRUE(shows(candy->sprite.get(), "simple7.png"));
    EXPECT_EQ(candy->sprite->parent(), GameScene::gamePlayLayer);
    EXPECT_EQ(candy->sprite->localZOrder(), 10);
    EXPECT_EQ(candy->sprite->tag(), 7);
    EXPECT_EQ(candy->sprite->row, 8);
    EXPECT_EQ(candy->sprite->column, c);
    EXPECT_EQ(candy->sprite->position(), Utility::get_X_and_Y(8, c));
  }

  open->remaining = 0;
  board->specialGenerate(7);
  EXPECT_EQ(objectsInDropRow(), 2);

  // A full row gives up instead of searching for ever.
  open->remaining = 1;
  for (int c = 0; c < 8; ++c) at(8, c)->type = 7;
  board->specialGenerate(7);
  EXPECT_EQ(objectsInDropRow(), 8);
}

TEST_F(BlockersTest, ADropWithNoPieceToReplaceComesAtTheNextSettledBoard) {
  // Before, a drop cell emptied by a fall made the drop give up for good, and a collection
  // target could then only be lost.
  openObjectSlot();
  advance(5.0);  // the level-start panel
  for (int c = 0; c < 8; ++c) {
    at(8, c)->removeSprite();
    at(8, c)->type = -1;
  }
  log.clear();
  board->specialGenerate(7);
  EXPECT_EQ(objectsInDropRow(), 0);
  EXPECT_TRUE(log.contains("dropped at the next settled board"));
  advance(0.05);  // the next idle tick refills the spawn rows and drops it
  EXPECT_EQ(objectsInDropRow(), 1);
  advance(0.05);
  EXPECT_EQ(objectsInDropRow(), 1) << "dropped once";
}

}  // namespace
