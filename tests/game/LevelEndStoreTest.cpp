// The end of a won level as the command line's --level opens it: the move bonus, the win panel
// and what the store file holds afterwards, read back from the disk.
#include <rapidjson/document.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppDelegate.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "IslandPageView.h"
#include "LevelReadFromJson.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "tests/game/GameTest.h"

namespace {

namespace fs = std::filesystem;

// An open board, 10 moves and 500 points to reach (a fixture level).
constexpr int kLevel = 90;
const std::string kOtherFile = std::string(SUGAR_SOURCE_DIR) + "/tests/app/fixtures/open_board.json";

// Stored before each run: level 2 won with 3 stars and 4321 points, level 90 with 1 and 600,
// levels 1 to 7 open.
std::string progressList(int level2, int level90) {
  std::string list;
  for (int level = 1; level <= 100; ++level)
    list += (level > 1 ? "," : "") + std::to_string(level == 2 ? level2 : level == kLevel ? level90 : 0);
  return list;
}

struct Stored {
  int unlock = 0;
  std::string stars, scores;
};

Stored readBack(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  rapidjson::Document doc;
  doc.Parse(text.str().c_str());
  Stored out;
  if (!doc.IsObject()) return out;
  out.unlock = doc["ints"]["unlockValue"].GetInt();
  out.stars = doc["strings"]["StarValues"].GetString();
  out.scores = doc["strings"]["BestScores"].GetString();
  return out;
}

// The entry of `level` in a stored list.
int entry(const std::string& list, int level) {
  std::stringstream in(list);
  std::string piece;
  for (int i = 1; std::getline(in, piece, ','); ++i)
    if (i == level) return std::stoi(piece);
  return -1;
}

eng::Node* childShowing(eng::Node* layer, const char* frame) {
  const eng::SpriteFrame* wanted = eng::director().spriteFrameCache().frame(frame);
  for (eng::Node* child : layer->children())
    if (auto* sprite = dynamic_cast<eng::Sprite*>(child); sprite && sprite->spriteFrame() == wanted)
      return child;
  return nullptr;
}

class LevelEndStoreTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    dir = fs::temp_directory_path() / ("sugar-level-end-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    eng::director().store().close();
    LevelReadFromJson::forgetReplacement();
    GameTest::TearDown();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(LevelEndStoreTest, AWonLevelShowsOneScoreEverywhereAndKeepsTheOtherLevelsProgress) {
  struct Case {
    const char* name;
    int movesLeft;
    uint64_t seed;
    bool fromFile;  // the level is read from another file given in its place
  };
  const Case cases[] = {
      {"a few moves left", 3, 1, false},
      // Seeds on which the board still cascaded when the panel used to open.
      {"a cascade after the last special", 5, 32, false},
      {"a cascade after the last special, another seed", 4, 51, false},
      {"999 moves left", 999, 2, false},
      {"the level read from a file of its own", 5, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::to_string(c.seed) + ".store");
    {
      std::ofstream out(file);
      out << R"({"ints":{"unlockValue":7},"strings":{"StarValues":")" << progressList(3, 1)
          << R"(","BestScores":")" << progressList(4321, 600) << R"("}})";
    }
    eng::director().store().open(file.string());
    std::fill(std::begin(CandyChain::no_of_stars), std::end(CandyChain::no_of_stars), 0);
    std::fill(std::begin(CandyChain::bestScores), std::end(CandyChain::bestScores), 0);
    IslandPageView::unlockLevelNumber = 1;
    std::string error;
    if (c.fromFile) {
      ASSERT_TRUE(LevelReadFromJson::replaceLevel(kLevel, kOtherFile, error)) << error;
    }
    eng::Random::seed(c.seed);

    AppDelegate app(kLevel);
    ASSERT_TRUE(app.onLaunched());
    advance(2.0);  // loading and its fade
    auto* screen = dynamic_cast<Controller*>(eng::director().runningScene()->children().front());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->gameScene, nullptr);
    GameScene* board = screen->gameScene;
    advance(5.0);  // the level-start panel

    // Won with the moves left: the end check finds it and the bonus begins.
    LevelReadFromJson::moves = c.movesLeft;
    board->score = LevelReadFromJson::target;
    for (int i = 0; i < 5 * 60 && !childShowing(board->effectsLayer, "movebonus.png"); ++i) stepFrames(1);
    ASSERT_NE(childShowing(board->effectsLayer, "movebonus.png"), nullptr);
    const int scoreAtBanner = board->score;
    eng::Layer* hud = board->gamePlayPanels->panelLayer.get();
    eng::Node* panel = nullptr;
    int frames = 0;
    for (; frames < 60 * 60 && !panel; ++frames) {
      stepFrames(1);
      for (eng::Node* layer : hud->children())
        if (eng::Node* found = layer->childByName("targetwinpanel")) panel = found;
    }
    ASSERT_NE(panel, nullptr);
    // From the banner to the win panel in 6 s whatever the moves left; each conversion scored.
    EXPECT_LE(frames, 6 * 60);
    EXPECT_GE(board->score - scoreAtBanner, 150 * (c.movesLeft + 1));
    advance(5.0);

    eng::Label* shown = nullptr;
    for (eng::Node* child : panel->children())
      if (auto* label = dynamic_cast<eng::Label*>(child)) shown = label;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->string(), std::to_string(board->score));
    EXPECT_EQ(board->scoreLabel->string(), std::to_string(board->score));

    eng::director().store().close();
    const Stored stored = readBack(file);
    EXPECT_EQ(stored.unlock, 7);
    EXPECT_EQ(entry(stored.stars, 2), 3);
    EXPECT_EQ(entry(stored.scores, 2), 4321);
    if (c.fromFile) {
      EXPECT_EQ(stored.stars, progressList(3, 1));
      EXPECT_EQ(stored.scores, progressList(4321, 600));
    } else {
      EXPECT_EQ(entry(stored.scores, kLevel), board->score);
      EXPECT_EQ(entry(stored.stars, kLevel), 3);
    }
    eng::director().endScenes();
    stepFrames(1);
  }
}

}  // namespace
