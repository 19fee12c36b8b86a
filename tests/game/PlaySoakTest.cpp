// Random play on every shipped level: drags at random moments, mid-cascade and behind the
// panels included. Whenever input is on during play the board is whole (no empty visible cell,
// no line), a decided level takes no move, and every game ends at one panel whose buttons work.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Candy.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "HintCandy.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "Utility.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/GameTest.h"

namespace {

// Few moves per game, so that every level reaches its end within seconds of test time.
constexpr int kMovesPerGame = 4;
constexpr double kGameSeconds = 240;

constexpr auto at = &GameScene::candyAt;

std::vector<int> shippedLevels() {
  std::vector<int> levels;
  for (const auto& entry : std::filesystem::directory_iterator(SUGAR_SOURCE_DIR "/res/Level")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && !stem.empty() &&
        std::all_of(stem.begin(), stem.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      levels.push_back(std::stoi(stem));
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

bool inputOn() { return eng::director().eventDispatcher().isEnabled(); }

class PlaySoakTest : public game_testing::GameTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The shipped levels only, not the test fixtures of the same numbers.
    eng::director().fileUtils().setSearchPaths({"res", "res/panelccs"});
    eng::Random::seed(unsigned(GetParam()) * 7919u + 1);
  }

  eng::Layer* hud() const { return board->gamePlayPanels->panelLayer.get(); }
  std::vector<eng::Node*> panels() const {
    std::vector<eng::Node*> found;
    for (eng::Node* child : hud()->children())
      if (child->childByName("targetwinpanel")) found.push_back(child);
    return found;
  }

  /// A drag from a random visible cell one cell's length in a random direction; half of the
  /// time, once the game has shown a hint, the hinted move instead, so that games end.
  void randomDrag() {
    if (HintCandy* hint = board->hintPair; hint && eng::Random::uniformInt(0, 1) == 0) {
      drag(Utility::get_X_and_Y(hint->first->row, hint->first->column),
           Utility::get_X_and_Y(hint->second->row, hint->second->column));
      return;
    }
    int row = eng::Random::uniformInt(0, NO_OF_ROW - 1), col = eng::Random::uniformInt(0, NO_OF_COLUMN - 1);
    const eng::Vec2 steps[] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}};
    eng::Vec2 from = Utility::get_X_and_Y(row, col);
    drag(from, from + steps[eng::Random::uniformInt(0, 3)]);
  }

  /// What a player sees whenever the board takes input during play.
  void checkWholeBoard() {
    for (int r = 0; r < kBoardRows; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c) {
        Candy* candy = at(r, c);
        ASSERT_EQ(candy->row * NO_OF_COLUMN + candy->column, r * NO_OF_COLUMN + c);
        if (candy->sprite) {
          ASSERT_EQ(candy->sprite->row * NO_OF_COLUMN + candy->sprite->column, r * NO_OF_COLUMN + c);
        }
        if (r >= NO_OF_ROW) continue;
        const Tiles* tile = GameScene::tile_Array[r * NO_OF_COLUMN + c];
        ASSERT_FALSE(tile && tile->value != 0 && candy->type == kEmptyCell)
            << "empty cell (" << r << ", " << c << ")";
      }
    ASSERT_FALSE(Utility::hasLine()) << "a line on a board that takes input";
  }

  GameScene* board = nullptr;
};

TEST_P(PlaySoakTest, RandomDragsAtRandomMomentsEndAtOnePanelWhoseButtonsWork) {
  Controller* screen = openLevel(GetParam());
  ASSERT_NE(screen, nullptr);
  board = screen->gameScene;
  ASSERT_NE(board, nullptr);
  LevelReadFromJson::moves = std::min(LevelReadFromJson::moves, kMovesPerGame);
  eng::Scene* gameScreen = eng::director().runningScene();

  int frames = 0, accepted = 0;
  bool ready = false;  // a result panel has flown in and input is back for its buttons
  for (; frames < int(kGameSeconds * 60) && !ready; ++frames) {
    stepFrames(1);
    if (inputOn() && !board->isLevelOver()) {
      ASSERT_NO_FATAL_FAILURE(checkWholeBoard()) << "frame " << frames;
    }
    ready = inputOn() && board->isLevelOver() && !panels().empty();
    // Now and then a drag, whatever the board is doing: about one a second, as the end check
    // waits for 0.8 s without a touch.
    if (eng::Random::uniformInt(0, 44) != 0) continue;
    const int moves = LevelReadFromJson::moves;
    const bool over = board->isLevelOver();
    std::vector<Candy*> before(GameScene::candy_List, GameScene::candy_List + kVisibleCells);
    randomDrag();
    if (over) {
      ASSERT_EQ(LevelReadFromJson::moves, moves) << "a decided level took a move";
      ASSERT_EQ(std::vector<Candy*>(GameScene::candy_List, GameScene::candy_List + kVisibleCells), before);
    }
    accepted += LevelReadFromJson::moves < moves;
  }
  ASSERT_TRUE(ready) << "the game never ended at a panel ready for its buttons";
  EXPECT_GT(accepted, 0);
  ASSERT_EQ(panels().size(), 1u) << "one panel per level";

  // Behind the panel the board is frozen; the panel's buttons answer.
  for (int i = 0; i < 5; ++i) {
    const int moves = LevelReadFromJson::moves;
    randomDrag();
    stepFrames(6);
    ASSERT_EQ(LevelReadFromJson::moves, moves);
  }
  ASSERT_TRUE(inputOn());
  std::vector<eng::Button*> buttons;
  for (eng::Node* child : panels().front()->childByName("targetwinpanel")->children())
    if (auto* button = dynamic_cast<eng::Button*>(child)) buttons.push_back(button);
  ASSERT_EQ(buttons.size(), 2u);
  eng::Button* pressed = buttons[size_t(eng::Random::uniformInt(0, 1))];
  tap(pressed->convertToWorldSpace({pressed->contentSize().width / 2, pressed->contentSize().height / 2}));
  advance(2.0);
  EXPECT_NE(eng::director().runningScene(), gameScreen) << "the panel's button did not leave the level";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlaySoakTest, testing::ValuesIn(shippedLevels()),
                         [](const testing::TestParamInfo<int>& p) {
                           return "Level" + std::to_string(p.param);
                         });

}  // namespace
