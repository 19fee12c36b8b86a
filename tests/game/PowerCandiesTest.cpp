/*
 * Checks how a board candy becomes a special one, through the two board calls that do it:
 * generateSpecialCandy, which pays nothing for a plain candy, and generateSpecial, which also pays
 * points and, while the bonus runs, spends a move. The tests open a fixed level whose ice, chain,
 * lock, bomb, stone and hole supply the awkward cells. They write straight into candies and static
 * game state, call the board, then read back picture, tag, kind, particles and labels. Cases in
 * one loop share a board, so they use different cells and compare running totals with values read
 * before the call.
 */
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "Utility.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/BoardTest.h"

namespace {

// Level 60: ice (1, 1), chain (1, 3), a heavier lock (1, 5), two layers (2, 2), a bomb (3, 3),
// a stone (4, 4) and a hole (7, 0) on an otherwise plain board.
constexpr int kSpecialsLevel = 60;

// Called without an object, so candyAt has to stay a static member for this alias to work.
constexpr auto at = &GameScene::candyAt;

// False for a missing sprite, so a cell that lost its sprite fails the check instead of crashing
// it.
bool shows(const eng::Sprite* sprite, const std::string& frame) {
  return sprite && sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
}

// Looks at direct children only; the sprite must not be null.
std::vector<eng::ParticleSystem*> particlesOn(eng::Sprite* sprite) {
  std::vector<eng::ParticleSystem*> found;
  for (eng::Node* child : sprite->children())
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(child)) found.push_back(p);
  return found;
}

// Every special sparkles; a T/L also glows.
void expectSparkles(eng::Sprite* sprite, SpecialKind kind) {
  std::vector<eng::ParticleSystem*> particles = particlesOn(sprite);
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(particles.size(), kind == SpecialKind::TLBlast ? 2u : 1u);
  for (eng::ParticleSystem* p : particles) {
    // Position tells which of the two settings a system must match, so the order of the children
    // does not matter.
    if (p->position() == eng::Vec2(36, 36)) {
      EXPECT_FLOAT_EQ(p->scale(), 1.2f);
      EXPECT_FLOAT_EQ(p->life(), 1.0f);
    } else {
      EXPECT_EQ(p->position(), eng::Vec2(46, 43));
      EXPECT_FLOAT_EQ(p->scale(), 0.5f);
    }
  }
}

class PowerCandiesTest : public game_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the board
    // without a null check.
    ASSERT_NE(openBoard(kSpecialsLevel, {.pastPanel = false}), nullptr);
  }
  // The count keeps growing during a test, so callers read it before the call and compare
  // afterwards.
  int effects(const std::string& file = "") { return backend.audio->count("effect", file); }
};

TEST_F(PowerCandiesTest, AMatchTurnsThePlainCandyItselfIntoEachKind) {
  struct Case {
    int row, col;
    const char* prefix;
    SpecialKind kind;
    int colour;
    const char* frame;
  };
  const int sounds = effects();
  // The picture's name is put together from prefix and colour: "row" and 3 give row3.png.
  for (const Case& c : {Case{0, 0, "row", SpecialKind::RowEliminator, 3, "row3.png"},
                        Case{0, 2, "column", SpecialKind::ColumnEliminator, 2, "column2.png"},
                        Case{5, 5, "tandl_", SpecialKind::TLBlast, 5, "tandl_5.png"},
                        Case{6, 6, "", SpecialKind::ColourBomb, 12, "12.png"},
                        Case{2, 2, "column", SpecialKind::ColumnEliminator, 4,
                             "column4.png"}}) {  // a layered tile is no lock
    SCOPED_TRACE(c.frame);
    Candy* candy = at(c.row, c.col);
    // 12 is the type the candy must have as a colour bomb, so that case starts from colour 1; the
    // others start with the colour they keep.
    candy->type = c.colour == 12 ? 1 : c.colour;
    // With the tag at 1 in the colour-bomb case, the tag check below passes only if the call
    // updates the tag too.
    candy->sprite->setTag(candy->type);
    MySprite* sprite = candy->sprite.get();

    board->generateSpecialCandy(candy, c.prefix, c.kind, c.colour);

    // The same object, not a new one: only a candy that is already special has its sprite
    // replaced, as a later test shows.
    EXPECT_EQ(candy->sprite.get(), sprite);
    EXPECT_TRUE(shows(sprite, c.frame));
    EXPECT_EQ(candy->specialType, c.kind);
    EXPECT_EQ(candy->type, c.colour);
    EXPECT_EQ(sprite->tag(), c.colour);
    expectSparkles(sprite, c.kind);
  }
  // The candies of the line score when they are removed, not the special.
  EXPECT_EQ(board->score, 0);
  EXPECT_EQ(effects(), sounds);
}

TEST_F(PowerCandiesTest, LockedEmptyOrUnknownCellsAreLeftAlone) {
  eng::LogCapture log;
  struct Case {
    int row, col;
    const char* prefix;
    int colour;
  };
  // The first three cells are locked. (0, 0) takes row3.png in the test above, so here only the
  // missing picture stops it.
  for (const Case& c : {Case{1, 1, "row", 2}, Case{1, 3, "row", 2}, Case{1, 5, "column", 2},
                        Case{0, 0, "row", 7}}) {  // no picture for colour 7
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    Candy* candy = at(c.row, c.col);
    // Read before the call, so the check below compares with the old picture.
    const std::string frame = candy->get_NormalCandy_Name();
    const int type = candy->type;
    board->generateSpecialCandy(candy, c.prefix, SpecialKind::RowEliminator, c.colour);
    EXPECT_EQ(candy->specialType, SpecialKind::None);
    EXPECT_EQ(candy->type, type);
    EXPECT_TRUE(shows(candy->sprite.get(), frame));
    EXPECT_TRUE(particlesOn(candy->sprite.get()).empty());
  }
  EXPECT_TRUE(log.contains("special: no frame row7.png"));

  // A hole still has a Candy object, but one without a sprite, so the call has to cope with a null
  // sprite.
  Candy* hole = at(7, 0);
  board->generateSpecialCandy(hole, "row", SpecialKind::RowEliminator, 2);
  EXPECT_FALSE(hole->sprite);
  EXPECT_EQ(hole->specialType, SpecialKind::None);

  // The cast forces in a kind for which the board has no effect; it must end in a log line.
  board->_handleSpecialCandy(static_cast<SpecialKind>(9), 2, 2);
  EXPECT_TRUE(log.contains("special: no effect of kind 9 at (2, 2)"));
}

TEST_F(PowerCandiesTest, ASpecialChosenAgainFiresAndGetsAFreshPicture) {
  Candy* candy = at(4, 1);
  candy->type = 2;
  board->generateSpecialCandy(candy, "row", SpecialKind::RowEliminator, 2);
  // The reference keeps the old sprite alive after the board drops it. Its parent can still be
  // asked, and the new sprite cannot reuse its address, which would spoil the comparison below.
  eng::Ref<MySprite> old = candy->sprite;

  board->generateSpecialCandy(candy, "", SpecialKind::ColourBomb, 12);

  // Whatever the fired effect left, the old picture is off the board.
  EXPECT_EQ(old->parent(), nullptr);
  MySprite* fresh = candy->sprite.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old.get());
  // A new sprite inherits nothing from the old one, so layer, order, tag, position and cell all
  // have to be set again.
  EXPECT_EQ(fresh->parent(), GameScene::gamePlayLayer);
  EXPECT_EQ(fresh->localZOrder(), 5);
  EXPECT_TRUE(shows(fresh, "12.png"));
  EXPECT_EQ(fresh->tag(), 12);
  EXPECT_EQ(fresh->position(), Utility::get_X_and_Y(4, 1));
  EXPECT_EQ(fresh->row, 4);
  EXPECT_EQ(fresh->column, 1);
  EXPECT_EQ(candy->type, 12);
  EXPECT_EQ(candy->specialType, SpecialKind::ColourBomb);
  expectSparkles(fresh, SpecialKind::ColourBomb);
}

TEST_F(PowerCandiesTest, EffectsAndTheMoveBonusPayAndOnlyTheBonusTakesMoves) {
  struct Case {
    const char* name;
    bool bonus, sound, alreadySpecial;
    int movesBefore, movesAfter;
    bool converted, animates;
  };
  // Points come in every case, moves go only in the bonus: 3 becomes 2, while 0 stays 0 and never
  // turns negative.
  const Case cases[] = {
      {"colour-bomb effect", false, true, false, 10, 10, true, false},
      {"bonus", true, true, false, 3, 2, true, true},
      {"bonus, sound off", true, false, false, 3, 2, true, true},
      {"bonus on a special", true, true, true, 3, 2, false, false},
      {"bonus, last move", true, true, false, 0, 0, true, false},
  };
  int col = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A converted candy stays special, so every case takes the next column of row 6.
    Candy* candy = at(6, col++);
    candy->specialType = c.alreadySpecial ? SpecialKind::RowEliminator : SpecialKind::None;
    const std::string plain = candy->get_NormalCandy_Name();
    const int type = candy->type;
    board->bonusRunning = c.bonus;
    MainPage::soundVolume = c.sound;
    LevelReadFromJson::moves = c.movesBefore;
    board->movesLabel->setString(std::to_string(c.movesBefore));
    // The score runs on through the cases, 150 more each time, so it is compared with its value
    // before the call.
    const int score = board->score;
    const int sounds = effects("res/sound/specialgenrate.wav");

    board->generateSpecial(candy, "column", SpecialKind::ColumnEliminator, type);

    EXPECT_EQ(board->score, score + 150);
    EXPECT_EQ(board->scoreLabel->string(), std::to_string(score + 150));
    EXPECT_EQ(LevelReadFromJson::moves, c.movesAfter);
    EXPECT_EQ(board->movesLabel->string(), std::to_string(c.movesAfter));
    EXPECT_EQ(candy->type, type);
    EXPECT_EQ(candy->specialType, c.converted ? SpecialKind::ColumnEliminator : SpecialKind::RowEliminator);
    // The already special case had only its field set, so its sprite still shows the plain picture
    // and carries no particles.
    EXPECT_TRUE(shows(candy->sprite.get(), c.converted ? "column" + std::to_string(type) + ".png" : plain));
    EXPECT_EQ(particlesOn(candy->sprite.get()).size(), c.converted ? 1u : 0u);
    // A bonus that lands on a special spends its move but neither sounds nor animates. With no
    // moves left the candy is converted, yet again without sound or animation.
    EXPECT_EQ(effects("res/sound/specialgenrate.wav") - sounds, c.bonus && c.sound && c.animates ? 1 : 0);
    EXPECT_EQ(board->movesLabel->runningActionCount() > 0, c.animates);
    if (c.animates) {
      stepFrames(4);  // most of the way down to 0.3
      EXPECT_LT(board->movesLabel->scale(), 0.35f);
      // Lets the label return to its resting scale and the animation end, because the next case
      // checks whether any action runs on it.
      advance(0.1);
      EXPECT_FLOAT_EQ(board->movesLabel->scale(), 0.5f);
    }
  }
}

TEST_F(PowerCandiesTest, EffectsDefuseBombsAndSkipStonesAndHoles) {
  eng::LogCapture log;
  Candy* bomb = at(3, 3);
  ASSERT_NE(bomb->bombLabel, nullptr);
  // Keeps the label alive after the bomb lets go of it, so its parent can be checked.
  eng::Ref<eng::Label> label(bomb->bombLabel);
  board->generateSpecial(bomb, "tandl_", SpecialKind::TLBlast, bomb->type);
  EXPECT_EQ(bomb->bombLabel, nullptr);
  EXPECT_EQ(label->parent(), nullptr);
  EXPECT_TRUE(shows(bomb->sprite.get(), "tandl_" + std::to_string(bomb->type) + ".png"));
  expectSparkles(bomb->sprite.get(), SpecialKind::TLBlast);

  // The move bonus may draw a stone: it spends the move and the points, and the stone stays.
  Candy* stone = at(4, 4);
  ASSERT_EQ(stone->type, -2);
  board->bonusRunning = true;
  LevelReadFromJson::moves = 2;
  board->generateSpecial(stone, "row", SpecialKind::RowEliminator, stone->type);
  EXPECT_EQ(LevelReadFromJson::moves, 1);
  // 150 for the bomb and 150 for the stone.
  EXPECT_EQ(board->score, 300);
  EXPECT_EQ(stone->specialType, SpecialKind::None);
  EXPECT_TRUE(shows(stone->sprite.get(), "stone_2.png"));
  // The stone's type -2 goes into the name, which gives row-2.png.
  EXPECT_TRUE(log.contains("special: no frame row-2.png"));

  // The bonus is still running here, yet a hole neither pays nor takes a move.
  board->generateSpecial(at(7, 0), "row", SpecialKind::RowEliminator, 1);
  EXPECT_EQ(board->score, 300);
  EXPECT_EQ(LevelReadFromJson::moves, 1);
}

TEST_F(PowerCandiesTest, ABombMadeIntoASpecialByAMatchLosesItsCountdown) {
  // Before, the new eliminator kept counting down and lost the level from under the player.
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  Candy* bomb = at(3, 3);
  ASSERT_NE(bomb->bombLabel, nullptr);
  eng::Ref<eng::Label> label(bomb->bombLabel);
  // One move is left on the countdown, so the next counted move would set the bomb off.
  label->setString("1");
  // Columns 0 to 2 get the bomb's colour and make a line of four with it.
  for (int col = 0; col <= 2; ++col) at(3, col)->type = bomb->type;
  // Always another colour from 1 to 5, so the line ends at the bomb: 2 gives 3, and 5 wraps round
  // to 1.
  at(3, 4)->type = bomb->type % 5 + 1;
  board->isSwapped = true;
  // The swap goes from (3, 4) to (3, 3), which makes the bomb's cell the one where the special of
  // the four is placed.
  GameScene::swapToRow = GameScene::swapFromRow = 3;
  GameScene::swapToCol = 3;
  GameScene::swapFromCol = 4;
  Utility::detectHorz_VertMatches();
  board->removeMatchedCandy();
  ASSERT_EQ(bomb->specialType, SpecialKind::ColumnEliminator);
  EXPECT_EQ(bomb->bombLabel, nullptr);
  EXPECT_EQ(label->parent(), nullptr);
  const int moves = LevelReadFromJson::moves;
  board->movesNbomb();
  // Only the ordinary cost of one move may be gone.
  EXPECT_EQ(LevelReadFromJson::moves, moves - 1) << "no bomb went off";
}

TEST_F(PowerCandiesTest, BurstColourNamesNameFramesOfTheSheets) {
  const char* names[] = {"blue", "purple", "orange", "green", "yellow", "red", "blue", "blue"};
  // Colours 1 to 5 have names of their own; 0, 6 and 12 lie outside that range and all give blue.
  const int colours[] = {0, 1, 2, 3, 4, 5, 6, 12};
  for (int i = 0; i < 8; ++i) {
    std::string name = board->getMatchSpriteName(colours[i]);
    EXPECT_EQ(name, names[i]) << colours[i];
    EXPECT_NE(eng::director().spriteFrameCache().frame(name + ".png"), nullptr) << name;
  }
}

}  // namespace
