#include <algorithm>
#include <map>
#include <set>

#include "BoardSelection.h"
#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/AnimationCache.h"
#include "engine/Button.h"
#include "engine/ClippingNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/MoveActions.h"
#include "host/HostBridge.h"
#include "tests/game/BoardPaint.h"
#include "tests/game/GameTest.h"

namespace {

using GameScreenTest = game_testing::GameTest;

// Gives the first clipping node on the play layer, or null when there is none. borderPieces() uses
// the result without a check, so it needs a level that has an outline.
eng::ClippingNode* boardMask() {
  for (eng::Node* child : GameScene::gamePlayLayer->children())
    if (auto* mask = dynamic_cast<eng::ClippingNode*>(child)) return mask;
  return nullptr;
}

// Outline pieces by corner point, read back from their frames and positions.
std::map<std::pair<int, int>, int> borderPieces() {
  // Maps a frame's address back to its piece number. This works because sprite and cache share the
  // same frame object, so no names need to be compared.
  std::map<const eng::SpriteFrame*, int> numberOf;
  for (int n = 1; n <= 14; ++n)
    numberOf[eng::director().spriteFrameCache().frame("tile_" + std::to_string(n) + ".png")] = n;
  std::map<std::pair<int, int>, int> pieces;
  for (eng::Node* child : boardMask()->children()) {
    auto* sprite = dynamic_cast<eng::Sprite*>(child);
    // Children that are not sprites, or that show some other frame, end up at end() and are
    // skipped.
    auto it = sprite ? numberOf.find(sprite->spriteFrame()) : numberOf.end();
    if (it == numberOf.end()) continue;
    // Takes the centre of cell (0, 0) back by about half a cell of 55, which gives corner point
    // (0, 0). The half unit between 27 and 27.5 is lost in the rounding below.
    eng::Vec2 origin = Utility::get_X_and_Y(0, 0) - eng::Vec2(27, 27);
    eng::Vec2 d = sprite->position() - origin;
    // The key is row first, so y comes before x: a piece 220 across and 165 along y from the
    // origin is corner (3, 4). Two pieces on one corner would leave a single entry, so the map's
    // size counts corners, not sprites.
    pieces[{int(std::lround(d.y / 55)), int(std::lround(d.x / 55))}] = it->second;
  }
  return pieces;
}

// Counts the direct children at exactly this z order; grandchildren are left out.
int children(eng::Node* node, int z) {
  int n = 0;
  for (eng::Node* child : node->children()) n += child->localZOrder() == z;
  return n;
}

// Steps frames until the idle counter reads `value`; false when it never does.
bool stepUntilCounter(int value, int maxFrames = 600) {
  // The counter is tested before each step, so a value already reached costs no frame. At 60
  // frames a second the default limit is 10 seconds.
  for (int i = 0; i < maxFrames && GameScene::hintcounter != value; ++i) eng::headless::Clock().stepFrames(1);
  return GameScene::hintcounter == value;
}

TEST_F(GameScreenTest, GameScreenIsBuiltInItsLayers) {
  Controller* screen = openLevel(5);
  ASSERT_NE(screen, nullptr);
  GameScene* board = screen->gameScene;
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(GameScene::currentLevelNumber, 5);

  // Background first, then the play, effects, head-up display and target panel layers, and the
  // marks of a picked-up candy and of the keyboard, drawn just after the effects; the pause
  // button over them all.
  const auto& layers = screen->children();
  ASSERT_EQ(layers.size(), 7u);
  EXPECT_NE(dynamic_cast<eng::Sprite*>(layers[0]), nullptr);
  EXPECT_EQ(layers[0]->position(), eng::Vec2(240, 400));
  const eng::Node* expected[] = {GameScene::gamePlayLayer, board->effectsLayer, screen->selection,
                                 board->gamePlayPanels->panelLayer.get(), board->targetPanel};
  const int z[] = {1, 2, 2, 3, 4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(layers[i + 1], expected[i]);
    EXPECT_EQ(layers[i + 1]->localZOrder(), z[i]);
  }
  EXPECT_NE(dynamic_cast<eng::Button*>(layers[6]), nullptr);

  // Level 5 cuts the bottom corners and two cells of row 4: 124 candies, 60 cells.
  EXPECT_EQ(children(GameScene::gamePlayLayer, 11), 124);
  EXPECT_EQ(children(GameScene::gamePlayLayer, 0), 60);
  for (int k = 0; k < kBoardCells; ++k) {
    Candy* candy = GameScene::candy_List[k];
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->row * 8 + candy->column, k);
    EXPECT_EQ(bool(candy->sprite), LevelReadFromJson::level_Array[k] != 0) << k;
  }
  EXPECT_FALSE(GameScene::tile_Array[4 * 8 + 2]->tileSprite);
  ASSERT_TRUE(GameScene::tile_Array[0 * 8 + 1]->tileSprite);
  EXPECT_EQ(GameScene::tile_Array[0 * 8 + 1]->tileSprite->spriteFrame(),
            eng::director().spriteFrameCache().frame("tile2.png"));

  eng::ClippingNode* mask = boardMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->localZOrder(), 100);
  EXPECT_TRUE(mask->isInverted());
  EXPECT_FLOAT_EQ(mask->alphaThreshold(), 0.3f);
  EXPECT_EQ(mask->stencil()->childCount(), 60u);
  EXPECT_TRUE(GameScene::gamePlayLayer->isScheduled("detectmatchschedular"));

  eng::LoadingBar* bar = board->scoreBar;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parent(), board->gamePlayPanels->panelLayer.get());
  EXPECT_EQ(bar->localZOrder(), 3);
  EXPECT_EQ(bar->anchorPoint(), eng::Vec2(0, 0.5f));
  EXPECT_FLOAT_EQ(bar->position().x, 480 * 0.22f);
  EXPECT_FLOAT_EQ(bar->position().y, 800 * 0.863f);
  EXPECT_EQ(bar->percent(), 0);
  const float at[] = {0.5f, 0.75f, 0.95f};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(board->barStars[i], nullptr);
    EXPECT_EQ(bar->childByTag(i), board->barStars[i]);
    EXPECT_EQ(board->barStars[i]->localZOrder(), 20);
    EXPECT_FLOAT_EQ(board->barStars[i]->scale(), 0.6f);
    EXPECT_FLOAT_EQ(board->barStars[i]->position().x, bar->contentSize().width * at[i]);
    EXPECT_FALSE(board->starReached[i]);
  }
  EXPECT_TRUE(board->levelRunning);
  EXPECT_EQ(board->tutorialArrowA, nullptr);
}

TEST_F(GameScreenTest, OutlinePiecesFollowTheCellsAroundEachCorner) {
  ASSERT_NE(openLevel(20), nullptr);  // one hole at (3, 3)
  auto pieces = borderPieces();
  EXPECT_EQ((pieces[{3, 3}]), 13);
  EXPECT_EQ((pieces[{3, 4}]), 14);
  EXPECT_EQ((pieces[{4, 3}]), 7);
  EXPECT_EQ((pieces[{4, 4}]), 11);
  EXPECT_EQ(pieces.size(), 32u + 4u);

  ASSERT_NE(openLevel(21), nullptr);  // fully open
  pieces = borderPieces();
  EXPECT_EQ(pieces.size(), 32u);
  for (const auto& [corner, piece] : pieces) {
    auto [r, c] = corner;
    EXPECT_TRUE(r == 0 || r == 8 || c == 0 || c == 8) << r << "," << c;
  }
  EXPECT_EQ((pieces[{0, 0}]), 2);
  EXPECT_EQ((pieces[{8, 8}]), 4);
  EXPECT_EQ((pieces[{0, 4}]), 3);
}

TEST_F(GameScreenTest, FixedLevelsGuideTheirFirstMove) {
  struct Case {
    int level;
    int rowA, colA, rowB, colB;
    float rotationA;
    const char* picture;
    float offset;
  };
  const Case cases[] = {{1, 2, 1, 3, 1, -90, "hint_3.png", 110},
                        {2, 2, 1, 3, 1, -90, "hint_4.png", 110},
                        {3, 2, 2, 3, 2, -90, "hint_5.png", 110},
                        {4, 5, 2, 4, 2, 90, "hint_tl.png", 165}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Controller* screen = openLevel(c.level);
    ASSERT_NE(screen, nullptr);
    GameScene* board = screen->gameScene;
    ASSERT_NE(board->tutorialArrowA, nullptr);
    ASSERT_NE(board->tutorialArrowB, nullptr);
    eng::Vec2 a = Utility::get_X_and_Y(c.rowA, c.colA), b = Utility::get_X_and_Y(c.rowB, c.colB);
    EXPECT_EQ(board->tutorialArrowA->position(), eng::Vec2(a.x - 10, a.y));
    EXPECT_EQ(board->tutorialArrowB->position(), eng::Vec2(b.x + 10, b.y));
    EXPECT_EQ(board->tutorialArrowA->rotation(), c.rotationA);
    EXPECT_EQ(board->tutorialArrowB->rotation(), -c.rotationA);
    EXPECT_EQ(board->tutorialArrowA->localZOrder(), 102);
    EXPECT_EQ(board->tutorialArrowA->runningActionCount(), 1u);
    EXPECT_EQ(board->tutorialOverlay->parent(), GameScene::gamePlayLayer);
    EXPECT_EQ(board->tutorialOverlay->localZOrder(), 99);
    EXPECT_EQ(GameScene::candy_List[c.rowA * 8 + c.colA]->sprite->localZOrder(), 100);
    EXPECT_EQ(GameScene::candy_List[c.rowB * 8 + c.colB]->sprite->localZOrder(), 100);
    EXPECT_EQ(GameScene::candy_List[0]->sprite->localZOrder(), 11);
    ASSERT_NE(board->tutorialPicture, nullptr);
    EXPECT_EQ(board->tutorialPicture->spriteFrame(), eng::director().spriteFrameCache().frame(c.picture));
    EXPECT_EQ(board->tutorialPicture->parent(), board->effectsLayer);
    EXPECT_EQ(board->tutorialPicture->position(), eng::Vec2(240, 400 + c.offset));
    // The colours spelt in the tile grid are drawn; the cells are plain.
    for (int k = 0; k < kBoardCells; ++k) EXPECT_EQ(GameScene::tile_Array[k]->value, 1) << k;

    // Arrow A's first second goes its own way by 40 units.
    eng::Vec2 start = board->tutorialArrowA->position();
    advance(0.5);
    EXPECT_FLOAT_EQ(board->tutorialArrowA->position().y, start.y + (c.rotationA < 0 ? 20 : -20));
  }

  // Once a level has been won, it starts without the guide.
  CandyChain::no_of_stars[0] = 1;
  Controller* screen = openLevel(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameScene->tutorialArrowA, nullptr);
  EXPECT_EQ(screen->gameScene->tutorialOverlay, nullptr);
  EXPECT_EQ(screen->gameScene->tutorialPicture, nullptr);
  EXPECT_EQ(children(GameScene::gamePlayLayer, 102), 0);
  EXPECT_EQ(children(GameScene::gamePlayLayer, 99), 0);
}

// The guide's promise, checked on the level files: no line at the start, a line after the
// guided swap (of three, four, five, and an L on level 4).
TEST_F(GameScreenTest, TheTipOfAFixedLevelShowsOnceTheLevelStartPanelHasGone) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    Controller* screen = openLevel(level);
    ASSERT_NE(screen, nullptr);
    GameScene* board = screen->gameScene;
    ASSERT_NE(board->tutorialPicture, nullptr);
    eng::Layer* hud = board->gamePlayPanels->panelLayer.get();
    int framesCovered = 0, framesHidden = 0, framesUnderPanel = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      const bool covered = board->targetPanel != nullptr || hud->childByName("backScreen") != nullptr;
      const bool shown =
          board->tutorialPicture->isVisible() && board->tutorialPicture->parent() == board->effectsLayer;
      framesUnderPanel += covered && shown;
      framesCovered += covered;
      framesHidden += !shown;
      stepFrames(1);
    }
    EXPECT_EQ(framesUnderPanel, 0);
    EXPECT_TRUE(board->tutorialPicture->isVisible());
    // The panel lasts 4.9 s; the tip comes in the frame it goes.
    EXPECT_NEAR(framesCovered, 4.9 * 60, 2);
    EXPECT_EQ(framesHidden, framesCovered);
  }
}

TEST_F(GameScreenTest, GuidedSwapsOfTheFixedLevelsMakeTheirLines) {
  auto longestLine = [](const int* b) {
    int longest = 0;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        int h = 1, v = 1;
        while (c + h < 8 && b[r * 8 + c + h] == b[r * 8 + c]) ++h;
        while (r + v < 8 && b[(r + v) * 8 + c] == b[r * 8 + c]) ++v;
        longest = std::max({longest, h, v});
      }
    return longest;
  };
  struct Case {
    int level, a, b, line;
  };
  const Case cases[] = {{1, 2 * 8 + 1, 3 * 8 + 1, 3},
                        {2, 2 * 8 + 1, 3 * 8 + 1, 4},
                        {3, 2 * 8 + 2, 3 * 8 + 2, 5},
                        {4, 5 * 8 + 2, 4 * 8 + 2, 3}};
  for (const Case& c : cases) {
    ASSERT_TRUE(readAs(c.level, "Level/" + std::to_string(c.level) + ".json"));
    int board[64];
    std::copy(LevelReadFromJson::level_Array, LevelReadFromJson::level_Array + 64, board);
    EXPECT_LT(longestLine(board), 3) << c.level;
    std::swap(board[c.a], board[c.b]);
    EXPECT_EQ(longestLine(board), c.line) << c.level;
  }
  // Level 4's line of three across row 4 meets one going up column 2 at the swapped cell.
  int b4[64];
  std::copy(LevelReadFromJson::level_Array, LevelReadFromJson::level_Array + 64, b4);
  std::swap(b4[5 * 8 + 2], b4[4 * 8 + 2]);
  int corner = b4[4 * 8 + 2];
  EXPECT_TRUE(b4[4 * 8 + 3] == corner && b4[4 * 8 + 4] == corner && b4[3 * 8 + 2] == corner &&
              b4[2 * 8 + 2] == corner);
}

TEST_F(GameScreenTest, IdleEndCheckRunsOnEveryFortiethIdleTick) {
  Controller* screen = openLevel(5);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GameScene::hintcounter, 0);
  ASSERT_TRUE(stepUntilCounter(39));
  // The 40th idle tick runs the check, which starts the count again.
  while (GameScene::hintcounter == 39) stepFrames(1);
  EXPECT_EQ(GameScene::hintcounter, 0);
  EXPECT_NEAR(eng::director().totalTime(), 0.8, 1.0 / 60);
  ASSERT_TRUE(stepUntilCounter(39));
  while (GameScene::hintcounter == 39) stepFrames(1);
  EXPECT_EQ(GameScene::hintcounter, 0);
  EXPECT_NEAR(eng::director().totalTime(), 1.6, 1.0 / 60);

  // Once the end is decided the counter just grows.
  screen->gameScene->levelRunning = false;
  ASSERT_TRUE(stepUntilCounter(41));
}

TEST_F(GameScreenTest, OnlyUntaggedActionsHoldTheBoard) {
  ASSERT_NE(openLevel(5), nullptr);
  GameScene* board = dynamic_cast<Controller*>(eng::director().runningScene()->children().front())->gameScene;
  auto longMove = [](int tag) {
    auto* move = eng::MoveBy::create(10, {100, 0});
    move->setTag(tag);
    return move;
  };
  eng::Node* flyingIcon = eng::Node::create();
  GameScene::gamePlayLayer->addChild(flyingIcon);
  flyingIcon->runAction(longMove(kNonBlockingActionTag));
  advance(0.2);
  EXPECT_FALSE(board->boardBusy);
  EXPECT_GE(GameScene::hintcounter, 8);

  // A tagged action spares its node even next to other running actions.
  flyingIcon->runAction(longMove(7));
  int before = GameScene::hintcounter;
  advance(0.2);
  EXPECT_FALSE(board->boardBusy);
  EXPECT_GT(GameScene::hintcounter, before);

  eng::Node* falling = eng::Node::create();
  GameScene::gamePlayLayer->addChild(falling);
  falling->runAction(longMove(eng::Action::kNoTag));
  advance(0.1);
  before = GameScene::hintcounter;
  advance(0.5);
  EXPECT_TRUE(board->boardBusy);
  EXPECT_EQ(GameScene::hintcounter, before);

  falling->stopAllActions();
  advance(0.1);
  EXPECT_FALSE(board->boardBusy);
  EXPECT_GT(GameScene::hintcounter, before);
}

TEST_F(GameScreenTest, ThePlayersMuteHoldsAndOnlyTheVideosSilenceIsUndone) {
  // Before, every tick with the sound off turned it back on (without its volume) unless a video
  // was on screen: the player's mute never held.
  struct Case {
    const char* what;
    bool hasMethod, videoShown;
  };
  const Case muted[] = {
      {"no reward service", false, false}, {"no video", true, false}, {"a video", true, true}};
  for (const Case& c : muted) {
    SCOPED_TRACE(c.what);
    host::HostTable table;
    if (c.hasMethod)
      table[host::kRewardVideoClass]["getRevordValue"] = {"()Z", [shown = c.videoShown] { return shown; }};
    host::installTable(table);
    MainPage::soundVolume = false;  // as the menu's sound button leaves it
    MainPage::silencedForVideo = false;
    ASSERT_NE(openLevel(5), nullptr);
    backend.audio->calls.clear();
    advance(0.5);
    EXPECT_FALSE(MainPage::soundVolume);
    EXPECT_EQ(backend.audio->count("resumeEffects") + backend.audio->count("resumeMusic"), 0);
  }

  // A video while the sound is on silences the game; its end gives back sound and volume.
  bool video = true;
  host::HostTable table;
  table[host::kRewardVideoClass]["getRevordValue"] = {"()Z", [&video] { return video; }};
  host::installTable(table);
  MainPage::soundVolume = true;
  ASSERT_NE(openLevel(5), nullptr);
  backend.audio->calls.clear();
  eng::LogCapture log;
  advance(0.05);
  EXPECT_FALSE(MainPage::soundVolume);
  EXPECT_TRUE(isRevordShone);
  EXPECT_TRUE(log.contains("Is VideoMethod Call "));
  EXPECT_EQ(backend.audio->count("pauseEffects"), 1);
  EXPECT_EQ(backend.audio->count("pauseMusic"), 1);
  video = false;
  advance(0.05);
  EXPECT_TRUE(MainPage::soundVolume);
  EXPECT_EQ(backend.audio->count("resumeEffects"), 1);
  EXPECT_EQ(backend.audio->count("resumeMusic"), 1);
  std::vector<float> volumes;
  for (const auto& call : backend.audio->calls)
    if (call.what == "volume") volumes.push_back(call.value);
  EXPECT_EQ(volumes, (std::vector<float>{0, MainPage::kEffectsVolume}));
  EXPECT_EQ(host::heldClassReferences(), 0);
}

TEST_F(GameScreenTest, WithTheSoundOnTheHostIsAskedForAVideoOnlyAsAGameScreenOpens) {
  // Before, every tick with the sound on asked, and the log said so 50 times a second.
  int asked = 0;
  bool video = false;
  host::HostTable table;
  table[host::kRewardVideoClass]["getRevordValue"] = {"()Z", [&] {
                                                        ++asked;
                                                        return video;
                                                      }};
  host::installTable(table);
  MainPage::soundVolume = true;
  eng::LogCapture log;
  ASSERT_NE(openLevel(5), nullptr);
  advance(10.0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Is VideoMethod Call "), 1);

  // A video still on screen as the next game screen opens: asked at every tick until it ends.
  video = true;
  ASSERT_NE(openLevel(5), nullptr);
  asked = 0;
  advance(0.2);
  EXPECT_FALSE(MainPage::soundVolume);
  EXPECT_GE(asked, 9);
  video = false;
  advance(0.05);
  EXPECT_TRUE(MainPage::soundVolume);
  const int once = asked;
  advance(1.0);
  EXPECT_EQ(asked, once);
}

TEST_F(GameScreenTest, LeavingAGameScreenResetsTheGapButANewerScreenKeepsIts) {
  ASSERT_NE(openLevel(22), nullptr);
  EXPECT_EQ(LevelReadFromJson::drawing_Gap, 2);
  EXPECT_FLOAT_EQ(GameScene::candy_List[0]->sprite->position().x, 47.5f + 55);

  // Straight to another game screen: the old one ends after the new one has read its level.
  ASSERT_NE(openLevel(22), nullptr);
  EXPECT_EQ(LevelReadFromJson::drawing_Gap, 2);
  // A file without "gap" after a game screen is not shifted by the screen it replaces.
  ASSERT_NE(openLevel(24), nullptr);
  EXPECT_EQ(LevelReadFromJson::drawing_Gap, 0);
  EXPECT_FLOAT_EQ(GameScene::candy_List[0]->sprite->position().x, 47.5f);
  ASSERT_NE(openLevel(22), nullptr);
  EXPECT_EQ(LevelReadFromJson::drawing_Gap, 2);

  eng::director().replaceScene(eng::Scene::create());
  stepFrames(1);
  EXPECT_EQ(LevelReadFromJson::drawing_Gap, 0);
  EXPECT_EQ(GameScene::gamePlayLayer, nullptr);
}

TEST_F(GameScreenTest, ThreeGameScreensInARowLeaveNothingBehind) {
  int64_t live[3] = {};
  for (int round = 0; round < 3; ++round) {
    Controller* screen = openLevel(round == 0 ? 5 : 1 + round * 2);
    ASSERT_NE(screen, nullptr);
    advance(0.5);
    ASSERT_NE(openLevel(5), nullptr);
    advance(0.5);
    eng::director().replaceScene(eng::Scene::create());
    stepFrames(2);
    live[round] = eng::RefCounted::liveObjects();
  }
  EXPECT_EQ(live[1], live[0]);
  EXPECT_EQ(live[2], live[0]);
}

TEST_F(GameScreenTest, ALevelThatCannotBeReadNeverOpens) {
  Controller* screen = openLevel(20);
  ASSERT_NE(screen, nullptr);
  eng::Scene* shown = eng::director().runningScene();
  const int before[3] = {LevelReadFromJson::target, LevelReadFromJson::moves,
                         LevelReadFromJson::level_Array[9]};
  Tiles* tile = GameScene::tile_Array[9];
  for (int level : {23, 9999}) {  // rejected, missing
    SCOPED_TRACE(level);
    eng::LogCapture log;
    Controller::levelNo = level;
    EXPECT_EQ(Controller::createScene(), nullptr);
    EXPECT_TRUE(log.contains("Level file Level/" + std::to_string(level) + ".json rejected"));
    EXPECT_TRUE(log.contains("Level " + std::to_string(level) + " cannot be played"));
    stepFrames(2);
    EXPECT_EQ(eng::director().runningScene(), shown);
    EXPECT_EQ(GameScene::currentLevelNumber, 20);
    EXPECT_EQ(GameScene::tile_Array[9], tile);
    const int after[3] = {LevelReadFromJson::target, LevelReadFromJson::moves,
                          LevelReadFromJson::level_Array[9]};
    EXPECT_TRUE(std::equal(before, before + 3, after));
  }
  EXPECT_GT(GameScene::hintcounter, 0);  // the level in play goes on
}

}  // namespace

namespace {

// A game screen left in the middle of a cascade, its refill flag up: the next game screen must
// start from a clean board all the same. Level 1 waited for ever for a fall that never came.
TEST_F(GameScreenTest, AGameScreenLeftMidCascadeLeavesTheNextOneAFreshBoard) {
  // The bursts take their time, so the flag stays up while they play.
  ASSERT_TRUE(eng::director().animationCache().addFile("res/assests/myanimatio.plist"));
  Controller* screen = openLevel(40);
  ASSERT_NE(screen, nullptr);
  advance(5.0);
  // The 1 above the object comes down into a line of three.
  game_testing::paintBoard({"OO1OOOOO", "11OOOOOO"}, 'O');
  drag(Utility::get_X_and_Y(1, 2), Utility::get_X_and_Y(0, 2));
  for (int frame = 0; frame < 60 && !Utility::fill_Matrix; ++frame) stepFrames(1);
  ASSERT_TRUE(Utility::fill_Matrix);

  screen = openLevel(1);
  ASSERT_NE(screen, nullptr);
  advance(10.0);
  GameScene* board = screen->gameScene;
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->takesMoves());
  EXPECT_TRUE(eng::director().eventDispatcher().isEnabled());
  // Level 1's guided first move is taken.
  const int moves = LevelReadFromJson::moves;
  drag(Utility::get_X_and_Y(3, 1), Utility::get_X_and_Y(2, 1));
  advance(3.0);
  EXPECT_EQ(LevelReadFromJson::moves, moves - 1);
}

}  // namespace
