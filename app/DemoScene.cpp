// The engine's own demo screen (`sugar-isles --demo`). It puts
// every drawing feature on one screen (sheet sprites, a clipped board, both kinds of label,
// particles) and answers taps with a burst, so a new machine can be checked at a glance.
#include <vector>

#include "app/GameEntry.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

namespace {

using namespace eng;

// Edge of a board cell in design units: six cells make the board 336 wide on the 480-wide design
// screen.
constexpr float kCell = 56;
constexpr int kColumns = 6, kRows = 6;

// Five candy frames drawn from pixels, for a tree without the game's sheets.
void addFallbackCandies() {
  const int size = 48;
  const uint8_t colours[5][3] = {
      {230, 60, 70}, {250, 170, 40}, {90, 200, 80}, {70, 140, 240}, {190, 90, 220}};
  // One strip of 240 x 48 RGBA pixels holds all five discs. It starts zeroed, so every pixel the
  // loop skips stays fully transparent.
  std::vector<uint8_t> rgba(size_t(size * 5) * size * 4, 0);
  for (int c = 0; c < 5; ++c)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Offsets run from the pixel's centre to the disc's centre: x = 0 gives -23.5 and x = 47
        // gives 23.5, which keeps the disc symmetrical. The radius of 23 leaves a clear pixel at
        // each edge, so neighbouring discs in the strip never touch.
        float dx = float(x) - size / 2.0f + 0.5f, dy = float(y) - size / 2.0f + 0.5f;
        if (dx * dx + dy * dy > (size / 2.0f - 1) * (size / 2.0f - 1)) continue;
        // A pixel row spans the whole strip, so the disc's own offset is added within the row: c =
        // 2, x = 10, y = 1 lands on byte (240 + 96 + 10) * 4 = 1384.
        uint8_t* p = &rgba[(size_t(y) * size * 5 + size_t(c * size + x)) * 4];
        p[0] = colours[c][0];
        p[1] = colours[c][1];
        p[2] = colours[c][2];
        p[3] = 255;
      }
  Texture* sheet = director().textureCache().fromPixels(size * 5, size, rgba.data());
  if (!sheet) return;
  // The names simple1.png to simple5.png are the ones makeBoard and makeDemoScene look up, so
  // neither has to know which source the frames came from.
  for (int c = 0; c < 5; ++c)
    director().spriteFrameCache().addFrame(
        "simple" + std::to_string(c + 1) + ".png",
        SpriteFrame::create(sheet, {{float(c * size), 0}, {float(size), float(size)}}));
}

// A 6 x 6 board with its corners cut off: candies scroll down through it and show only on the
// cells, the way the game's board mask works.
Node* makeBoard() {
  Node* stencil = Node::create();
  const uint8_t white[4] = {255, 255, 255, 255};
  Ref<SpriteFrame> square;
  // One white pixel is enough for the stencil, as each cell scales it up to kCell. Without the
  // texture `square` stays null and the stencil gets no cells.
  if (Texture* t = director().textureCache().fromPixels(1, 1, white))
    square = SpriteFrame::create(t, {{0, 0}, {1, 1}});
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // Besides the four corners, the two middle rows lose their outer cells, so 28 of the 36
      // cells let candies show.
      bool corner = (r == 0 || r == kRows - 1) && (c == 0 || c == kColumns - 1);
      bool hole = (r == 2 || r == 3) && (c == 0 || c == kColumns - 1);
      if (corner || hole || !square) continue;
      Sprite* cell = Sprite::createWithFrame(square.get());
      cell->setScale(kCell);
      cell->setPosition((float(c) + 0.5f) * kCell, (float(r) + 0.5f) * kCell);
      stencil->addChild(cell);
    }
  ClippingNode* board = ClippingNode::create(stencil);
  // The size has to be set by hand for the centre anchor to mean the middle of the 336 x 336
  // board; the caller places the board by that point.
  board->setContentSize({kCell * kColumns, kCell * kRows});
  board->setAnchorPoint({0.5f, 0.5f});

  Node* candies = Node::create();
  // Two rows more than the board shows: after falling two rows, rows 2 to 7 fill the cells where
  // rows 0 to 5 began, and no gap opens at the top.
  for (int r = 0; r < kRows + 2; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // Row 1, column 2 gives (2 + 6) % 5 + 1 = 4, so simple4.png. A step along a row adds 3 and a
      // step up a column adds 2, modulo 5, so direct neighbours always differ.
      Sprite* candy =
          Sprite::createWithFrameName("simple" + std::to_string((r * 2 + c * 3) % 5 + 1) + ".png");
      if (!candy) continue;
      candy->setPosition((float(c) + 0.5f) * kCell, (float(r) + 0.5f) * kCell);
      // Fits the candy to nine tenths of a cell whatever its frame size: a 48-wide frame is scaled
      // by 50.4 / 48 = 1.05. The lower bound of 1 keeps an empty frame from dividing by zero.
      candy->setScale(kCell * 0.9f / std::max(candy->contentSize().width, 1.0f));
      candies->addChild(candy);
    }
  // Two rows of fall, then a jump back that lands on the same picture: an endless cascade.
  candies->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(2.0, {0, -2 * kCell}), MoveTo::create(0, {0, 0})})));
  board->addChild(candies);

  if (ParticleSystem* sparkle = ParticleSystem::create("particle/special2.plist")) {
    sparkle->setPosition(kCell * 2.5f, kCell * 3.5f);
    board->addChild(sparkle, 5);
  }
  return board;
}

// The child order stacks the layers: backdrop -10, bubbles -5, board at the default, spinning
// candy 2, torch 3, labels 10 and tap bursts 20. Pieces made from assets are added only if they
// could be created, so a missing file costs that piece and not the screen.
Scene* makeDemoScene() {
  Scene* scene = Scene::create();
  Director& d = director();
  Vec2 o = d.visibleOrigin();
  Size v = d.visibleSize();
  float cx = o.x + v.width / 2;

  if (Sprite* back = Sprite::createWithFile("bgs/portrait/12.jpg")) {
    back->setPosition(cx, o.y + v.height / 2);
    Size s = back->contentSize();
    // The larger ratio makes the picture cover the whole view and lets the rest run over the edge.
    // A 600 x 800 picture on a 480 x 800 view has ratios 0.8 and 1, and takes 1.
    back->setScale(std::max(v.width / std::max(s.width, 1.0f), v.height / std::max(s.height, 1.0f)));
    scene->addChild(back, -10);
  }

  if (Label* title = Label::createWithTTF("Sugar Isles", "fonts/Marker Felt.ttf", 56)) {
    title->setPosition(cx, o.y + v.height * 0.91f);
    title->setColor({255, 90, 150});
    title->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.8, 1.06f), ScaleTo::create(0.8, 1.0f)})));
    scene->addChild(title, 10);
  }
  if (Label* score = Label::createWithBMFont("fonts-export.fnt", "Score 12480")) {
    score->setPosition(cx, o.y + v.height * 0.82f);
    scene->addChild(score, 10);
  }
  if (Label* hint =
          Label::createWithBMFont("assests/map_num2.fnt", "Tap for a burst", Label::Alignment::Center)) {
    hint->setPosition(cx, o.y + v.height * 0.1f);
    hint->setScale(0.5f);
    scene->addChild(hint, 10);
  }

  Node* board = makeBoard();
  board->setPosition(cx, o.y + v.height * 0.47f);
  scene->addChild(board);

  if (Sprite* bomb = Sprite::createWithFrameName("simple4.png")) {
    bomb->setPosition(cx + 150, o.y + v.height * 0.2f);
    bomb->runAction(RepeatForever::create(RotateBy::create(3.0, 360)));
    scene->addChild(bomb, 2);
  }
  if (ParticleSystem* bubbles = ParticleSystem::create("particleMain.plist")) {
    bubbles->setPosition(cx, o.y + v.height / 2);
    scene->addChild(bubbles, -5);
  }
  // The bomb's burst, kept burning: a torch of additive sparks.
  ParticleConfig torch;
  if (loadParticleConfig("particle/bomb.plist", torch)) {
    // These values replace what the load has just filled in, so they must come after it and before
    // the system is created from the config.
    torch.duration = -1;
    torch.emissionRate = 45;
    torch.startSize = 24;
    torch.endSize = 4;
    torch.speed = 90;
    torch.angleVariance = 25;
    torch.gravity = {0, 40};
    ParticleSystem* fire = ParticleSystem::createWithConfig(torch);
    fire->setPosition(cx - 150, o.y + v.height * 0.18f);
    scene->addChild(fire, 3);
  }

  TouchListener* touches = TouchListener::create();
  touches->onTouchBegan = [scene](Touch* t, Event*) {
    // Each tap makes a system of its own, so bursts can overlap. The short duration and the
    // removal on finish keep spent ones from piling up under the scene.
    if (ParticleSystem* burst = ParticleSystem::create("particle/bomb.plist")) {
      burst->setPosition(t->location());
      burst->setDuration(0.3f);
      burst->setAutoRemoveOnFinish(true);
      scene->addChild(burst, 20);
    }
    return true;
  };
  d.eventDispatcher().addListener(touches, scene);
  KeyboardListener* keys = KeyboardListener::create();
  keys->onKeyReleased = [](KeyCode code, Event*) {
    if (code == KeyCode::Back) director().end();
  };
  d.eventDispatcher().addListener(keys, scene);
  return scene;
}

class DemoApplication : public Application {
 public:
  bool onLaunched() override {
    // The order matters: the design size comes before makeDemoScene, which lays everything out
    // from the visible size, and the candy frames must be registered before the scene looks them
    // up by name.
    Director& d = director();
    d.setDesignSize({480, 800});
    d.setFrameInterval(1.0 / 60);
    if (!d.spriteFrameCache().addSheet("assests/gameplayimages.plist")) addFallbackCandies();
    d.runWithScene(makeDemoScene());
    return true;
  }
  void onBackground() override { director().stopFrameLoop(); }
  void onForeground() override { director().startFrameLoop(); }
};

}  // namespace

std::unique_ptr<eng::Application> createDemoApplication() { return std::make_unique<DemoApplication>(); }
