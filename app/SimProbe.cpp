#include "app/SimProbe.h"

#include <string>
#include <typeinfo>

#include "Controller.h"
#include "GamePlayPanels.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "engine/Director.h"

namespace sim {

GameScene* board() {
  eng::Director& director = eng::director();
  eng::Scene* scene = director.runningScene();
  if (!scene || scene->childCount() == 0 || director.isInTransition()) return nullptr;
  // Asked at every frame: the game screen is a Controller exactly (the class is final), so the
  // type is compared rather than the class tree searched.
  eng::Node* front = scene->children().front();
  if (typeid(*front) != typeid(Controller)) return nullptr;
  return static_cast<Controller*>(front)->gameScene;
}

bool inputOn() { return eng::director().eventDispatcher().isEnabled(); }

bool boardAtRest() { return boardAtRest(board()); }

bool boardAtRest(GameScene* scene) {
  // Until a touch ends, a drag that has swapped holds the next swap back. The board's own test
  // comes last: it searches the board, and input is off through most frames.
  return scene && inputOn() && !GameScene::moved && scene->takesMoves();
}

Outcome outcome() { return outcome(board()); }

Outcome outcome(GameScene* scene) {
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

bool resultPanelShown() { return resultPanelShown(board()); }

bool resultPanelShown(GameScene* scene) {
  if (!scene || !scene->gamePlayPanels || !scene->gamePlayPanels->panelLayer) return false;
  // Only an end check that has stopped the level, or a bomb, opens a panel.
  if (scene->levelRunning && LevelReadFromJson::moves >= 0) return false;
  // The panels are added only by the screen's one opening of its result panel.
  if (!scene->resultPanelOpened()) return false;
  // Asked at every frame of the move bonus: one walk over each layer's children for both names.
  static const std::string win = "targetwinpanel", fail = "levelfail";
  for (eng::Node* layer : scene->gamePlayPanels->panelLayer->children())
    for (eng::Node* child : layer->children())
      if (child->name() == win || child->name() == fail) return true;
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
