// Moves and the end of a level: charging a move, bombs counting down, the guide going away, the
// idle end check and the move bonus that leads to the win panel.
#include <algorithm>
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "TargetSprite.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/Delay.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::cellAt;
using game_testing::paintBoard;
using game_testing::paintCell;

// Level 90 with one target of kind 3.
constexpr int kTargetLevel = 91;

// No two neighbours share a colour; swapping (0, 2) with (1, 2) makes the line 1-1-1 in row 0.
const std::vector<std::string> kOneMoveBoard = {
    "35241352", "24135241", "13524135", "52413524", "41352413", "35241352", "24135241", "11524135",
};
// Stones everywhere but one plain candy at (5, 5): every bonus conversion must land there.
const std::vector<std::string> kOneCandyBoard = {
    "SSSSSSSS", "SSSSSSSS", "SSSSS2SS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
};

eng::Vec2 cell(int row, int col) { return Utility::get_X_and_Y(row, col); }

bool shows(const eng::Sprite* sprite, const std::string& frame) {
  return sprite && sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
}

eng::Sprite* childShowing(eng::Node* layer, const std::string& frame) {
  for (eng::Node* child : layer->children())
    if (auto* sprite = dynamic_cast<eng::Sprite*>(child); shows(sprite, frame)) return sprite;
  return nullptr;
}

std::vector<eng::ParticleSystem*> particlesOn(eng::Node* layer) {
  std::vector<eng::ParticleSystem*> found;
  for (eng::Node* child : layer->children())
    if (auto* particles = dynamic_cast<eng::ParticleSystem*>(child)) found.push_back(particles);
  return found;
}

int specialsOnBoard() {
  int n = 0;
  for (int k = 0; k < kVisibleCells; ++k) n += GameScene::candy_List[k]->specialType > SpecialKind::None;
  return n;
}

class EndOfLevelTest : public game_testing::BoardTest {
 protected:
  /// Opens the level past its start panel with `rows` painted on the visible board.
  GameScene* open(int level, const std::vector<std::string>& rows) {
    if (!openBoard(level)) return nullptr;
    paintBoard(rows);
    return board;
  }
  eng::Layer* hud() const { return board->gamePlayPanels->panelLayer.get(); }
  bool inputOn() const { return eng::director().eventDispatcher().isEnabled(); }
  void playTheLine() { drag(cell(0, 2), cell(1, 2)); }
  /// Makes a bomb showing `count` at the cell.
  void plantBomb(int row, int col, const char* count) {
    GameScene::tile_Array[row * 8 + col]->value = kBombTile;
    board->bombAndSpecial();
    ASSERT_NE(cellAt(row, col)->bombLabel, nullptr);
    cellAt(row, col)->bombLabel->setString(count);
  }
  /// Steps until the end check has decided, at most `seconds`.
  void untilDecided(double seconds) {
    for (int frames = int(seconds * 60); frames > 0 && board->levelRunning; --frames) stepFrames(1);
  }
  int failPanels() const {
    int n = 0;
    for (eng::Node* child : hud()->children()) n += child->childByName("levelfail") != nullptr;
    return n;
  }
  void untilBonus(double seconds) {
    for (int frames = int(seconds * 60); frames > 0 && !board->bonusRunning; --frames) stepFrames(1);
  }
};

TEST_F(EndOfLevelTest, AMoveTakesOneFromTheCounterAndPulsesItsLabel) {
  board = open(kShortLevel, kOneMoveBoard);
  ASSERT_NE(board, nullptr);
  playTheLine();
  EXPECT_EQ(LevelReadFromJson::moves, 9);
  EXPECT_EQ(board->movesLabel->string(), "9");
  float smallest = board->movesLabel->scale();
  for (int frame = 0; frame < 12; ++frame) {
    stepFrames(1);
    smallest = std::min(smallest, board->movesLabel->scale());
  }
  EXPECT_NEAR(smallest, 0.3f, 0.05f);
  EXPECT_FLOAT_EQ(board->movesLabel->scale(), 0.5f);
}

TEST_F(EndOfLevelTest, BombsCountDownAndOneAtZeroLosesTheLevel) {
  struct Case {
    const char* name;
    std::vector<const char*> counts;  // at (5, 5), (6, 6), ...
    std::vector<std::string> shown;
    int blasts;
    bool scoreReached;
  };
  const Case cases[] = {
      {"counting", {"3", "12"}, {"2", "11"}, 0, false},
      {"one goes off", {"1", "4"}, {"0", "3"}, 1, false},
      {"two go off", {"1", "1"}, {"0", "0"}, 2, false},
      // The bomb wins over a level that this very move completes.
      {"off on the winning move", {"1"}, {"0"}, 1, true},
      {"unreadable count left alone", {"x2"}, {"x2"}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = open(kShortLevel, kOneMoveBoard);
    ASSERT_NE(board, nullptr);
    for (size_t i = 0; i < c.counts.size(); ++i) plantBomb(5 + int(i), 5 + int(i), c.counts[i]);
    if (c.scoreReached) board->score = LevelReadFromJson::target;
    eng::LogCapture log;

    playTheLine();
    for (size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(cellAt(5 + int(i), 5 + int(i))->bombLabel->string(), c.shown[i]);
    std::vector<eng::ParticleSystem*> blasts = particlesOn(hud());
    ASSERT_EQ(int(blasts.size()), c.blasts);
    if (c.blasts > 0) {
      // The bomb took the last move; the counter never shows less than none.
      EXPECT_EQ(LevelReadFromJson::moves, 0);
      EXPECT_EQ(board->movesLabel->string(), "0");
      EXPECT_EQ(blasts[0]->localZOrder(), 200);
      EXPECT_EQ(blasts[0]->position(), cellAt(5, 5)->sprite->position());
    } else {
      EXPECT_EQ(LevelReadFromJson::moves, 9);
    }
    if (std::string(c.counts[0]) == "x2") {
      EXPECT_TRUE(log.contains("bomb: cell (5, 5) shows \"x2\", not a count"));
    }

    advance(2.1);
    EXPECT_TRUE(particlesOn(hud()).empty());
    advance(6.0);
    // A bomb decides the level: no win, no bonus, and one fail panel however many went off.
    EXPECT_EQ(board->levelRunning, c.blasts == 0);
    EXPECT_FALSE(board->bonusRunning);
    EXPECT_EQ(childShowing(board->effectsLayer, "movebonus.png"), nullptr);
    EXPECT_EQ(failPanels(), c.blasts > 0 ? 1 : 0);
    EXPECT_EQ(backend.audio->count("effect", "res/sound/lose.wav"), c.blasts > 0 ? 1 : 0);
    backend.audio->calls.clear();
  }
}

TEST_F(EndOfLevelTest, TheFirstMoveTakesTheGuideAway) {
  ASSERT_NE(openBoard(1), nullptr);
  ASSERT_NE(board->tutorialPicture, nullptr);
  std::vector<eng::Ref<eng::Sprite>> guide = {board->tutorialArrowA, board->tutorialArrowB,
                                              board->tutorialOverlay, board->tutorialPicture};
  const int moves = LevelReadFromJson::moves;

  drag(cell(2, 1), cell(3, 1));  // the move the arrows show
  ASSERT_EQ(LevelReadFromJson::moves, moves - 1);
  for (const auto& sprite : guide) EXPECT_EQ(sprite->parent(), nullptr);
  EXPECT_EQ(board->tutorialArrowA, nullptr);
  EXPECT_EQ(board->tutorialArrowB, nullptr);
  EXPECT_EQ(board->tutorialOverlay, nullptr);
  EXPECT_EQ(board->tutorialPicture, nullptr);
}

TEST_F(EndOfLevelTest, TheIdleCheckDecidesByMovesAndTheWinCondition) {
  struct Case {
    const char* name;
    int level, moves;
    bool scoreReached, targetOpen;
    bool running, banner, bonus;
  };
  const Case cases[] = {
      {"won with moves left: banner first", kShortLevel, 3, true, false, false, true, false},
      {"won on the last move: bonus at once", kShortLevel, 0, true, false, false, false, true},
      {"out of moves", kShortLevel, 0, false, false, false, false, false},
      {"score short", kShortLevel, 3, false, false, true, false, false},
      {"a target still open", kTargetLevel, 3, true, true, true, false, false},
      {"target met", kTargetLevel, 3, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = open(c.level, kOneMoveBoard);
    ASSERT_NE(board, nullptr);
    LevelReadFromJson::moves = c.moves;
    board->score = c.scoreReached ? LevelReadFromJson::target : LevelReadFromJson::target - 1;
    if (c.level == kTargetLevel) {
      ASSERT_NE(board->targetSprites[0], nullptr);
      board->targetSprites[0]->remaining = c.targetOpen ? 1 : 0;
    }
    GameScene::hintCheck = true;

    untilDecided(1.0);
    EXPECT_EQ(board->levelRunning, c.running);
    EXPECT_EQ(board->bonusRunning, c.bonus);
    eng::Sprite* banner = childShowing(board->effectsLayer, "movebonus.png");
    ASSERT_EQ(banner != nullptr, c.banner);
    // The hint search runs only while the level goes on with moves left.
    EXPECT_EQ(GameScene::hintCheck, !(c.running && c.moves > 0));
    if (!banner) continue;

    eng::Vec2 o = eng::director().visibleOrigin();
    eng::Size s = eng::director().visibleSize();
    EXPECT_EQ(banner->position(), eng::Vec2(o.x + s.width / 2, o.y + s.height / 2 - 82.5f));
    EXPECT_EQ(banner->localZOrder(), 100);
    eng::Ref<eng::Sprite> held = banner;
    advance(0.62);
    EXPECT_NEAR(banner->scale(), 1.2f, 0.01f);
    EXPECT_FALSE(board->bonusRunning);
    advance(0.55);
    EXPECT_TRUE(board->bonusRunning);
    EXPECT_EQ(held->parent(), nullptr);
  }
}

TEST_F(EndOfLevelTest, TheBonusTurnsEveryMoveLeftAndOneMoreIntoASpecial) {
  board = open(kShortLevel, kOneMoveBoard);
  ASSERT_NE(board, nullptr);
  LevelReadFromJson::moves = 2;
  board->score = LevelReadFromJson::target;
  untilBonus(3.0);
  ASSERT_TRUE(board->bonusRunning);
  EXPECT_FALSE(inputOn());

  // One conversion every 0.2 s; the moves label counts down to 0 and the last takes no move.
  advance(0.1);
  for (int moves : {1, 0, 0}) {
    advance(0.2);
    EXPECT_EQ(LevelReadFromJson::moves, moves);
    EXPECT_EQ(board->movesLabel->string(), std::to_string(moves));
  }
  EXPECT_EQ(board->score, LevelReadFromJson::target + 3 * 150);
  EXPECT_GE(specialsOnBoard(), 1);
  EXPECT_LE(specialsOnBoard(), 3);
  for (int k = 0; k < kVisibleCells; ++k) {
    Candy* candy = GameScene::candy_List[k];
    EXPECT_LE(candy->specialType, SpecialKind::TLBlast);
  }
}

TEST_F(EndOfLevelTest, TheBonusDrawsOnlyPlainCandies) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int moves, points, specials;
    const char* logged;
  };
  const Case cases[] = {
      // Three conversions on the one candy: the second only takes its move.
      {"one candy for all", kOneCandyBoard, 2, 3 * 150, 1, ""},
      {"won on the last move", kOneCandyBoard, 0, 150, 1, ""},
      {"nothing to convert", std::vector<std::string>(8, "SSSSSSSS"), 2, 0, 0,
       "move bonus: no plain candy on the board to convert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = open(kShortLevel, c.rows);
    ASSERT_NE(board, nullptr);
    LevelReadFromJson::moves = c.moves;
    board->score = LevelReadFromJson::target;
    eng::LogCapture log;
    untilBonus(3.0);
    ASSERT_TRUE(board->bonusRunning);
    advance(0.2 * (c.moves + 1) + 0.01);
    EXPECT_EQ(board->score, LevelReadFromJson::target + c.points);
    EXPECT_EQ(specialsOnBoard(), c.specials);
    EXPECT_EQ(cellAt(5, 5)->specialType > SpecialKind::None, c.specials > 0);
    EXPECT_EQ(LevelReadFromJson::moves, c.specials ? 0 : c.moves);
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
}

TEST_F(EndOfLevelTest, SpecialsGoOffAtOnceLowestFirstWithThePraiseThenThePanelAtRest) {
  // Nothing for the bonus to convert: only the test's specials are on the board.
  board = open(kShortLevel, std::vector<std::string>(8, "SSSSSSSS"));
  ASSERT_NE(board, nullptr);
  // Specials of a kind without an effect: going off only leaves a line in the log.
  for (auto [row, col] : {std::pair{1, 0}, {0, 6}, {0, 2}}) {
    paintCell(row, col, '1');
    cellAt(row, col)->specialType = static_cast<SpecialKind>(5);
  }
  LevelReadFromJson::moves = 0;
  board->score = LevelReadFromJson::target;
  eng::LogCapture log;
  untilBonus(3.0);
  ASSERT_TRUE(board->bonusRunning);

  // Every special goes off in the one wave, the lowest row first and, in a row, the leftmost.
  advance(0.26);
  std::vector<std::string> fired;
  for (const std::string& line : log.lines())
    if (line.rfind("special: no effect of kind 5 at ", 0) == 0) fired.push_back(line.substr(32));
  EXPECT_EQ(fired, (std::vector<std::string>{"(0, 2)", "(0, 6)", "(1, 0)"}));
  eng::Sprite* praise = childShowing(hud(), "nice.png");
  ASSERT_NE(praise, nullptr);
  EXPECT_EQ(praise->localZOrder(), 2000);
  eng::Ref<eng::Sprite> held = praise;
  advance(0.32);
  EXPECT_NEAR(held->scale(), 0.8f, 0.01f);

  // A board still busy keeps the panel away; once it rests, the panel opens a second after the
  // praise at the earliest.
  eng::Ref<MySprite> piece = cellAt(3, 3)->sprite;
  ASSERT_TRUE(piece);
  piece->runAction(eng::DelayTime::create(1.5));
  auto panelOpen = [&] {
    for (eng::Node* layer : hud()->children())
      if (layer->childByName("targetwinpanel")) return true;
    return false;
  };
  advance(1.0);
  EXPECT_FALSE(panelOpen());
  advance(0.7);
  EXPECT_TRUE(panelOpen());
  EXPECT_EQ(held->parent(), nullptr);
  EXPECT_FALSE(inputOn());
}

}  // namespace
