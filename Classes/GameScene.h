#pragma once
#include "GameConstants.h"
#include "engine/LoadingBar.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/CallFunc.h"

namespace eng {
class Label;
}
class Candy;
class Tiles;
class GamePlayPanels;
class HintCandy;
class SpecialTargetSprite;

/// The board of the game screen: owns its state and the layers it builds into the screen's
/// layer, and runs the board tick. It is never added to the scene itself.
class GameScene : public eng::Layer {
 public:
  /// Builds the layers, the 128 candies, the cells with their mask and the score bar into
  /// `parent`, and starts the tick.
  explicit GameScene(eng::Layer* parent);
  ~GameScene() override;

  /// Puts the pieces on screen, then the labels, targets, blockers and the guided first move.
  void scene_draw();
  /// Cell squares, the mask over everything but the cells, and the outline; all go into the
  /// play layer, whatever layer is passed.
  void createBackGroundTile(eng::Layer* layer);
  /// Tile code of a visible cell; 0 (logged) outside the visible board.
  static int tileAtColumn(int row, int column);

  void fillTopRow(int row);
  void removeMatchedCandy();
  void check_level_completed_or_not();
  void targetPanelLayer(eng::Layer* layer);
  void targetdrawongl(int* values);
  void progressBar();
  // Blockers and collectibles.
  /// One hit on the candy's cell: breaks a lock, chips a stone, wears a layer or removes the candy.
  void checkRemovingCandy(Candy* candy);
  /// Redraws the lock and layer overlays of the visible cells from their tile values.
  void ice();
  /// Chips the stones orthogonally next to a hit cell.
  void ice_remove(int row, int col);
  /// Draws stones from their strengths and hands out collect markers.
  void stone();
  /// Turns the object and bomb tile codes into pieces at level start.
  void bombAndSpecial();
  /// Collects the objects standing in the bottom row.
  void specialcollect();
  /// Drops a new object of the kind into the row above the board while its target is open.
  void specialGenerate(int kind);
  /// Counts one item of a target kind found at the cell.
  void setTargetCandylabel(int kind, int row, int col);
  /// Scores and removes one candy.
  void _resetCandyProprty(Candy* candy);
  /// The host's full-page advertisement, between levels; `sender` is not used.
  void callInterstitialAdd(eng::RefCounted* sender);

  bool levelRunning = true;
  bool bonusRunning = false;
  bool winPanelReady = false;
  int score = 0;
  float scorePercent = 0;
  eng::LoadingBar* scoreBar = nullptr;
  eng::Sprite* barStars[3] = {};
  bool starReached[3] = {false, false, false};
  bool boardBusy = false;
  SpecialTargetSprite* introTargetSprites[3] = {};
  SpecialTargetSprite* targetSprites[3] = {};
  HintCandy* hintPair = nullptr;
  eng::Label* movesLabel = nullptr;
  eng::Label* scoreLabel = nullptr;
  eng::Layer* effectsLayer = nullptr;
  eng::Layer* targetPanel = nullptr;
  GamePlayPanels* gamePlayPanels = nullptr;
  bool isSwapped = false;
  int colorBombColor = 0;
  eng::Ref<eng::CallFunc> swapCallback;
  eng::Sprite* tutorialArrowA = nullptr;
  eng::Sprite* tutorialArrowB = nullptr;
  eng::Sprite* tutorialOverlay = nullptr;
  eng::Sprite* tutorialPicture = nullptr;

  // Each holds one reference to its object; the next game screen releases them.
  static Candy* candy_List[kBoardCells];
  static Tiles* tile_Array[kBoardCells];
  static int stones[kVisibleCells];

  static eng::Layer* gamePlayLayer;
  static int currentLevelNumber;
  static int hintcounter;
  static bool hintCheck;
  static bool moved;
  static int* touchedRow;
  static int* touchedColumn;
  static int swapToRow;
  static int swapToCol;
  static int swapFromRow;
  static int swapFromCol;

 private:
  void boardTick(float dt);
  void showGuidedFirstMove();

  // The play layer this board built: the static may already name the next screen's layer
  // when this board is destroyed.
  eng::Ref<eng::Layer> ownPlayLayer_;
};
