// Targets: the level-start panel, the counters of the head-up display and the counting.
#include <cmath>
#include <string>
#include <vector>

#include "GamePlayPanels.h"
#include "GameScene.h"
#include "HudAssets.h"
#include "LevelReadFromJson.h"
#include "ScreenFit.h"
#include "TargetSprite.h"
#include "Utility.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CardinalSplineTo.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

namespace {

// A found target's icon flies to its counter in this time, and is counted as it lands.
constexpr double kFlightSeconds = 1.2;

// Counts the kinds with a nonzero value, so `values` must hold kTargetKinds entries. Both drawing
// methods divide their width by this count plus one, which keeps the divisor above zero on a level
// without targets.
int countTargets(const int* values) {
  int n = 0;
  for (int i = 0; i < kTargetKinds; ++i) n += values[i] != 0;
  return n;
}

// The reader rejects levels with more targets than slots; this keeps a bad table from
// writing past them all the same.
bool slotFree(int slot) {
  if (slot < kTargetSlots) return true;
  eng::log("targets: more than %d targets, the rest are not shown", kTargetSlots);
  return false;
}

}  // namespace

// Everything runs as one sequence on `layer`: 1.2 s of entry, 2 s of rest, 1.7 s of leaving, then
// input is given back and the layer removed, 4.9 s in all. The flags that hold input back are set
// before the sequence starts and cleared only by its readyToPlay step, so a sequence cut short
// leaves them set.
void GameScene::targetPanelLayer(eng::Layer* layer) {
  eng::Size s = eng::director().visibleSize();
  eng::Layer* hud = gamePlayPanels->panelLayer.get();

  // Its own backdrop, not the first "backScreen" found: a result panel that opens while this
  // panel shows adds one of its own, which must stay under that panel.
  eng::Ref<eng::Sprite> backdrop(eng::Sprite::createWithFile("black.png"));
  // The captured Ref keeps the sprite alive until this action is gone. The parent check covers a
  // picture that failed to load and a backdrop already taken off the display.
  auto* dropBackdrop = eng::CallFunc::create([hud, backdrop] {
    if (backdrop && backdrop->parent() == hud) backdrop->removeFromParent();
  });
  auto* readyToPlay = eng::CallFunc::create([this] {
    if (touchedRow && touchedColumn) touchedRow = touchedColumn = nullptr;
    moved = false;
    hintCheck = true;
    introPanelUp_ = false;
    if (tutorialPicture) tutorialPicture->setVisible(true);
    refreshInput();
    showTipCard();
  });

  // Drags while the panel shows must not start a swap.
  moved = true;
  introPanelUp_ = true;

  if (backdrop) {
    ScreenFit::cover(backdrop.get());
    hud->addChild(backdrop.get(), 100, ScreenFit::kShadeName);
  }
  // The targets become children of the layer before it is moved or scaled, so they travel with it.
  targetdraw(LevelReadFromJson::target_Values, layer);

  // The layer starts one screen height below its place; the entry moves it back to (0, 0).
  layer->setPosition(0, -s.height);

  // The spawn lasts as long as its longer part, 0.8 s, and the last scaling adds 0.4 s.
  auto* entry = eng::EaseBackInOut::create(eng::Sequence::create(
      {eng::Spawn::create({eng::MoveTo::create(0.8, {0, 0}), eng::ScaleTo::create(0.4, 0.2f, 1.5f)}),
       eng::ScaleTo::create(0.4, 0.7f, 0.7f)}));
  // dropBackdrop stands last, so the shade stays until the panel has shrunk to nothing.
  auto* leave = eng::EaseBackInOut::create(
      eng::Sequence::create({eng::DelayTime::create(0.5),
                             eng::Spawn::create({eng::MoveTo::create(0.8, {0, -1.5f * s.height}),
                                                 eng::ScaleTo::create(0.4, 0.1f, 1.8f)}),
                             eng::ScaleTo::create(0.4, 0.0f, 0.0f), dropBackdrop}));
  // This has to be the last step, since removing the layer ends the sequence running on it. The
  // pointer is cleared only while it still names this layer, so a panel stored there since is not
  // forgotten.
  auto* forget = eng::CallFunc::create([this, layer] {
    if (targetPanel == layer) targetPanel = nullptr;
    layer->removeFromParent();
  });
  layer->runAction(eng::Sequence::create({entry, eng::DelayTime::create(2.0), leave, readyToPlay, forget}));
}

// Spaces the nonzero targets evenly over the panel's unscaled width: at a width of 400 with three
// targets the step is 100, and they stand 100, 200 and 300 from the left edge. Icons and labels
// are added to the layer and not to the panel, so the panel's scale of 1.5 does not enlarge them.
void GameScene::targetdraw(int* values, eng::Layer* layer) {
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  eng::Sprite* panel = eng::Sprite::createWithFile("res/targetpanel.png");
  if (!panel) return;
  panel->setPosition(o.x + s.width / 2, o.y + s.height / 2);
  panel->setScale(1.5f);
  layer->addChild(panel);

  eng::Size c = panel->contentSize();
  float left = panel->position().x - c.width / 2;
  float bottom = panel->position().y - c.height / 2;
  showLevelName(layer, panel->position().y + c.height * panel->scale() / 2);
  int n = countTargets(values);
  float step = c.width / (n + 1);
  for (int i = 0, j = 0; i < kTargetKinds; ++i) {
    // `i` runs over the kinds and `j` over the filled slots, so skipped kinds leave no gap in the
    // row.
    if (values[i] == 0) continue;
    if (!slotFree(j)) break;
    auto* target = new SpecialTargetSprite(targetKindAt(i), values[i]);
    introTargetSprites[j] = target;
    float x = step * (j + 1) + left;
    if (target->icon) {
      target->icon->setScale(1.5f);
      target->icon->setPosition(x, o.y + bottom + c.height * 0.3f);
      layer->addChild(target->icon.get(), 20);
    }
    if (target->countLabel) {
      target->countLabel->setScale(0.7f);
      target->countLabel->setPosition(x, o.y + bottom + c.height * 0.04f);
      layer->addChild(target->countLabel.get(), 20);
    }
    ++j;
  }
  // A level without targets shows its goal number in place of the icons.
  if (n > 0) return;
  if (eng::Label* goal = eng::Label::createWithBMFont(kHudFont, std::to_string(LevelReadFromJson::target))) {
    goal->setScale(1.0f);
    goal->setPosition(o.x + s.width / 2, o.y + s.height * 0.47f);
    layer->addChild(goal);
  }
}

// The display's row is 200 wide and its step is a whole number: three targets give 200 / 4 = 50,
// two give 200 / 3 = 66. At a visible width of 1000 the row starts at 780 - 200 = 580, so three
// targets stand at 630, 680 and 730.
void GameScene::targetdrawongl(int* values) {
  eng::Size s = eng::director().visibleSize();
  eng::Layer* hud = gamePlayPanels->panelLayer.get();
  int step = 200 / (countTargets(values) + 1);
  float left = std::fabs(s.width * 0.78f - 200);
  for (int i = 0, j = 0; i < kTargetKinds; ++i) {
    if (values[i] == 0) continue;
    if (!slotFree(j)) break;
    auto* target = new SpecialTargetSprite(targetKindAt(i), values[i]);
    targetSprites[j] = target;
    float x = step * (j + 1) + left;
    if (target->icon) {
      target->icon->setPosition(x, 0);
      gamePlayPanels->pinToTop(target->icon.get(), 0.93f);
      hud->addChild(target->icon.get(), 2);
    }
    if (target->countLabel) {
      target->countLabel->setPosition(x, 0);
      gamePlayPanels->pinToTop(target->countLabel.get(), 0.93f, -20);
      hud->addChild(target->countLabel.get(), 3);
    }
    ++j;
  }
}

// Counts one found piece against the first slot of its kind, then sends an icon from the board
// cell to the counter. `remaining` drops at once, while the label changes only on landing. A kind
// without a slot, or one already at zero, starts no flight. The landing callback holds `target` as
// a bare pointer, so the slot's object must outlive the flight.
void GameScene::setTargetCandylabel(TargetKind kind, int row, int col) {
  for (SpecialTargetSprite* target : targetSprites) {
    if (!target || target->targetKind != kind) continue;
    if (target->remaining == 0) return;
    if (target->remaining > 0) --target->remaining;

    eng::Sprite* flyer = eng::Sprite::createWithFrameName(targetIconFrame(kind));
    if (!flyer) return;
    eng::Vec2 from = Utility::get_X_and_Y(row, col);
    // Without a counter icon the flight ends where it began.
    eng::Vec2 to = target->icon ? target->icon->position() : from;
    flyer->setPosition(from);
    gamePlayPanels->panelLayer->addChild(flyer, 300);

    // Away from the nearer side of the board first, then in over the counter.
    eng::Vec2 swing =
        col <= 3 ? eng::Vec2(from.x + 100, from.y - 100) : eng::Vec2(from.x - 100, from.y - 100);
    std::vector<eng::Vec2> path{from, swing, eng::Vec2(to.x - 40, to.y + 40), to};
    // Where nothing is drawn the icon only waits out the flight: the landing comes as late.
    eng::FiniteAction* flight =
        decorationsMade ? static_cast<eng::FiniteAction*>(eng::Spawn::create(
                              {eng::CardinalSplineTo::create(kFlightSeconds, path, 0),
                               eng::Sequence::create({eng::ScaleTo::create(kFlightSeconds / 2, 1.5f),
                                                      eng::ScaleTo::create(kFlightSeconds / 2, 0.7f)}),
                               eng::RotateBy::create(kFlightSeconds, 360)}))
                        : eng::DelayTime::create(kFlightSeconds);
    // One callback: taking the icon away ends its own sequence, so nothing after it would run.
    auto* land = eng::CallFunc::create([this, target, flyer] {
      flyer->removeFromParent();
      if (eng::Label* label = target->countLabel.get()) {
        // The text is the count at landing, not at the start of this flight: with 5 left and two
        // icons in the air, both landings write 3.
        label->setString(std::to_string(target->remaining));
        if (decorationsMade)
          label->runAction(
              eng::Sequence::create({eng::ScaleTo::create(0.07, 0.2f), eng::ScaleTo::create(0.06, 0.3f)}));
      }
      static const std::string kCollectSound = "res/sound/objectcollect.wav";
      playGameEffect(kCollectSound);
      specialGenerate(codeOf(target->targetKind));
    });
    eng::Action* fly = eng::Sequence::create({flight, land});
    // The tag goes on the whole sequence, before it runs. boardTick does not count a node carrying
    // kNonBlockingActionTag as keeping the board busy; flights of object targets carry their own
    // tag instead.
    fly->setTag(isObjectTarget(kind) ? kObjectDropTag : kNonBlockingActionTag);
    flyer->runAction(fly);
    return;
  }
}
