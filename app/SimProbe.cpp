#include "app/SimProbe.h"

#include "Candy.h"
#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Utility.h"
#include "engine/Director.h"

namespace sim {

namespace {

// Sprites may run these without holding the board: flying target icons and the hint's rocking.
bool holdsTheBoard(const eng::Node* node) {
  if (node->runningActionCount() == 0) return false;
  if (node->actionByTag(kNonBlockingActionTag)) return false;
  return !node->actionByTag(kFirstHintTag) && !node->actionByTag(kSecondHintTag);
}

bool lineOnBoard() {
  Utility search;
  search.detectHorizontalMatches();
  search.detectVerticalMatches();
  return !search.horizontalMatches.empty() || !search.verticalMatches.empty();
}

}  // namespace

GameScene* board() {
  eng::Scene* scene = eng::director().runningScene();
  if (!scene || scene->childCount() == 0 || eng::director().isInTransition()) return nullptr;
  auto* screen = dynamic_cast<Controller*>(scene->children().front());
  return screen ? screen->gameScene : nullptr;
}

bool inputOn() { return eng::director().eventDispatcher().isEnabled(); }

bool boardAtRest() {
  GameScene* scene = board();
  // The level-start panel is gone once it has let go of its layer; until a touch ends, a drag
  // that has swapped holds the next swap back.
  if (!scene || scene->targetPanel || GameScene::moved) return false;
  if (!inputOn() || !GameScene::gamePlayLayer || Utility::fill_Matrix) return false;
  eng::Layer* play = GameScene::gamePlayLayer;
  // The board's own sequences (the wait before gravity, collection after the fall, a combo's
  // delay) run on the play layer; only the hint's pending wait may be left running.
  size_t ownActions = play->runningActionCount();
  bool hintPending = !GameScene::hintCheck && scene->hintPair;
  if (ownActions > (hintPending ? 1u : 0u)) return false;
  // The guide's arrows on the first levels move for as long as the guide shows.
  for (eng::Node* child : play->children())
    if (holdsTheBoard(child) && child != scene->tutorialArrowA && child != scene->tutorialArrowB)
      return false;
  return !lineOnBoard();
}

Outcome outcome() {
  GameScene* scene = board();
  if (!scene) return Outcome::Playing;
  if (LevelReadFromJson::moves < 0) return Outcome::Lost;  // a bomb went off
  if (scene->levelRunning) return Outcome::Playing;
  return scene->levelComplete() ? Outcome::Won : Outcome::Lost;
}

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::Playing:
      break;
  }
  return "playing";
}

bool resultPanelShown() {
  GameScene* scene = board();
  if (!scene || !scene->gamePlayPanels || !scene->gamePlayPanels->panelLayer) return false;
  for (eng::Node* layer : scene->gamePlayPanels->panelLayer->children())
    if (layer->childByName("targetwinpanel") || layer->childByName("levelfail")) return true;
  return false;
}

int starsLit() {
  GameScene* scene = board();
  if (!scene) return 0;
  int lit = 0;
  for (bool reached : scene->starReached) lit += reached ? 1 : 0;
  return lit;
}

}  // namespace sim
