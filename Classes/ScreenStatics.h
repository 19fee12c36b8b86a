#pragma once
#include <string>
#include <vector>

#include "GameConstants.h"

class Candy;
class Controller;
class Tiles;
namespace eng {
class Layer;
}

/// The statics that hold one game screen's state: its cells, the level read, the match lists,
/// the selection, the swap under way and the star table its score bar writes into. A new object
/// holds them as at start-up; swapIn exchanges them with the game's, so that a second screen can
/// be played out of sight (with the director's world swapped too) and the first one taken up
/// again exactly where it was. A static added to the game screen's state belongs here too, or
/// the two screens share it.
class ScreenStatics {
 public:
  /// Exchanges every field with the game's statics; calling it twice changes nothing.
  void swapIn();

 private:
  using Group = std::vector<Candy*>;
  Candy* candies_[kBoardCells] = {};
  Tiles* tiles_[kBoardCells] = {};
  int stones_[kVisibleCells] = {};
  eng::Layer* playLayer_ = nullptr;
  int currentLevel_ = 1;
  int hintCounter_ = 0;
  bool hintCheck_ = false;
  bool moved_ = false;
  int* touchedRow_ = nullptr;
  int* touchedColumn_ = nullptr;
  int swapToRow_ = 0, swapToCol_ = 0, swapFromRow_ = 0, swapFromCol_ = 0;
  int levelArray_[kBoardCells] = {};
  int target_ = 0;
  int moves_ = 0;
  int gap_ = 0;
  int targetValues_[kTargetKinds] = {};
  std::string levelName_, tipText_;
  bool hasOpening_ = false;
  int openingArray_[kVisibleCells] = {};
  std::vector<Candy*> allMatches_;
  bool fillMatrix_ = false;
  std::vector<Group> lines_[6];
  std::vector<Candy*> specialPositions_;
  int stars_[kLevelCount] = {};
  int bestScores_[kLevelCount] = {};
  int levelNo_ = 1;
  Controller* levelOwner_ = nullptr;
};
