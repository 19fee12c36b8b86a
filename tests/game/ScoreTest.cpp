/*
 * Plays single candy removals through _resetCandyProprty() and checks what follows from each:
 * score and label, progress bar, stars with their sounds, target counters and the cell itself. A
 * test first opens a level, which sets the board the helpers use, then shapes a cell with candy()
 * and removes it. The tests of the star table also set currentLevelNumber, because it selects the
 * entry. The last tests cover the stars drawn on the result panel and the text form of a value
 * list.
 */
#include <string>

#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/GameTest.h"

namespace {

class ScoreTest : public game_testing::GameTest {
 protected:
  // Leaves board null when the level does not open, so a test must assert the result before it
  // uses board or the helpers that read it.
  GameScene* open(int level) {
    Controller* screen = openLevel(level);
    board = screen ? screen->gameScene : nullptr;
    return board;
  }
  // The candy of a visible cell, given a colour and a special kind.
  Candy* candy(int row, int col, int type, SpecialKind special = SpecialKind::None) {
    // Eight cells to a row, so row 2, column 3 is entry 19. Only the type and the kind are
    // changed; the cell keeps the sprite it already had.
    Candy* c = GameScene::candy_List[row * 8 + col];
    c->type = type;
    c->specialType = special;
    return c;
  }
  // Counts the children of the panel layer at z-order 300 that are still running the non-blocking
  // action. The result of && adds 0 or 1 for each child, and one whose action has ended no longer
  // counts.
  int flyers() {
    int n = 0;
    for (eng::Node* child : board->gamePlayPanels->panelLayer->children())
      n += child->localZOrder() == 300 && child->actionByTag(kNonBlockingActionTag);
    return n;
  }
  int effects(const std::string& file) { return backend.audio->count("effect", file); }
  // Stars are numbered from 0, so lit(2) asks about the third. A star counts as lit once its
  // sprite shows the frame comstar.png.
  bool lit(int star) {
    return board->barStars[star]->spriteFrame() == eng::director().spriteFrameCache().frame("comstar.png");
  }

  GameScene* board = nullptr;
};

TEST_F(ScoreTest, ARemovalScoresMovesTheBarAndEmptiesTheCell) {
  ASSERT_NE(open(25), nullptr);  // target 1000
  Candy* c = candy(2, 3, 1);
  // Taken before the removal empties c->sprite. Afterwards the pointer serves only for comparing
  // addresses, since the sprite may be gone by then.
  MySprite* sprite = c->sprite.get();
  ASSERT_EQ(sprite->parent(), GameScene::gamePlayLayer);
  eng::LogCapture log;
  board->_resetCandyProprty(c);
  EXPECT_EQ(board->score, 27);
  EXPECT_EQ(board->scoreLabel->string(), "27");
  EXPECT_FLOAT_EQ(board->scorePercent, 2);  // 2700 / 1000, truncated
  EXPECT_FLOAT_EQ(board->scoreBar->percent(), 2);
  EXPECT_TRUE(log.contains("percent 2.000000 and perpreve 0.000000 "));
  EXPECT_EQ(c->type, -1);
  EXPECT_FALSE(c->sprite);
  EXPECT_EQ(c->specialType, SpecialKind::None);
  for (eng::Node* child : GameScene::gamePlayLayer->children()) EXPECT_NE(child, sprite);
}

TEST_F(ScoreTest, StarsLightHighestFirstOnePerRemoval) {
  ASSERT_NE(open(26), nullptr);  // target 200
  // The star table is indexed by this number less one, so level 26 writes no_of_stars[25].
  GameScene::currentLevelNumber = 26;
  board->_resetCandyProprty(candy(0, 0, 1));
  board->_resetCandyProprty(candy(0, 1, 1));
  EXPECT_FLOAT_EQ(board->scorePercent, 27);
  // Points for a special made by a colour-bomb combination move the label only.
  board->score += 150;
  EXPECT_FLOAT_EQ(board->scoreBar->percent(), 27);

  // The score is now 54 + 150 + 27 = 231, which is 115 percent of 200 and is held at 100. All
  // three stars are due at once, yet this removal lights only the third.
  board->_resetCandyProprty(candy(0, 2, 1));
  EXPECT_EQ(board->score, 231);
  EXPECT_FLOAT_EQ(board->scorePercent, 100);
  EXPECT_TRUE(board->starReached[2]);
  EXPECT_FALSE(board->starReached[1]);
  EXPECT_TRUE(lit(2));
  EXPECT_FALSE(lit(1));
  EXPECT_EQ(CandyChain::no_of_stars[25], 3);
  EXPECT_EQ(effects("res/sound/star_3.wav"), 1);
  eng::Size bar = board->scoreBar->contentSize();
  EXPECT_EQ(board->barStars[2]->position(), eng::Vec2(bar.width * 0.95f, bar.height / 2));

  // The percentage cannot rise any more, but each further removal still lights the next star down:
  // first the second, then the first.
  board->_resetCandyProprty(candy(0, 3, 1));
  EXPECT_TRUE(board->starReached[1]);
  EXPECT_FALSE(board->starReached[0]);
  EXPECT_EQ(effects("res/sound/star_2.wav"), 1);
  board->_resetCandyProprty(candy(0, 4, 1));
  EXPECT_TRUE(board->starReached[0]);
  EXPECT_TRUE(lit(0));
  EXPECT_EQ(effects("res/sound/star_1.wav"), 1);
  // With all three stars lit, a sixth removal must not play a star sound again.
  board->_resetCandyProprty(candy(0, 5, 1));
  // Besides the removal bursts' own sound, only the three stars played.
  EXPECT_EQ(backend.audio->count("effect") - effects("res/sound/match3.wav"), 3);
  EXPECT_EQ(CandyChain::no_of_stars[25], 3);
}

TEST_F(ScoreTest, TheStarTableOnlyEverRises) {
  struct Case {
    int removals, saved, after;
  };
  // Target 200: 4 removals are 54 percent, 6 are 81; 2 stay below half.
  const Case cases[] = {{2, 0, 0}, {4, 0, 1}, {6, 1, 2}, {6, 3, 3}, {4, 2, 2}};
  for (const Case& c : cases) {
    // The trace packs both inputs into one number: 6 removals with 3 saved stars show as 63.
    SCOPED_TRACE(c.removals * 10 + c.saved);
    // Opening the level again for each case gives the removals a new board and a score that starts
    // from 0.
    ASSERT_NE(open(26), nullptr);
    GameScene::currentLevelNumber = 26;
    // The last two rows save more stars than the score earns, 3 against 2 and 2 against 1, and the
    // saved number must stay.
    CandyChain::no_of_stars[25] = c.saved;
    for (int i = 0; i < c.removals; ++i) board->_resetCandyProprty(candy(1, i, 3));
    EXPECT_EQ(CandyChain::no_of_stars[25], c.after);
  }
}

TEST_F(ScoreTest, SpecialsReportTheirKindBesideTheirColour) {
  ASSERT_NE(open(26), nullptr);  // targets: colour 2 x2, row eliminator x1, colour bomb x2
  advance(5);
  // A colour bomb counts twice, once as a special and once by its type 12.
  board->_resetCandyProprty(candy(3, 3, 12, SpecialKind::ColourBomb));
  EXPECT_EQ(board->targetSprites[2]->remaining, 0);
  // Two counts toward the target, but the points of one removal.
  EXPECT_EQ(board->score, 27);
  EXPECT_EQ(flyers(), 2);

  // A row eliminator of colour 2 flies to both its counters.
  board->_resetCandyProprty(candy(3, 4, 2, SpecialKind::RowEliminator));
  EXPECT_EQ(board->targetSprites[0]->remaining, 1);
  EXPECT_EQ(board->targetSprites[1]->remaining, 0);
  // No time has passed between the removals, so the first two flyers are still under way and the
  // total is 4.
  EXPECT_EQ(flyers(), 4);
  EXPECT_EQ(board->score, 54);
}

TEST_F(ScoreTest, CollectMarkerAndBombCountdownGoWithTheCandy) {
  ASSERT_NE(open(26), nullptr);
  Candy* c = candy(4, 4, 2);
  c->collectSprite = eng::Sprite::createWithFrameName("collect.png");
  c->sprite->addChild(c->collectSprite.get());
  eng::Label* countdown = eng::Label::createWithBMFont("res/fonts-export.fnt", "15");
  ASSERT_NE(countdown, nullptr);
  c->bombLabel = countdown;
  c->sprite->addChild(countdown);
  // Holds the label past the removal, which detaches it from the sprite. Without this reference,
  // reading countdown->parent() below could touch a destroyed label.
  eng::Ref<eng::Label> held(countdown);
  board->_resetCandyProprty(c);
  EXPECT_FALSE(c->collectSprite);
  EXPECT_EQ(c->bombLabel, nullptr);
  EXPECT_EQ(countdown->parent(), nullptr);
  EXPECT_EQ(board->targetSprites[0]->remaining, 1);
}

TEST_F(ScoreTest, ObjectsAndEmptyCellsAreLeftAlone) {
  ASSERT_NE(open(25), nullptr);
  Candy* object = candy(0, 0, 7);
  Candy* empty = candy(0, 1, 3);
  // The type stays 3, so it is the missing sprite alone that marks the cell as empty. A removal
  // that went ahead would set the type to -1.
  empty->sprite = nullptr;
  board->_resetCandyProprty(object);
  board->_resetCandyProprty(empty);
  EXPECT_EQ(board->score, 0);
  EXPECT_EQ(board->scoreLabel->string(), "0");
  EXPECT_EQ(object->type, 7);
  EXPECT_TRUE(object->sprite);
  EXPECT_EQ(empty->type, 3);
  EXPECT_EQ(flyers(), 0);
  EXPECT_EQ(backend.audio->count("effect"), 0);
}

TEST_F(ScoreTest, ATargetOfZeroIsReachedWithTheFirstCandy) {
  ASSERT_NE(open(25), nullptr);
  // Set after the level has opened, because opening it loads its own target. The percentage must
  // come out as 100 and not from a division by zero.
  LevelReadFromJson::target = 0;
  board->_resetCandyProprty(candy(0, 0, 1));
  EXPECT_FLOAT_EQ(board->scorePercent, 100);
}

TEST_F(ScoreTest, ResultPanelShowsTheLevelsStars) {
  ASSERT_NE(open(25), nullptr);
  GameScene::currentLevelNumber = 25;
  const char* frames[] = {"clstar.png", "midstar.png", "leftstar.png"};
  // Positions are fractions of the panel's size, one for each frame name above, in the order the
  // stars are added.
  const eng::Vec2 at[] = {{0.245f, 0.63f}, {0.5f, 0.695f}, {0.76f, 0.64f}};
  // 7 lies outside the range of 0 to 3 stars and must draw none.
  for (int stars : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE(stars);
    CandyChain::no_of_stars[24] = stars;
    eng::Layer* result = eng::Layer::create();
    eng::Sprite* panel = eng::Sprite::createWithFrameName("newtarget.png");
    // drawStar() finds the panel by this name, so a layer without such a child, as at the end of
    // this test, gets a log line instead of stars.
    result->addChild(panel, 1, "targetwinpanel");
    board->drawStar(result, true);
    int shown = stars <= 3 ? stars : 0;
    ASSERT_EQ(panel->childCount(), size_t(shown));
    eng::Size size = panel->contentSize();
    for (int i = 0; i < shown; ++i) {
      auto* star = static_cast<eng::Sprite*>(panel->children()[i]);
      EXPECT_EQ(star->spriteFrame(), eng::director().spriteFrameCache().frame(frames[i]));
      EXPECT_EQ(star->localZOrder(), 4);
      EXPECT_EQ(star->position(), eng::Vec2(size.width * at[i].x, size.height * at[i].y));
    }
  }
  eng::LogCapture log;
  board->drawStar(eng::Layer::create(), true);
  EXPECT_TRUE(log.contains("targetwinpanel"));
}

TEST(ScoreStarValueTest, JoinsTheEntriesWithCommas) {
  int values[] = {2, 0, 3};
  EXPECT_EQ(GameScene::starValueToString(values, 3), "2,0,3");
  // The count decides how much is read, not the array: 1 takes the first entry with no comma after
  // it, and 0 gives an empty string.
  EXPECT_EQ(GameScene::starValueToString(values, 1), "2");
  EXPECT_EQ(GameScene::starValueToString(values, 0), "");
  int scores[] = {-5, 12345};
  EXPECT_EQ(GameScene::starValueToString(scores, 2), "-5,12345");
}

}  // namespace
