/*
 * Checks the targets of a level from the start panel to the last landed icon, on levels opened
 * through the real game screen. Opening a level fills two sets of slots on the board: the counters
 * over the upper panel and the larger copies on the start panel. Counting a piece lowers its
 * counter's number at once and sends an icon across the panel layer, and the label follows only
 * when that icon lands. The tests therefore step the clock between looks, and most figures rest on
 * the counts that the opened level brings with it.
 */
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "TargetSprite.h"
#include "Utility.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"
#include "tests/game/GameTest.h"

namespace {

class TargetsTest : public game_testing::GameTest {
 protected:
  // Gives null when the level's screen could not be opened, so each test asserts on the result
  // before using it.
  GameScene* open(int level) {
    Controller* screen = openLevel(level);
    return screen ? screen->gameScene : nullptr;
  }
  // The counters, their labels, the score and moves labels and the flying icons are all children
  // of this layer; the pointer is only borrowed from the panels.
  eng::Layer* hud(GameScene* board) { return board->gamePlayPanels->panelLayer.get(); }
  // Icons on their way to a counter.
  std::vector<eng::Sprite*> flyers(GameScene* board) {
    std::vector<eng::Sprite*> found;
    // The z order of 300 together with the tagged action tells an icon in flight from the
    // counters' own icons, which stand at 2. The cast to a sprite rests on these two checks alone,
    // so another kind of node given both would break it.
    for (eng::Node* child : hud(board)->children())
      if (child->localZOrder() == 300 && child->actionByTag(kNonBlockingActionTag))
        found.push_back(static_cast<eng::Sprite*>(child));
    return found;
  }
  int effects(const std::string& file) { return backend.audio->count("effect", file); }
};

// Pictures are compared by the frame pointer, so a match means the very frame the cache holds
// under that name.
const eng::SpriteFrame* frame(const std::string& name) {
  return eng::director().spriteFrameCache().frame(name);
}

TEST_F(TargetsTest, CountersStandInARowOverTheUpperPanel) {
  struct Case {
    int level;
    std::vector<int> kinds, counts;
    std::vector<float> xs;
  };
  // left = |480 * 0.78 - 200| = 174.4; step = 200 / (targets + 1) in whole units.
  const Case cases[] = {{25, {3, 14}, {10, 4}, {174.4f + 66, 174.4f + 132}},
                        {5, {3, 5}, {20, 20}, {174.4f + 66, 174.4f + 132}},
                        {26, {2, 9, 12}, {2, 1, 2}, {224.4f, 274.4f, 324.4f}},
                        {27, {}, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameScene* board = open(c.level);
    ASSERT_NE(board, nullptr);
    for (size_t j = 0; j < 3; ++j) {
      SpecialTargetSprite* t = board->targetSprites[j];
      // Slots beyond the level's targets must be null: with two targets the third slot is empty,
      // and on level 27 all three are.
      if (j >= c.kinds.size()) {
        EXPECT_EQ(t, nullptr);
        continue;
      }
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(codeOf(t->targetKind), c.kinds[j]);
      EXPECT_EQ(t->remaining, c.counts[j]);
      EXPECT_EQ(t->icon->spriteFrame(), frame("simple" + std::to_string(c.kinds[j]) + ".png"));
      EXPECT_EQ(t->icon->parent(), hud(board));
      EXPECT_EQ(t->icon->localZOrder(), 2);
      EXPECT_FLOAT_EQ(t->icon->scale(), 0.65f);
      EXPECT_NEAR(t->icon->position().x, c.xs[j], 1e-3);
      EXPECT_FLOAT_EQ(t->icon->position().y, 800 * 0.93f);
      EXPECT_EQ(t->countLabel->string(), std::to_string(c.counts[j]));
      EXPECT_EQ(t->countLabel->localZOrder(), 3);
      EXPECT_FLOAT_EQ(t->countLabel->scale(), 0.3f);
      EXPECT_EQ(t->countLabel->position(), t->icon->position() - eng::Vec2(0, 20));
    }

    eng::Node* upper = hud(board)->childByName("upperpanel");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->localZOrder(), 1);
    EXPECT_EQ(upper->position(), eng::Vec2(240, 800 * 0.91f));
    // Only a score-only level shows the score to reach on the upper panel.
    eng::Label* goal = nullptr;
    // Among the labels of this layer, z order 2 marks the score to reach: the count, score and
    // moves labels stand at 3, and the counter icons at 2 are no labels.
    for (eng::Node* child : hud(board)->children())
      if (auto* label = dynamic_cast<eng::Label*>(child); label && child->localZOrder() == 2) goal = label;
    if (c.kinds.empty()) {
      ASSERT_NE(goal, nullptr);
      EXPECT_EQ(goal->string(), "700");
      EXPECT_FLOAT_EQ(goal->scale(), 0.5f);
      eng::Rect box = upper->boundingBox();
      EXPECT_EQ(goal->position(), eng::Vec2(box.size.width * 0.78f, 800 - box.size.height + 90));
    } else {
      EXPECT_EQ(goal, nullptr);
    }

    // The score and moves labels sit beside the counters.
    ASSERT_NE(board->scoreLabel, nullptr);
    EXPECT_EQ(board->scoreLabel->string(), "0");
    EXPECT_EQ(board->scoreLabel->position(), eng::Vec2(480 * 0.38f, 800 * 0.92f));
    ASSERT_NE(board->movesLabel, nullptr);
    // The moves are a static that belongs to the level opened last, so they are read after the
    // level is open instead of being listed in the case.
    EXPECT_EQ(board->movesLabel->string(), std::to_string(LevelReadFromJson::moves));
    EXPECT_EQ(board->movesLabel->position(), eng::Vec2(480 * 0.12f, 800 * 0.89f));
    for (eng::Label* label : {board->scoreLabel, board->movesLabel}) {
      EXPECT_EQ(label->parent(), hud(board));
      EXPECT_EQ(label->localZOrder(), 3);
      EXPECT_FLOAT_EQ(label->scale(), 0.5f);
    }
  }
}

TEST_F(TargetsTest, CountingDropsAtOnceAndTheLabelCatchesUpAsIconsLand) {
  GameScene* board = open(26);
  ASSERT_NE(board, nullptr);
  advance(5);  // the start panel has gone
  SpecialTargetSprite* colour2 = board->targetSprites[0];
  ASSERT_EQ(colour2->targetKind, TargetKind::Colour2);

  // Level 26 asks for two of this colour. The first two calls take the count from 2 to 0 and
  // launch an icon each; the third finds nothing left, so the count stays at 0 and no third icon
  // starts.
  board->setTargetCandylabel(TargetKind::Colour2, 1, 2);
  board->setTargetCandylabel(TargetKind::Colour2, 1, 5);
  board->setTargetCandylabel(TargetKind::Colour2, 1, 6);
  EXPECT_EQ(colour2->remaining, 0);
  std::vector<eng::Sprite*> flying = flyers(board);
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_EQ(flying[0]->spriteFrame(), frame("simple2.png"));
  EXPECT_EQ(flying[0]->position(), Utility::get_X_and_Y(1, 2));
  EXPECT_EQ(colour2->countLabel->string(), "2");

  // Kinds without a counter are neither shown nor counted.
  board->setTargetCandylabel(TargetKind::Colour4, 0, 0);
  board->setTargetCandylabel(TargetKind::StoneBroken, 0, 0);
  EXPECT_EQ(flyers(board).size(), 2u);

  // At 0.6 s both icons are still in the air, so the label keeps its old 2. By 1.3 s they have
  // landed, each with its own sound, and the label reads 0.
  advance(0.6);
  EXPECT_EQ(colour2->countLabel->string(), "2");
  EXPECT_EQ(effects("res/sound/objectcollect.wav"), 0);
  advance(0.7);
  EXPECT_TRUE(flyers(board).empty());
  EXPECT_EQ(colour2->countLabel->string(), "0");
  EXPECT_EQ(effects("res/sound/objectcollect.wav"), 2);
  // The label needs a moment after a landing before it is back at its resting scale.
  advance(0.2);
  EXPECT_FLOAT_EQ(colour2->countLabel->scale(), 0.3f);
  EXPECT_EQ(board->targetSprites[1]->remaining, 1);
}

TEST_F(TargetsTest, FlyingIconSwingsAwayFromItsSideAndLandsOnItsCounter) {
  struct Case {
    int col;
    float swing;
  };
  // The left half of the board swings right and the right half swings left; columns 3 and 4 are
  // the two on either side of the middle. The level is opened anew for each case, since its one
  // row eliminator is used up by the first.
  for (Case c : {Case{3, 100}, Case{4, -100}}) {
    SCOPED_TRACE(c.col);
    GameScene* board = open(26);
    ASSERT_NE(board, nullptr);
    board->setTargetCandylabel(TargetKind::RowEliminator, 2, c.col);
    ASSERT_EQ(flyers(board).size(), 1u);
    eng::Sprite* icon = flyers(board)[0];
    eng::Vec2 from = icon->position();
    // A third of the way in, the curve passes the swing point.
    advance(0.4);
    EXPECT_NEAR(icon->position().x, from.x + c.swing, 1);
    EXPECT_NEAR(icon->position().y, from.y - 100, 1);
    EXPECT_GT(icon->scale(), 1.0f);
    // The position is copied while the icon still flies. At 1.18 s the icon must be within 6 units
    // of it, and by 1.28 s it has left the layer, so its pointer is not used after that.
    eng::Vec2 counter = board->targetSprites[1]->icon->position();
    advance(0.78);
    EXPECT_NEAR(icon->position().x, counter.x, 6);
    EXPECT_NEAR(icon->position().y, counter.y, 6);
    advance(0.1);
    EXPECT_TRUE(flyers(board).empty());
    EXPECT_EQ(board->targetSprites[1]->countLabel->string(), "0");
  }
}

TEST_F(TargetsTest, NoSoundForLandingIconsWhileTheSoundIsOff) {
  // A reward video on screen keeps the sound off.
  host::HostTable table;
  table[host::kRewardVideoClass]["getRevordValue"] = {"()Z", [] { return true; }};
  host::installTable(table);
  GameScene* board = open(26);
  ASSERT_NE(board, nullptr);
  advance(5);
  MainPage::soundVolume = false;
  board->setTargetCandylabel(TargetKind::ColourBomb, 0, 0);
  advance(1.3);
  // The label still falls from 2 to 1: the landing counts as usual and only its sound is left out.
  EXPECT_EQ(board->targetSprites[2]->countLabel->string(), "1");
  EXPECT_EQ(effects("res/sound/objectcollect.wav"), 0);
}

TEST_F(TargetsTest, StartPanelShowsTheTargetsWithInputOffThenLeaves) {
  GameScene* board = open(26);
  ASSERT_NE(board, nullptr);
  eng::Layer* panel = board->targetPanel;
  ASSERT_NE(panel, nullptr);
  int moves = 0;
  // Any non-null pointer stands for a selected candy here. Leaving the panel must reset both to
  // null, which the last checks could not show had they been null from the start.
  GameScene::touchedRow = &moves;
  GameScene::touchedColumn = &moves;
  EXPECT_TRUE(GameScene::moved);
  eng::Node* back = hud(board)->childByName("backScreen");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->localZOrder(), 100);
  EXPECT_EQ(back->position(), eng::Vec2(240, 400));

  // The panel picture and one icon and count per target, spread over its unscaled width.
  auto* picture = dynamic_cast<eng::Sprite*>(panel->children().front());
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->scale(), 1.5f);
  eng::Size c = picture->contentSize();
  const int kinds[] = {2, 9, 12};
  for (int j = 0; j < 3; ++j) {
    SpecialTargetSprite* t = board->introTargetSprites[j];
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(codeOf(t->targetKind), kinds[j]);
    // For three targets this gives 240 less a quarter of the width, 240 itself, and 240 plus a
    // quarter, so the middle icon stands at the centre of the screen.
    float x = c.width / 4 * (j + 1) + 240 - c.width / 2;
    EXPECT_EQ(t->icon->parent(), panel);
    EXPECT_FLOAT_EQ(t->icon->scale(), 1.5f);
    EXPECT_NEAR(t->icon->position().x, x, 1e-3);
    EXPECT_NEAR(t->icon->position().y, 400 - c.height / 2 + c.height * 0.3f, 1e-3);
    EXPECT_FLOAT_EQ(t->countLabel->scale(), 0.7f);
    EXPECT_NEAR(t->countLabel->position().y, 400 - c.height / 2 + c.height * 0.04f, 1e-3);
    EXPECT_EQ(t->icon->localZOrder(), 20);
    EXPECT_EQ(t->countLabel->localZOrder(), 20);
  }

  // Input goes off only once a frame has run, not while the level is being opened.
  stepFrames(1);
  EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());
  advance(2.5);  // shown at 0.7 about the middle of the screen
  EXPECT_FLOAT_EQ(panel->scale(), 0.7f);
  // The middle of the screen maps onto itself only if the layer shrinks about that point; scaled
  // about a corner, the panel would be shifted.
  EXPECT_EQ(panel->convertToWorldSpace({240, 400}), eng::Vec2(240, 400));
  EXPECT_FALSE(eng::director().eventDispatcher().isEnabled());
  EXPECT_NE(hud(board)->childByName("backScreen"), nullptr);
  EXPECT_TRUE(GameScene::moved);
  EXPECT_FALSE(GameScene::hintCheck);

  advance(2.4);  // 4.9 s in all
  EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
  EXPECT_EQ(hud(board)->childByName("backScreen"), nullptr);
  EXPECT_EQ(board->targetPanel, nullptr);
  EXPECT_FALSE(GameScene::moved);
  EXPECT_TRUE(GameScene::hintCheck);
  EXPECT_EQ(GameScene::touchedRow, nullptr);
  EXPECT_EQ(GameScene::touchedColumn, nullptr);
}

TEST_F(TargetsTest, ScoreOnlyStartPanelShowsTheScoreToReach) {
  GameScene* board = open(27);
  ASSERT_NE(board, nullptr);
  eng::Label* goal = nullptr;
  for (eng::Node* child : board->targetPanel->children())
    if (auto* label = dynamic_cast<eng::Label*>(child)) goal = label;
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->string(), "700");
  EXPECT_EQ(goal->position(), eng::Vec2(240, 800 * 0.47f));
  // With no targets the start panel fills none of its slots, and the score label takes their
  // place.
  for (SpecialTargetSprite* t : board->introTargetSprites) EXPECT_EQ(t, nullptr);
}

TEST_F(TargetsTest, ATableWithMoreTargetsThanSlotsFillsThreeAndSaysSo) {
  GameScene* board = open(27);  // no targets of its own
  ASSERT_NE(board, nullptr);
  int values[kTargetKinds] = {};
  // The table is indexed by kind less one, so kind 9 sits at index 8. Four kinds get a count of 5,
  // one more than there are slots.
  for (int kind : {1, 4, 9, 15}) values[kind - 1] = 5;
  // The capture has to exist before the call whose message it is to catch.
  eng::LogCapture log;
  board->targetdrawongl(values);
  EXPECT_TRUE(log.contains("more than 3 targets"));
  // Slots are filled in rising order of kind, so 1, 4 and 9 get them and 15 is left out.
  const int kinds[] = {1, 4, 9};
  for (int j = 0; j < 3; ++j) {
    ASSERT_NE(board->targetSprites[j], nullptr);
    EXPECT_EQ(codeOf(board->targetSprites[j]->targetKind), kinds[j]);
  }
  // Broken ice has no counter among the three, so counting it must launch nothing.
  board->setTargetCandylabel(TargetKind::IceBroken, 0, 0);
  EXPECT_TRUE(flyers(board).empty());
}

}  // namespace
