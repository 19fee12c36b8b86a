#pragma once
#include "engine/EventListener.h"
#include "engine/Scene.h"

class BoardSelection;
class GameScene;
class PausePanel;
namespace eng {
class Button;
}

/// The game screen's layer: reads the level, owns the input listeners and, once the screen has
/// entered, the board.
class Controller final : public eng::Layer {
 public:
  /// A scene holding a new game screen of level `levelNo`; null (logged) when that level's
  /// file is missing or rejected, so the caller keeps its own screen.
  static eng::Scene* createScene();
  /// Null when the level could not be read.
  static Controller* create();

  Controller();
  ~Controller() override;
  void onEnterTransitionDidFinish() override;
  bool init() override;
  void beginGame();
  void onVisibleSizeChanged() override;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onKeyReleased(eng::KeyCode code, eng::Event* event);
  /// What the back key does: on to the level grid (the level stays when there is none).
  void backToGrid();
  /// The pause button: the board and everything on the screen stop where they are, under the
  /// pause panel; resumeGame takes the panel away and goes on.
  void pauseGame();
  void resumeGame();
  bool isPaused() const { return pausePanel_ != nullptr; }
  /// The player is at work (a key, as a touch does): the hint stops and waits again.
  static void cancelHint();

  static int levelNo;

  GameScene* gameScene = nullptr;
  /// The ring of a candy picked up by a tap or a key, and the keyboard's cursor; with the board.
  BoardSelection* selection = nullptr;
  float startX = 0;
  float startY = 0;
  float currentX = 0;
  float currentY = 0;

 private:
  friend class ScreenStatics;
  void setScreenPaused(bool paused);

  eng::Button* pauseButton_ = nullptr;  // a child
  PausePanel* pausePanel_ = nullptr;    // a child while the game is paused
  bool levelRead_ = false;
  // The screen whose level is in the level statics; an older screen ending late must not
  // reset what a newer one has read.
  static Controller* levelOwner_;
};
