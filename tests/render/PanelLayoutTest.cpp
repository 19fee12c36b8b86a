// Panels and banners as a player sees them: each one's opaque pixels, drawn alone, centred where
// the screen puts it and nothing of it off the screen.
#include <algorithm>
#include <functional>
#include <string>

#include "CandyChain.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "MainPage.h"
#include "engine/AnimationCache.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "host/HostBridge.h"
#include "tests/render/RenderFixture.h"

namespace {

constexpr int kOpenLevel = 90;  // an open board, 10 moves, 500 points to reach
constexpr double kFrame = 1.0 / 60;
constexpr float kBannerDrop = 82.5f;  // banners and pop-ups stand this far below the centre

struct Box {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  bool empty() const { return maxX < minX; }
  eng::Vec2 centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

class PanelLayoutTest : public render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    eng::director().fileUtils().setSearchPaths({"tests/game/fixtures", "res", "res/panelccs"});
    for (const char* sheet :
         {"gameplayimages", "levelpageElements", "match", "panelplist", "panels", "panelsnew", "worlds"})
      ASSERT_TRUE(
          eng::director().spriteFrameCache().addSheet(std::string("res/assests/") + sheet + ".plist"));
    for (const char* file : {"myanimatio", "levelpageanimation"})
      ASSERT_TRUE(eng::director().animationCache().addFile(std::string("res/assests/") + file + ".plist"));
    eng::Random::seed(7);
    std::fill(std::begin(CandyChain::no_of_stars), std::end(CandyChain::no_of_stars), 0);
    LevelReadFromJson::drawing_Gap = 0;
    GameScene::currentLevelNumber = kOpenLevel;
    GameScene::touchedRow = GameScene::touchedColumn = nullptr;
    MainPage::soundVolume = false;
    host::installTable({});

    Controller::levelNo = kOpenLevel;
    eng::Scene* screen = Controller::createScene();
    ASSERT_NE(screen, nullptr);
    eng::director().runWithScene(screen);
    run(kFrame);
    auto* controller = dynamic_cast<Controller*>(screen->children().front());
    ASSERT_TRUE(controller && controller->gameScene);
    board = controller->gameScene;
  }
  void TearDown() override {
    eng::director().reset();
    LevelReadFromJson::drawing_Gap = 0;
    RenderTest::TearDown();
  }

  void run(double seconds) {
    runUntil([] { return false; }, seconds);
  }
  /// Frames until `done` holds; false when it did not within `limit` seconds. The screen is
  /// hidden meanwhile: only the frames that are measured need drawing.
  bool runUntil(const std::function<bool()>& done, double limit) {
    eng::Ref<eng::Scene> shown(eng::director().runningScene());  // held: a frame may replace it
    shown->setVisible(false);
    bool reached = false;
    for (long i = std::lround(limit / kFrame); i > 0 && !(reached = done()); --i)
      eng::director().runFrame(kFrame);
    shown->setVisible(true);
    return reached || done();
  }
  eng::Layer* hud() const { return board->gamePlayPanels->panelLayer.get(); }
  static eng::Node* childShowing(eng::Node* parent, const std::string& frame) {
    eng::SpriteFrame* wanted = eng::director().spriteFrameCache().frame(frame);
    for (eng::Node* child : parent->children())
      if (auto* sprite = dynamic_cast<eng::Sprite*>(child);
          sprite && wanted && sprite->spriteFrame() == wanted)
        return child;
    return nullptr;
  }
  eng::Node* resultLayer() const {
    for (eng::Node* child : hud()->children())
      if (child->childByName("targetwinpanel")) return child;
    return nullptr;
  }

  /// The box of the pixels that `node` covers at least half, in design units, with everything
  /// else hidden (with `alone`, its children too). With `shrunk`, the screen is drawn at half
  /// size in its middle, so that what lies off the screen shows around it.
  Box opaqueBox(eng::Node* node, bool alone, bool shrunk) {
    std::vector<eng::Node*> hidden;
    auto hide = [&hidden](eng::Node* n) {
      if (!n->isVisible()) return;
      n->setVisible(false);
      hidden.push_back(n);
    };
    if (alone)
      for (eng::Node* child : node->children()) hide(child);
    for (eng::Node* kept = node; kept->parent(); kept = kept->parent())
      for (eng::Node* sibling : kept->parent()->children())
        if (sibling != kept) hide(sibling);
    eng::Scene* shown = eng::director().runningScene();
    const float zoom = shrunk ? 0.5f : 1.0f;
    const eng::Vec2 shift = shrunk ? eng::Vec2{120, 200} : eng::Vec2{0, 0};
    shown->setScale(zoom);
    shown->setPosition(shift);
    eng::Sprite* backing = solid(1, 1, {255, 255, 255, 255});
    backing->setScale(4000);
    backing->setPosition(240, 400);
    shown->addChild(backing, -100000);

    backing->setColor({0, 0, 0});
    render();
    std::vector<uint8_t> overBlack = pixels;
    backing->setColor({255, 255, 255});
    render();

    backing->removeFromParent();
    shown->setScale(1);
    shown->setPosition(0, 0);
    for (eng::Node* n : hidden) n->setVisible(true);

    Box box;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        // Over black a pixel is c * a, over white c * a + (1 - a): the difference is 1 - a.
        int transparency = pixels[i + 1] - overBlack[i + 1];
        if (transparency > 127) continue;
        float dx = (float(x) + 0.5f - shift.x) / zoom;
        float dy = (float(height - y) - 0.5f - shift.y) / zoom;
        box.minX = std::min(box.minX, dx);
        box.maxX = std::max(box.maxX, dx);
        box.minY = std::min(box.minY, dy);
        box.maxY = std::max(box.maxY, dy);
      }
    return box;
  }

  /// Its opaque pixels centred on `expected` within 2 units.
  void expectCentred(eng::Node* node, eng::Vec2 expected, bool alone = false) {
    ASSERT_NE(node, nullptr);
    Box box = opaqueBox(node, alone, false);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.centre().x, expected.x, 2.0f);
    EXPECT_NEAR(box.centre().y, expected.y, 2.0f);
  }
  /// Nothing of it beyond the visible area.
  void expectOnScreen(eng::Node* node) {
    ASSERT_NE(node, nullptr);
    Box whole = opaqueBox(node, false, true);
    ASSERT_FALSE(whole.empty());
    eng::Vec2 o = eng::director().visibleOrigin();
    eng::Size s = eng::director().visibleSize();
    EXPECT_GE(whole.minX, o.x - 2);
    EXPECT_GE(whole.minY, o.y - 2);
    EXPECT_LE(whole.maxX, o.x + s.width + 2);
    EXPECT_LE(whole.maxY, o.y + s.height + 2);
  }
  void expectLaidOut(eng::Node* node, eng::Vec2 expected) {
    expectCentred(node, expected);
    expectOnScreen(node);
  }
  /// A result panel: its picture centred, and the whole of it, stars and buttons too, on the
  /// screen (the fail panel's buttons sit on its lower rim by design, so they are left out of
  /// the centring).
  void expectResultPanelLaidOut() {
    ASSERT_NE(resultLayer(), nullptr);
    expectCentred(resultLayer()->childByName("targetwinpanel"), centre(), true);
    expectOnScreen(resultLayer());
  }

  static eng::Vec2 centre() {
    eng::Vec2 o = eng::director().visibleOrigin();
    eng::Size s = eng::director().visibleSize();
    return {o.x + s.width / 2, o.y + s.height / 2};
  }
  static eng::Vec2 belowCentre() { return centre() - eng::Vec2{0, kBannerDrop}; }

  GameScene* board = nullptr;
};

TEST_F(PanelLayoutTest, LevelStartPanelAtRest) {
  run(2.2);  // in, and holding still for two seconds
  SCOPED_TRACE("level-start panel");
  expectLaidOut(board->targetPanel, centre());
}

TEST_F(PanelLayoutTest, MoveBonusBannerPraiseAndWinPanel) {
  run(5.0);
  board->score = LevelReadFromJson::target;
  board->check_level_completed_or_not();
  eng::Node* banner = nullptr;
  ASSERT_TRUE(runUntil(
      [&] {
        return (banner = childShowing(board->effectsLayer, "movebonus.png")) && banner->scale() >= 1.2f;
      },
      1.0));
  {
    SCOPED_TRACE("move bonus banner");
    expectLaidOut(banner, belowCentre());
  }
  eng::Node* praise = nullptr;
  ASSERT_TRUE(
      runUntil([&] { return (praise = childShowing(hud(), "nice.png")) && praise->scale() >= 0.8f; }, 60));
  {
    SCOPED_TRACE("praise");
    expectLaidOut(praise, belowCentre());
  }
  ASSERT_TRUE(runUntil([&] { return board->winPanelReady; }, 10));
  SCOPED_TRACE("win panel");
  expectResultPanelLaidOut();
}

TEST_F(PanelLayoutTest, WhoopsFailBannerAndFailPanel) {
  run(5.0);
  board->ResultFailPanel();
  eng::Node* whoops = nullptr;
  ASSERT_TRUE(runUntil(
      [&] { return (whoops = childShowing(hud(), "whoops.png")) && whoops->scale() <= 0.8f + 1e-4f; }, 2.0));
  {
    SCOPED_TRACE("whoops");
    expectLaidOut(whoops, belowCentre());
  }
  run(3.2 - 1.3);
  ASSERT_NE(resultLayer(), nullptr);
  {
    SCOPED_TRACE("fail banner");
    expectLaidOut(resultLayer()->childByName("levelfail"), centre());
  }
  SCOPED_TRACE("fail panel");
  expectResultPanelLaidOut();
}

// A level over before its start panel has left: the start panel takes its own backdrop away,
// not the fail panel's, and the fail panel shows at full brightness above what is left.
TEST_F(PanelLayoutTest, AFailPanelOpenedUnderTheLevelStartPanelIsNotDimmed) {
  run(1.0);
  board->ResultFailPanel();
  run(6.0);
  ASSERT_EQ(board->targetPanel, nullptr);
  eng::Node* panel = resultLayer()->childByName("targetwinpanel");
  // Plain panel body between the score bar and the buttons.
  eng::Vec2 body =
      panel->convertToWorldSpace({panel->contentSize().width * 0.5f, panel->contentSize().height * 0.2f});
  render();
  eng::Color4 seen = at(body.x, body.y);
  EXPECT_GT(seen.r + seen.g + seen.b, 600) << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
}

TEST_F(PanelLayoutTest, ShufflePicture) {
  run(5.0);
  board->shuffle(true);
  eng::Node* picture = nullptr;
  ASSERT_TRUE(runUntil(
      [&] {
        return (picture = childShowing(board->effectsLayer, "nomorematch.png")) && picture->scale() >= 1.2f;
      },
      1.0));
  expectLaidOut(picture, centre());
}

}  // namespace
