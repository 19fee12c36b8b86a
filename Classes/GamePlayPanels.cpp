/*
 * Builds the target panel at the top of the game screen and keeps pinned nodes at their height
 * when the screen changes size. The constructor fills the layer at once, so the level's targets
 * must be loaded before it runs. pinToTop records each node it places, the score bar of GameScene
 * included, and relayout replays that list.
 */
#include "GamePlayPanels.h"

#include <algorithm>
#include <string>

#include "GameConstants.h"
#include "HudAssets.h"
#include "LevelReadFromJson.h"
#include "ScreenFit.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

GamePlayPanels::GamePlayPanels() : panelLayer(eng::Layer::create()) { addPanelsOnLayer(panelLayer.get()); }

GamePlayPanels::~GamePlayPanels() = default;

void GamePlayPanels::addPanelsOnLayer(eng::Layer* layer) {
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  eng::Rect box{};
  if (eng::Sprite* upper = eng::Sprite::createWithFrameName("newtarget.png")) {
    upper->setName("upperpanel");
    upper->setScale(1.0f);
    upper->setPosition(o.x + s.width / 2, 0);
    pinToTop(upper, 0.91f);
    layer->addChild(upper, 1);
    box = upper->boundingBox();
  }

  // A score-only level has no counters; the panel shows the score to reach in their place.
  const int* values = LevelReadFromJson::target_Values;
  if (std::any_of(values, values + kTargetKinds, [](int v) { return v != 0; })) return;
  eng::Label* goal = eng::Label::createWithBMFont(kHudFont, std::to_string(LevelReadFromJson::target));
  if (!goal) return;
  goal->setScale(0.5f);
  goal->setPosition(box.size.width * 0.78f, 0);
  // Taller panels push the label lower: a height of 120 gives an offset of -30. Without the panel
  // sprite, box stays zero and the offset is 90.
  pinToTop(goal, 1, 90 - box.size.height);
  layer->addChild(goal, 2);
}

void GamePlayPanels::pinToTop(eng::Node* node, float fraction, float offset) {
  if (!node) return;
  // Entries are never dropped; for a node pinned twice, the later one wins in relayout.
  pinned_.push_back({node, fraction, offset});
  node->setPosition(node->position().x, ScreenFit::topY(fraction) + offset);
}

void GamePlayPanels::relayout() {
  // Height is computed afresh from the stored fraction, so repeated calls don't add up the offset;
  // x stays as it is.
  for (const Pin& pin : pinned_)
    pin.node->setPosition(pin.node->position().x, ScreenFit::topY(pin.fraction) + pin.offset);
}
