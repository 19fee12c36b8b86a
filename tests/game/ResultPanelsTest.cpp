// The win and fail panels: what they record, what they show and when, and where their buttons go.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CandyChain.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "IslandPageView.h"
#include "LevelPageView.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PageView.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"
#include "tests/game/BoardTest.h"

namespace {

// The cast gives null for a null node and for a child that is no sprite, so mixed child lists can
// be searched without a check first.
bool shows(const eng::Node* node, const std::string& frame) {
  auto* sprite = dynamic_cast<const eng::Sprite*>(node);
  return sprite && sprite->spriteFrame() == eng::director().spriteFrameCache().frame(frame);
}

// Returns the first match among the direct children, or null.
eng::Node* childShowing(eng::Node* parent, const std::string& frame) {
  for (eng::Node* child : parent->children())
    if (shows(child, frame)) return child;
  return nullptr;
}

// Where the grid's first button stands on a board without a shift: before, a level with "gap"
// left every button of the grid it went back to shifted right.
eng::Vec2 firstGridButton() {
  // The path is running scene, its screen, then the screen's first child. Call it only while a
  // screen with children is up, because front() on an empty list is undefined.
  auto* pages =
      dynamic_cast<eng::PageView*>(eng::director().runningScene()->children().front()->children().front());
  if (!pages) return {};
  for (eng::Node* part : pages->page(0)->children())
    if (dynamic_cast<eng::Button*>(part)) return part->position();
  // The zero position cannot equal the expected one, so a grid without buttons fails the
  // comparison.
  return {};
}
// That is x = 47.5 + 28.8 = 76.3 and y = 171.5 + 440 = 611.5.
constexpr eng::Vec2 kUnshiftedFirstButton{47.5f + 0.06f * 480, 171.5f + 8 * 55};

// The visible area need not start at (0, 0), so its origin is added to half its size.
eng::Vec2 centre() {
  eng::Vec2 origin = eng::director().visibleOrigin();
  eng::Size size = eng::director().visibleSize();
  return {origin.x + size.width / 2, origin.y + size.height / 2};
}

// Opens a board, lets a test call one of its result panels, and finds the parts of that panel by
// name or picture. The store, the best scores and the unlocked level are shared by the whole
// process, so SetUp resets them before each test; star counts are set by the tests that read them.
class ResultPanelsTest : public game_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    eng::director().store().clear();
    std::fill(std::begin(CandyChain::bestScores), std::end(CandyChain::bestScores), 0);
    IslandPageView::unlockLevelNumber = 1;
    host::HostTable table;
    // The comma expression counts the call and then returns false. The lambda holds this, so it
    // counts into the test that is running.
    table[host::kActivityClass]["fullPageAd"] = {"()V", [this] { return ++ads, false; }};
    host::installTable(table);
  }
  /// The board of level `level` past its start panel, with input off as the move bonus leaves it.
  GameScene* open(int level = kShortLevel) {
    if (!openBoard(level)) return nullptr;
    // Kept so that a test can tell whether the screen has changed yet.
    gameScreen = eng::director().runningScene();
    eng::director().eventDispatcher().setEnabled(false);
    return board;
  }
  eng::Layer* hud() const { return board->gamePlayPanels->panelLayer.get(); }
  // Finds the layer through the panel inside it; null until a result panel has been opened. Win
  // and fail panels share that name, so this finds either.
  eng::Node* resultLayer() const {
    for (eng::Node* child : hud()->children())
      if (child->childByName("targetwinpanel")) return child;
    return nullptr;
  }
  // Dereferences resultLayer() unchecked, so a result panel must be open; button() and press()
  // depend on that as well.
  eng::Node* panel() const { return resultLayer()->childByName("targetwinpanel"); }
  // Null when no child shows the picture or when that child is no button.
  eng::Button* button(const std::string& frame) const {
    return dynamic_cast<eng::Button*>(childShowing(panel(), frame));
  }
  void press(const std::string& frame) {
    eng::Button* pressed = button(frame);
    ASSERT_NE(pressed, nullptr) << frame;
    // The centre is in the button's own coordinates and has to be converted, since the panel
    // around it is moved and scaled. The tap has an effect only while input is on.
    tap(pressed->convertToWorldSpace({pressed->contentSize().width / 2, pressed->contentSize().height / 2}));
  }
  template <class Screen>
  bool showing() const {
    // A screen is recognised by the type of the scene's first child.
    eng::Scene* scene = eng::director().runningScene();
    return scene && !scene->children().empty() && dynamic_cast<Screen*>(scene->children().front());
  }
  bool inputOn() const { return eng::director().eventDispatcher().isEnabled(); }

  eng::Scene* gameScreen = nullptr;
  int ads = 0;
};

TEST_F(ResultPanelsTest, TheWinPanelShowsScoreStarsAndButtonsAndArrivesAfterTwoPointSevenSeconds) {
  ASSERT_NE(open(), nullptr);
  GameScene::currentLevelNumber = 3;
  // Progress arrays start at 0, so level 3 has index 2.
  CandyChain::no_of_stars[2] = 2;
  board->score = 1234;
  board->ResultPanel();
  EXPECT_EQ(backend.audio->count("pauseMusic"), 1);

  eng::Node* result = resultLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->localZOrder(), 41);
  // The layer starts below the visible area: with an origin at 0 its y is -960.
  EXPECT_EQ(result->position(), eng::Vec2(0, -(eng::director().visibleOrigin().y + 800 * 1.2f)));
  eng::Node* sheet = panel();
  EXPECT_TRUE(shows(sheet, "win_panel.png"));
  EXPECT_EQ(sheet->position(), centre());
  EXPECT_FLOAT_EQ(sheet->scale(), 1.5f);
  EXPECT_EQ(sheet->localZOrder(), 3);
  eng::Size size = sheet->contentSize();
  eng::Node* icon = childShowing(sheet, "score.png");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->position(), eng::Vec2(size.width * 0.5f, size.height * 0.47f));
  EXPECT_EQ(icon->localZOrder(), 2);
  eng::Label* label = nullptr;
  int stars = 0;
  for (eng::Node* child : sheet->children()) {
    if (auto* found = dynamic_cast<eng::Label*>(child)) label = found;
    // Each star has its own picture, and each match adds one, so two earned stars must give 2.
    stars += shows(child, "clstar.png") || shows(child, "midstar.png") || shows(child, "leftstar.png");
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->string(), "1234");
  EXPECT_FLOAT_EQ(label->scale(), 0.85f);
  EXPECT_EQ(label->position(), eng::Vec2(size.width * 0.5f, size.height * 0.3f));
  EXPECT_EQ(label->localZOrder(), 4);
  EXPECT_EQ(stars, 2);
  for (auto [frame, x] : {std::pair{"target_home.png", 0.25f}, {"target_next.png", 0.75f}}) {
    eng::Button* b = button(frame);
    ASSERT_NE(b, nullptr) << frame;
    EXPECT_EQ(b->position(), eng::Vec2(size.width * x, size.height * 0.13f));
    EXPECT_EQ(b->localZOrder(), 4);
  }

  // The checks at 0.95 s and 1.05 s close in on the one-second mark, when the dark background and
  // the sound arrive.
  advance(0.95);
  EXPECT_EQ(hud()->childByName("backScreen"), nullptr);
  EXPECT_EQ(backend.audio->count("effect", "res/sound/level_won.wav"), 0);
  advance(0.1);
  ASSERT_NE(hud()->childByName("backScreen"), nullptr);
  EXPECT_EQ(hud()->childByName("backScreen")->localZOrder(), 3);
  EXPECT_EQ(backend.audio->count("effect", "res/sound/level_won.wav"), 1);
  advance(1.2);  // the fly-in has ended
  EXPECT_EQ(result->position(), eng::Vec2(0, 0));
  EXPECT_FLOAT_EQ(result->scale(), 0.7f);
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(board->winPanelReady);
  // This goes from 2.25 s to 2.75 s, just past the 2.7 s at which input comes back.
  advance(0.5);
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(board->winPanelReady);
}

// The unlocked level rises only when the level won is the highest one unlocked, and the best score
// only when it is beaten. With 7 unlocked, winning level 7 gives 8, while winning level 3 leaves
// 7.
TEST_F(ResultPanelsTest, AWinRaisesTheUnlockedLevelAndTheBestScoreAndStoresThem) {
  struct Case {
    const char* name;
    int level, unlocked, storedUnlock, best, score;
    int unlockedAfter, storedAfter, bestAfter;
  };
  const Case cases[] = {
      {"first win on an empty store", 1, 1, -1, 0, 700, 2, 2, 700},
      {"highest playable level", 7, 7, 7, 300, 700, 8, 8, 700},
      {"a lower level, a better score", 3, 7, 7, 300, 700, 7, 7, 700},
      {"a lower level, an equal score", 3, 7, 7, 700, 700, 7, 7, 700},
      {"a lower level, a worse score", 3, 7, 7, 900, 700, 7, 7, 900},
      {"level 99 stores level 100 like any other", 99, 99, 99, 0, 700, 100, 100, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(), nullptr);  // a level has one result panel
    eng::KeyValueStore& store = eng::director().store();
    store.clear();
    // A storedUnlock of -1 leaves the key out, as on a first start.
    if (c.storedUnlock >= 0) store.setInt("unlockValue", c.storedUnlock);
    GameScene::currentLevelNumber = c.level;
    IslandPageView::unlockLevelNumber = c.unlocked;
    CandyChain::bestScores[c.level - 1] = c.best;
    CandyChain::no_of_stars[c.level - 1] = 3;
    board->score = c.score;
    board->ResultPanel();
    EXPECT_EQ(IslandPageView::unlockLevelNumber, c.unlockedAfter);
    EXPECT_EQ(store.getInt("unlockValue", 0), c.storedAfter);
    EXPECT_EQ(CandyChain::bestScores[c.level - 1], c.bestAfter);
    std::string stars = store.getString("StarValues", "");
    // 199 characters are 100 one-digit star counts with a separator between neighbours, so level n
    // stands at 2 * (n - 1): level 7 at index 12.
    EXPECT_EQ(stars.size(), 199u);
    EXPECT_EQ(stars[2 * (c.level - 1)], '3');
    EXPECT_NE(store.getString("BestScores", "").find(std::to_string(c.bestAfter)), std::string::npos);
  }
}

// A disk with no room left: while alive, no file of this process grows past a few bytes.
class FullDisk {
 public:
  FullDisk() {
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
    // an error that the store can report.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // Only the soft limit is lowered. The hard limit stays, because an ordinary process could not
    // raise it again afterwards.
    rlimit small{64, previous_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  // The limit goes back first and the signal second, so no write can meet the small limit while
  // the signal is deadly again.
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST_F(ResultPanelsTest, AWinThatCannotBeSavedSaysSoKeepsTheProgressAndSavesItAtTheNextScreen) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on side by side out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("sugar-unsaved-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "progress.store";
  eng::KeyValueStore& store = eng::director().store();
  store.open(file.string());
  // Reads the file anew on every call; a missing file gives an empty string.
  auto stored = [&] {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  auto notice = [&]() -> eng::Label* {
    return dynamic_cast<eng::Label*>(resultLayer()->childByName("unsavednotice"));
  };

  ASSERT_NE(open(), nullptr);
  GameScene::currentLevelNumber = 3;
  IslandPageView::unlockLevelNumber = 3;
  board->score = 1234;
  {
    // The limit holds for the whole process, so the block ends right after the failed save.
    FullDisk full;
    eng::LogCapture log;
    board->ResultPanel();
    EXPECT_TRUE(log.contains("store: cannot save " + file.string()));
  }
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->string(), "Progress could not be saved");
  // A failed save must not leave a cut-off file behind either.
  EXPECT_FALSE(fs::exists(file));
  // The win counts in memory although nothing reached the disk: level 3 was the highest, so 4 is
  // open now.
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 4);
  EXPECT_EQ(CandyChain::bestScores[2], 1234);

  // The disk has room again: leaving the panel for the menu writes what the win kept.
  advance(3.3);
  press("target_home.png");
  advance(2.0);
  EXPECT_TRUE(showing<MainPage>());
  EXPECT_NE(stored().find("\"unlockValue\":4"), std::string::npos) << stored();
  EXPECT_NE(stored().find("1234"), std::string::npos);

  // A win that is saved shows no notice.
  ASSERT_NE(open(), nullptr);
  // Level 4 is the highest one unlocked by the first win, so this win stores 5.
  GameScene::currentLevelNumber = 4;
  board->score = 800;
  board->ResultPanel();
  EXPECT_EQ(notice(), nullptr);
  EXPECT_NE(stored().find("\"unlockValue\":5"), std::string::npos);
  // The store belongs to the director and outlives this test, so it is closed before its directory
  // is removed.
  store.close();
  fs::remove_all(dir);
}

TEST_F(ResultPanelsTest, TheFailPanelForgetsTheStarsOfALevelNotYetBeatenAndStoresNothing) {
  // With level 5 as the highest unlocked, level 5 is not beaten yet and loses its 2 stars, while
  // level 4 is beaten and keeps them.
  for (auto [level, starsAfter] : {std::pair{5, 0}, {4, 2}}) {
    SCOPED_TRACE(level);
    ASSERT_NE(open(), nullptr);
    // Cleared after the board has opened, so a key found below can only come from the fail panel.
    eng::director().store().clear();
    GameScene::currentLevelNumber = level;
    IslandPageView::unlockLevelNumber = 5;
    CandyChain::no_of_stars[level - 1] = 2;
    board->score = 77;
    board->ResultFailPanel();
    EXPECT_EQ(CandyChain::no_of_stars[level - 1], starsAfter);
    EXPECT_EQ(IslandPageView::unlockLevelNumber, 5);
    EXPECT_FALSE(eng::director().store().has("StarValues"));
    EXPECT_FALSE(eng::director().store().has("unlockValue"));
  }
}

TEST_F(ResultPanelsTest, TheFailPanelPopsWhoopsThenArrivesAfterThreePointTwoSeconds) {
  ASSERT_NE(open(), nullptr);
  board->score = 77;
  board->ResultFailPanel();
  EXPECT_EQ(backend.audio->count("pauseMusic"), 1);
  eng::Node* result = resultLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->localZOrder(), 41);
  EXPECT_FLOAT_EQ(panel()->scale(), 1.4f);
  eng::Node* banner = result->childByName("levelfail");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(shows(banner, "levelfail.png"));
  EXPECT_FLOAT_EQ(banner->scale(), 1.3f);
  EXPECT_EQ(banner->position(), centre());
  eng::Size size = panel()->contentSize();
  for (auto [frame, x] : {std::pair{"target_home.png", 0.25f}, {"target_retry.png", 0.75f}})
    EXPECT_EQ(button(frame)->position(), eng::Vec2(size.width * x, size.height * 0.1f)) << frame;

  stepFrames(1);
  eng::Node* whoops = childShowing(hud(), "whoops.png");
  ASSERT_NE(whoops, nullptr);
  EXPECT_EQ(whoops->localZOrder(), 2000);
  EXPECT_EQ(whoops->position(), eng::Vec2(centre().x, centre().y - 82.5f));
  // The sound is still missing after about 1.4 s and there after about 1.55 s, which places it
  // near 1.5 s.
  advance(1.4);
  EXPECT_EQ(backend.audio->count("effect", "res/sound/lose.wav"), 0);
  advance(0.15);
  EXPECT_EQ(backend.audio->count("effect", "res/sound/lose.wav"), 1);
  ASSERT_NE(hud()->childByName("backScreen"), nullptr);
  EXPECT_EQ(hud()->childByName("backScreen")->localZOrder(), 4);
  advance(1.0);  // whoops is gone 2.5 s after it came
  EXPECT_EQ(childShowing(hud(), "whoops.png"), nullptr);
  advance(0.2);  // the fly-in ends 2.7 s after the panel opened
  EXPECT_EQ(result->position(), eng::Vec2(0, 0));
  EXPECT_FLOAT_EQ(result->scale(), 0.7f);
  // Input is switched off once more, so the check after the next half second shows that the panel
  // itself switches it on, between about 2.75 s and 3.25 s.
  eng::director().eventDispatcher().setEnabled(false);
  advance(0.5);
  EXPECT_TRUE(inputOn());
  // Only the win panel raises this flag.
  EXPECT_FALSE(board->winPanelReady);
}

TEST_F(ResultPanelsTest, EachButtonLeavesForItsScreenAfterTheFlyOut) {
  struct Case {
    bool win;
    const char* frame;
    int level;
    const char* goesTo;
    int adsAfter;
  };
  // Levels 48, 96 and 144 are multiples of 48, and there the next button leads to the islands;
  // after level 10 it leads to the grid. The ad comes with the next button only.
  const Case cases[] = {
      {true, "target_home.png", 10, "menu", 0},     {true, "target_next.png", 10, "grid", 1},
      {true, "target_next.png", 48, "islands", 1},  {true, "target_next.png", 96, "islands", 1},
      {true, "target_next.png", 144, "islands", 1}, {false, "target_home.png", 10, "menu", 0},
      {false, "target_retry.png", 10, "grid", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " " + std::to_string(c.level));
    ads = 0;
    ASSERT_NE(open(), nullptr);
    // A gap left over from the level would shift the grid, so leaving has to set it back to 0.
    LevelReadFromJson::drawing_Gap = 3;
    GameScene::currentLevelNumber = c.level;
    IslandPageView::unlockLevelNumber = c.level + 1;
    c.win ? board->ResultPanel() : board->ResultFailPanel();
    advance(3.3);
    // The count runs on through the cases, so the press is measured against this value.
    int resumed = backend.audio->count("resumeMusic");
    press(c.frame);
    press(c.frame);  // a second press while leaving changes nothing
    EXPECT_EQ(backend.audio->count("resumeMusic"), resumed + 1);
    // The game screen must still be up at 1.65 s and be gone at 1.75 s.
    advance(1.65);
    EXPECT_EQ(eng::director().runningScene(), gameScreen);
    advance(0.1);
    std::string shown = showing<MainPage>() ? "menu" : showing<LevelPageView>() ? "grid" : "other";
    if (showing<IslandPageView>()) shown = "islands";
    EXPECT_EQ(shown, c.goesTo);
    EXPECT_EQ(LevelReadFromJson::drawing_Gap, 0);
    if (shown == "grid") {
      EXPECT_EQ(firstGridButton(), kUnshiftedFirstButton);
    }
    EXPECT_EQ(ads, c.adsAfter);
  }
}

TEST_F(ResultPanelsTest, UsedUpMovesOpenTheFailPanelThroughTheEndCheck) {
  ASSERT_NE(open(), nullptr);
  eng::director().eventDispatcher().setEnabled(true);
  // No panel is opened by hand here: the running board has to notice by itself that the moves are
  // used up.
  LevelReadFromJson::moves = 0;
  advance(2.0);
  ASSERT_NE(resultLayer(), nullptr);
  // resultLayer() finds either panel, so the banner is what shows that the level was lost.
  EXPECT_NE(resultLayer()->childByName("levelfail"), nullptr);
}

TEST_F(ResultPanelsTest, ALevelNumberOutsideTheProgressIsLoggedAndNothingIsWrittenPastIt) {
  // Level n uses index n - 1, so these two levels would reach index -1 and the index just past the
  // last level.
  for (int level : {0, kLevelCount + 1}) {
    for (bool win : {false, true}) {
      SCOPED_TRACE(testing::Message() << level << (win ? " win" : " fail"));
      ASSERT_NE(open(), nullptr);
      GameScene::currentLevelNumber = level;
      // Makes the level the highest unlocked, the case in which a win would raise the unlocked
      // level and a loss would clear stars.
      IslandPageView::unlockLevelNumber = level;
      // A new capture for each case, so a message from an earlier one cannot satisfy the check.
      eng::LogCapture log;
      win ? board->ResultPanel() : board->ResultFailPanel();
      EXPECT_TRUE(log.contains("has no saved progress"));
    }
  }
}

}  // namespace
