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

namespace {
const std::string kWinPanel = "targetwinpanel", kFailPanel = "levelfail";
}  // namespace

bool resultPanelShown(GameScene* scene) {
  // Asked at every frame. The panels are added only by the screen's one opening of its result
  // panel, and only an end check that has stopped the level, or a bomb, opens one.
  if (!scene || !scene->resultPanelOpened()) return false;
  if (!scene->gamePlayPanels || !scene->gamePlayPanels->panelLayer) return false;
  if (scene->levelRunning && LevelReadFromJson::moves >= 0) return false;
  // Asked at every frame of the move bonus: one walk over each layer's children for both names.
  for (eng::Node* layer : scene->gamePlayPanels->panelLayer->children())
    for (eng::Node* child : layer->children())
      if (child->name() == kWinPanel || child->name() == kFailPanel) return true;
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
