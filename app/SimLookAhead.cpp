#include "app/SimLookAhead.h"

#include "Candy.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "app/SimProbe.h"
#include "app/SimRun.h"
#include "app/SimScript.h"
#include "engine/Random.h"
#include "engine/ReleasePool.h"

namespace sim {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kOpeningFrames = 20 * 60;

// The screen out of sight as scripts see it: frames and touches go to whatever world runs.
class OutOfSight : public ScriptTarget {
 public:
  void stepFrame() override { eng::director().runFrame(kFrame); }
  void dump() override {}
};

}  // namespace

LookAhead::LookAhead(const LevelSetup& setup, bool plainFrames) : setup_(setup), plainFrames_(plainFrames) {
  setup_.board.reset();  // every board it plays is a snapshot's
}

LookAhead::~LookAhead() {
  Session session(*this);
  end();
}

bool LookAhead::open() {
  end();
  Controller::levelNo = setup_.level;
  eng::Scene* scene = Controller::createScene();
  if (!scene) return false;
  eng::director().actionManager().setPassingOverQuietFrames(!plainFrames_);
  eng::director().runWithScene(scene);
  OutOfSight screen;
  for (int i = 0; i < kOpeningFrames && !boardAtRest(); ++i) screen.stepFrame();
  opened_ = boardAtRest();
  return opened_;
}

void LookAhead::end() {
  // Everything this world made is let go in it: the screen, then the pieces its statics hold.
  eng::director().endScenes();
  for (Candy*& candy : GameScene::candy_List) {
    if (candy) candy->release();
    candy = nullptr;
  }
  for (Tiles*& tile : GameScene::tile_Array) {
    if (tile) tile->release();
    tile = nullptr;
  }
  eng::ReleasePool::instance().drain();
  // The next screen starts from the statics of start-up, as the first one did: no match list
  // still names a piece let go.
  ScreenStatics startUp;
  startUp.swapIn();
  opened_ = false;
}

LookAhead::Session::Session(LookAhead& owner) : owner_(owner), shownRandom_(eng::Random::generator()) {
  eng::director().swapWorld(owner_.world_);
  owner_.statics_.swapIn();
}

LookAhead::Session::~Session() {
  owner_.statics_.swapIn();
  eng::director().swapWorld(owner_.world_);
  eng::Random::generator() = shownRandom_;
}

bool LookAhead::Session::play(const BoardSnapshot& from, const Move& move, uint64_t draws, Result& out) {
  // Its opening draws too come from the bot's numbers, though the snapshot covers them all.
  eng::Random::seed(draws);
  if (!owner_.opened_ && !owner_.open()) return false;
  eng::Random::seed(draws);
  GameScene* scene = board();
  if (!scene) return false;
  // The hidden rows are what a player cannot see: their pieces are drawn afresh as plain
  // candies. Objects stay, as the object targets' counters announce them.
  BoardSnapshot start = from;
  // One move more than shown, so that the last move too is played to its settled board.
  start.moves = from.moves + 1;
  for (int k = kVisibleCells; k < kBoardCells; ++k) {
    BoardSnapshot::Cell& cell = start.cells[size_t(k)];
    if (cell.piece && !isObjectType(cell.type))
      cell = {eng::Random::uniformInt(1, kCandyColours), SpecialKind::None, true, 0, false, cell.tile};
  }
  scene->restore(start);
  OutOfSight screen;
  playSwap(screen, move.row, move.col, move.rowStep, move.colStep);
  uint64_t frames = 0;
  for (;;) {
    scene = board();
    if (!scene) break;
    if (outcome(scene) != Outcome::Playing || scene->isLevelOver()) break;
    if (boardAtRest(scene)) {
      out.settled = true;
      break;
    }
    if (++frames > kSoftLockFrames) break;
    screen.stepFrame();
  }
  out.refused = out.settled && LevelReadFromJson::moves == start.moves;
  out.complete = out.settled && scene->levelComplete();
  if (scene) out.board = scene->snapshot();
  // A screen whose level has ended, or that never settled, is opened afresh next time.
  if (!out.settled) owner_.opened_ = false;
  return true;
}

}  // namespace sim
