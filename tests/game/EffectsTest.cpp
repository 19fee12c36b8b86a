// Effects of special candies on painted boards: what each clears, the chain reactions, how long
// the board is held, the colour bomb's delayed hits and the removal burst.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "MainPage.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/AnimationCache.h"
#include "engine/EventDispatcher.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::boardText;
using game_testing::cellAt;
using game_testing::paintBoard;
using game_testing::paintCell;

// A stone of strength 2 at (4, 4) among other blockers.
constexpr int kBlockerLevel = 60;

// Neighbours differ along rows and columns: no line anywhere.
const std::vector<std::string> kNoLines = {"24135241", "52413524", "35241352", "13524135",
                                           "41352413", "24135241", "52413524", "35241352"};

class EffectsTest : public game_testing::BoardTest {
 protected:
  void open(int level) {
    ASSERT_TRUE(eng::director().animationCache().addFile("res/assests/myanimatio.plist"));
    // Only the effects change the board here.
    ASSERT_NE(openBoard(level, {.tick = Tick::Stopped}), nullptr);
    paintBoard(kNoLines, 'O');
  }
  void SetUp() override {
    BoardTest::SetUp();
    open(kOpenLevel);
  }
  void makeSpecial(int row, int col, SpecialKind kind) {
    cellAt(row, col)->specialType = kind;
    if (kind == SpecialKind::ColourBomb) cellAt(row, col)->type = 12;
  }
  int sounds(const std::string& file) { return backend.audio->count("effect", file); }
  static double lengthOf(const char* animation) {
    return eng::director().animationCache().animation(animation)->duration();
  }
  // Cells of the lowest 8 rows that are empty, as text ('-' empty, '.' anything else).
  static std::vector<std::string> emptied() {
    std::vector<std::string> out = boardText(8);
    for (auto& line : out)
      for (char& ch : line) ch = ch == '-' ? '-' : '.';
    return out;
  }
  int childrenAtZ(eng::Node* layer, int z) {
    int n = 0;
    for (eng::Node* child : layer->children()) n += child->localZOrder() == z;
    return n;
  }

  static int flashes(eng::Node* layer) {
    int n = 0;
    for (eng::Node* child : layer->children()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(child);
      for (const char* frame : {"explosion0.png", "explosion1.png", "explosion2.png"})
        n += sprite && child->localZOrder() == 100 &&
             sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
    }
    return n;
  }
};

TEST_F(EffectsTest, RowAndColumnWalksFireTheSpecialsTheyMeet) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> row, column;  // row and column eliminators
    std::vector<std::pair<int, int>> iced;
    std::vector<std::string> after;
    int sweeps;
  };
  const std::vector<Case> cases = {
      {"alone: the origin is only hit",
       {{2, 1}},
       {},
       {},
       {"........", "........", "........", "........", "........", "--------", "........", "........"},
       1},
      // The iced candy loses its ice in the first pass and goes in the second.
      {"a second row eliminator walks the row again",
       {{2, 1}, {2, 5}},
       {},
       {{2, 6}},
       {"........", "........", "........", "........", "........", "--------", "........", "........"},
       2},
      {"a column eliminator clears its column too",
       {{2, 1}},
       {{2, 4}},
       {},
       {"....-...", "....-...", "....-...", "....-...", "....-...", "--------", "....-...", "....-..."},
       2},
      {"a column walk bottom to top",
       {},
       {{5, 3}},
       {{0, 3}},
       {"...-....", "...-....", "...-....", "...-....", "...-....", "...-....", "...-....", "........"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(kNoLines, 'O');
    for (auto [r, col] : c.iced) paintCell(r, col, 'x');
    for (auto [r, col] : c.row) makeSpecial(r, col, SpecialKind::RowEliminator);
    for (auto [r, col] : c.column) makeSpecial(r, col, SpecialKind::ColumnEliminator);
    const int before = sounds("res/sound/srowcol.wav");
    if (c.row.empty())
      board->_columnEliminatorAction(c.column[0].first, c.column[0].second);
    else
      board->_rowEliminatorAction(c.row[0].first, c.row[0].second);
    EXPECT_EQ(emptied(), c.after);
    EXPECT_EQ(sounds("res/sound/srowcol.wav") - before, c.sweeps);
    advance(1.5);
  }
}

TEST_F(EffectsTest, EachEffectHoldsTheBoardForItsOwnTime) {
  struct Case {
    const char* what;
    int frames;  // at 60 frames a second: still held after frames, let go one frame later
  };
  const Case cases[] = {{"row", 32}, {"column", 23}, {"blast", 23}, {"colour bomb", 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(kNoLines, 'O');
    Utility::fill_Matrix = true;
    std::string what = c.what;
    if (what == "row") board->_rowEliminatorAction(3, 3);
    if (what == "column") board->_columnEliminatorAction(3, 3);
    if (what == "blast") board->_TLEliminatorAnimation(3, 3, 2, 1);
    if (what == "colour bomb") {
      makeSpecial(3, 3, SpecialKind::ColourBomb);
      board->_colorEliminatorAction(3, 3, 9, SpecialKind::None);  // no candy of that colour
    }
    EXPECT_FALSE(Utility::fill_Matrix);
    stepFrames(c.frames);
    EXPECT_FALSE(Utility::fill_Matrix);
    stepFrames(2);
    EXPECT_TRUE(Utility::fill_Matrix);
    advance(1.5);
  }
}

TEST_F(EffectsTest, ABlastStillOnTheBoardWalksItsSquareTwiceAChainedOneOnce) {
  // Fired while on the board: the iced candy loses its ice and then goes.
  paintCell(3, 4, 'x');
  makeSpecial(3, 3, SpecialKind::TLBlast);
  board->_handleSpecialCandy(SpecialKind::TLBlast, 3, 3);
  EXPECT_EQ(emptied(), (std::vector<std::string>{"........", "........", "........", "..---...", "..---...",
                                                 "..---...", "........", "........"}));
  EXPECT_EQ(sounds("res/sound/bombexplode.wav"), 2);
  advance(1.5);

  // Reached by a row walk it was hit first: one walk, and the ice only breaks.
  paintBoard(kNoLines, 'O');
  paintCell(4, 4, 'x');
  makeSpecial(3, 3, SpecialKind::TLBlast);
  makeSpecial(3, 0, SpecialKind::RowEliminator);
  board->_rowEliminatorAction(3, 0);
  EXPECT_EQ(sounds("res/sound/bombexplode.wav"), 3);
  ASSERT_TRUE(cellAt(4, 4)->sprite);
  EXPECT_EQ(GameScene::tile_Array[4 * 8 + 4]->value, 1);
  EXPECT_EQ(cellAt(4, 2)->type, -1);
  advance(1.5);

  // At a corner only the cells on the board are reached.
  paintBoard(kNoLines, 'O');
  makeSpecial(0, 7, SpecialKind::TLBlast);
  cellAt(0, 6)->removeSprite();  // an emptied cell is skipped
  cellAt(0, 6)->type = -1;
  board->_TLEliminatorAnimation(0, 7, 2, 1);
  EXPECT_EQ(emptied(), (std::vector<std::string>{"........", "........", "........", "........", "........",
                                                 "........", "......--", "......--"}));
}

TEST_F(EffectsTest, AColourBombHitsItsTargetsWhenTheirGlowsEnd) {
  makeSpecial(4, 4, SpecialKind::ColourBomb);
  makeSpecial(
      0, 3, SpecialKind::RowEliminator);  // a row eliminator of the colour: it fires instead of merely going
  const int burstsBefore = childrenAtZ(GameScene::gamePlayLayer, 400);
  board->_colorEliminatorAction(4, 4, 4, SpecialKind::None);
  EXPECT_EQ(cellAt(4, 4)->type, -1);  // the bomb goes first
  // One beam and one glow per candy of colour 4, one glow at the bomb.
  int targets = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) targets += cellAt(r, c)->type == 4;
  EXPECT_EQ(childrenAtZ(GameScene::gamePlayLayer, 400) - burstsBefore, 2 * targets + 1);
  EXPECT_EQ(cellAt(0, 3)->type, 4);  // nothing is hit before the glows end
  EXPECT_EQ(sounds("res/sound/match5.wav"), 1);

  advance(lengthOf("match5glow") + 0.05);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_NE(cellAt(r, c)->type, 4) << r << ", " << c;
  EXPECT_EQ(boardText(8)[7], "--------");  // the eliminator's row
  EXPECT_EQ(cellAt(1, 0)->type, 5);        // other colours stay
}

TEST_F(EffectsTest, ATargetClearedBeforeItsGlowEndsIsLeftAlone) {
  makeSpecial(4, 4, SpecialKind::ColourBomb);
  board->_colorEliminatorAction(4, 4, 4, SpecialKind::RowEliminator);
  board->checkRemovingCandy(cellAt(0, 3));  // another effect takes one target first
  advance(lengthOf("match5glow") / 2);
  ASSERT_EQ(cellAt(0, 3)->type, -1);
  advance(lengthOf("match5glow"));
  EXPECT_EQ(cellAt(0, 3)->type, -1);
  EXPECT_EQ(cellAt(0, 3)->specialType, SpecialKind::None);
  EXPECT_FALSE(cellAt(0, 3)->sprite);
}

TEST_F(EffectsTest, TwoColourBombsHitEverySpriteStonesAndObjectsToo) {
  open(kBlockerLevel);
  paintCell(4, 4, 'S');
  GameScene::stones[4 * 8 + 4] = 2;
  paintCell(6, 6, 'O');
  makeSpecial(2, 5, SpecialKind::ColourBomb);
  board->_colorEliminatorAction(2, 5, 12, SpecialKind::ColourBomb);
  advance(lengthOf("match5glow") + 0.05);
  EXPECT_EQ(GameScene::stones[4 * 8 + 4], 0);
  EXPECT_EQ(cellAt(4, 4)->type, -1);
  EXPECT_EQ(cellAt(6, 6)->type, 6);  // objects are not removed by a hit
  EXPECT_EQ(cellAt(0, 0)->type, -1);
  EXPECT_EQ(cellAt(7, 7)->type, -1);
}

TEST_F(EffectsTest, RemovingABlastExplodesAndShakesOtherCandiesOnlyBurst) {
  eng::Layer* effects = board->effectsLayer;
  eng::Vec2 home = effects->position();
  eng::Vec2 playHome = GameScene::gamePlayLayer->position();
  const int before = childrenAtZ(GameScene::gamePlayLayer, 400);

  board->checkRemovingCandy(cellAt(2, 2));
  EXPECT_EQ(flashes(effects), 0);
  EXPECT_EQ(childrenAtZ(GameScene::gamePlayLayer, 400) - before, 2);  // the burst and its colour
  EXPECT_EQ(sounds("res/sound/match3.wav"), 1);

  makeSpecial(5, 5, SpecialKind::TLBlast);
  board->checkRemovingCandy(cellAt(5, 5));
  EXPECT_EQ(flashes(effects), 3);
  stepFrames(2);
  EXPECT_NE(effects->position(), home);
  advance(std::max(0.6, lengthOf("default")) + 0.05);  // the last flash ends at 0.6 s
  EXPECT_EQ(flashes(effects), 0);
  EXPECT_EQ(childrenAtZ(GameScene::gamePlayLayer, 400), before);
  // The shakes end where they started.
  EXPECT_NEAR(effects->position().x, home.x, 1e-3);
  EXPECT_NEAR(effects->position().y, home.y, 1e-3);
  EXPECT_NEAR(GameScene::gamePlayLayer->position().x, playHome.x, 1e-3);
  EXPECT_NEAR(GameScene::gamePlayLayer->position().y, playHome.y, 1e-3);
}

TEST_F(EffectsTest, AColourBombSwappedWithAPlainCandyClearsThePartnersColour) {
  makeSpecial(3, 3, SpecialKind::ColourBomb);
  const int partner = cellAt(3, 4)->type;
  eng::director().eventDispatcher().setEnabled(true);
  drag(Utility::get_X_and_Y(3, 3), Utility::get_X_and_Y(3, 3) + eng::Vec2(40, 0));
  advance(0.2 + lengthOf("match5glow"));
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_NE(cellAt(r, c)->type, partner) << r << ", " << c;
  // The bomb has moved to the neighbour's cell and went with its own hit.
  EXPECT_EQ(cellAt(3, 4)->type, -1);
  EXPECT_EQ(cellAt(3, 3)->type, -1);
}

TEST_F(EffectsTest, TwoEliminatorsSwappedClearOneRowAndOneColumnWhicheverWayWithOneSound) {
  // Before, the row walk set off the partner again: a row eliminator dragged left onto a column
  // eliminator cleared two columns, and sideways swaps sounded three or four times.
  struct Direction {
    const char* what;
    int rowStep, colStep;
  };
  const Direction directions[] = {{"right", 0, 1}, {"left", 0, -1}, {"up", 1, 0}, {"down", -1, 0}};
  for (const Direction& d : directions)
    for (auto [touchedKind, neighbourKind] :
         {std::pair{SpecialKind::RowEliminator, SpecialKind::ColumnEliminator},
          {SpecialKind::ColumnEliminator, SpecialKind::RowEliminator},
          {SpecialKind::RowEliminator, SpecialKind::RowEliminator},
          {SpecialKind::ColumnEliminator, SpecialKind::ColumnEliminator}}) {
      SCOPED_TRACE(testing::Message()
                   << d.what << ", kinds " << codeOf(touchedKind) << " with " << codeOf(neighbourKind));
      paintBoard(kNoLines, 'O');
      eng::director().eventDispatcher().setEnabled(true);
      makeSpecial(3, 3, touchedKind);
      makeSpecial(3 + d.rowStep, 3 + d.colStep, neighbourKind);
      const int before = sounds("res/sound/srowcol.wav");
      drag(Utility::get_X_and_Y(3, 3),
           Utility::get_X_and_Y(3, 3) + eng::Vec2(40.0f * d.colStep, 40.0f * d.rowStep));
      stepFrames(10);
      // The touched cell's row and the neighbour cell's column.
      std::vector<std::string> want(8, "........");
      want[7 - 3] = "--------";
      const int column = 3 + d.colStep;
      for (auto& line : want) line[size_t(column)] = '-';
      EXPECT_EQ(emptied(), want);
      EXPECT_EQ(sounds("res/sound/srowcol.wav") - before, 1);
      advance(1.0);
    }
}

TEST_F(EffectsTest, AColourBombSetOffByAnotherEffectClearsAColourOnTheBoard) {
  // Before, it cleared whatever the last swap's line left in colorBombColor: 0 and 12 cleared
  // nothing at all.
  struct Case {
    int stored, cleared;  // cleared: the colour that must be gone afterwards
  };
  // When the bomb goes off, colours 2, 4 and 5 are the most common left (12 each): the lowest.
  for (const Case& c : {Case{3, 3}, Case{0, 2}, Case{12, 2}, Case{9, 2}}) {
    SCOPED_TRACE(c.stored);
    paintBoard(kNoLines, 'O');
    makeSpecial(2, 1, SpecialKind::RowEliminator);
    makeSpecial(2, 5, SpecialKind::ColourBomb);
    board->colorBombColor = c.stored;
    board->_rowEliminatorAction(2, 1);
    advance(lengthOf("match5glow") + 0.05);
    int left = 0;
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col) left += cellAt(r, col)->type == c.cleared;
    EXPECT_EQ(left, 0);
    EXPECT_EQ(board->colorBombColor, c.cleared);
    advance(1.0);
  }
}

TEST_F(EffectsTest, AColourBombSwappedWithAStripeOrABlastTurnsThePartnersColourIntoThatSpecial) {
  struct Case {
    const char* what;
    SpecialKind partnerKind;
  };
  for (const Case& c :
       {Case{"eliminator", SpecialKind::RowEliminator}, Case{"blast", SpecialKind::TLBlast}}) {
    SCOPED_TRACE(c.what);
    paintBoard(kNoLines, 'O');
    eng::director().eventDispatcher().setEnabled(true);
    board->score = 0;
    makeSpecial(3, 3, SpecialKind::ColourBomb);
    makeSpecial(3, 4, c.partnerKind);
    const int colour = cellAt(3, 4)->type;
    int targets = 0;
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col) targets += cellAt(r, col)->type == colour;
    // Colour 2 stands lowest and leftmost at (0, 2): its special goes off first, on a full board.
    ASSERT_EQ(colour, 2);
    drag(Utility::get_X_and_Y(3, 3), Utility::get_X_and_Y(3, 3) + eng::Vec2(40, 0));
    advance(0.2 + lengthOf("match5glow") + 0.05);
    EXPECT_GE(board->score, 150 * targets) << "each target became a special first";
    int left = 0;
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col) left += cellAt(r, col)->type == colour;
    EXPECT_EQ(left, 0);
    const std::vector<std::string> gone = emptied();
    auto empty = [&](int r, int col) { return gone[size_t(7 - r)][size_t(col)] == '-'; };
    if (c.partnerKind == SpecialKind::TLBlast) {
      for (int r = 0; r <= 1; ++r)
        for (int col = 1; col <= 3; ++col) EXPECT_TRUE(empty(r, col)) << r << ", " << col;
    } else {
      bool rowGone = true, columnGone = true;
      for (int k = 0; k < 8; ++k) {
        rowGone = rowGone && empty(0, k);
        columnGone = columnGone && empty(k, 2);
      }
      EXPECT_TRUE(rowGone || columnGone);
    }
    advance(1.0);
  }
}

TEST_F(EffectsTest, WithSoundOffNoEffectPlays) {
  MainPage::soundVolume = false;
  makeSpecial(3, 3, SpecialKind::TLBlast);
  makeSpecial(3, 0, SpecialKind::RowEliminator);
  makeSpecial(6, 6, SpecialKind::ColourBomb);
  board->_rowEliminatorAction(3, 0);
  board->_colorEliminatorAction(6, 6, 2, SpecialKind::None);
  advance(2.0);
  EXPECT_EQ(backend.audio->count("effect"), 0);
  EXPECT_EQ(cellAt(3, 7)->type, -1);
}

}  // namespace

TEST_F(EffectsTest, BlastsAtOnceOrInTurnShakeTheBoardAsOneAndLeaveItInPlace) {
  struct Case {
    const char* what;
    std::function<void()> fire;
  };
  const Case cases[] = {
      {"a colour bomb swapped with a blast",
       [&] {
         makeSpecial(3, 3, SpecialKind::ColourBomb);
         makeSpecial(3, 4, SpecialKind::TLBlast);
         drag(Utility::get_X_and_Y(3, 3), Utility::get_X_and_Y(3, 3) + eng::Vec2(40, 0));
       }},
      {"blasts a few frames apart",
       [&] {
         for (int k = 0; k < 6; ++k) {
           makeSpecial(k, k, SpecialKind::TLBlast);
           board->checkRemovingCandy(cellAt(k, k));
           stepFrames(1);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paintBoard(kNoLines, 'O');
    eng::director().eventDispatcher().setEnabled(true);
    const int shakesBefore = sounds("res/sound/match3.wav");
    eng::Node* layers[] = {GameScene::gamePlayLayer, board->effectsLayer};
    const eng::Vec2 homes[] = {layers[0]->position(), layers[1]->position()};
    float farthest[2] = {0, 0};
    auto watch = [&] {
      for (int i = 0; i < 2; ++i) {
        eng::Vec2 off = layers[i]->position() - homes[i];
        farthest[i] = std::max({farthest[i], std::abs(off.x), std::abs(off.y)});
      }
    };
    c.fire();
    for (int frame = 0; frame < 4 * 60; ++frame) {
      watch();
      stepFrames(1);
    }
    ASSERT_GT(sounds("res/sound/match3.wav") - shakesBefore, 5) << "several blasts went off";
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "play layer" : "effects layer");
      EXPECT_GT(farthest[i], 3.0f) << "it shook";
      EXPECT_LE(farthest[i], 4.0f + 1e-3f);
      EXPECT_NEAR(layers[i]->position().x, homes[i].x, 1e-3);
      EXPECT_NEAR(layers[i]->position().y, homes[i].y, 1e-3);
    }
  }
}
