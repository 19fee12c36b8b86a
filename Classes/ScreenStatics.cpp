/*
 * Trades a game screen's static state, spread over several classes, for the copy held in this
 * object. Every value moves both ways in one pass, so neither screen's state is lost and a second
 * call puts both back. The tile change counter is the exception: it is raised, not exchanged, so
 * overlays brought up to date for one screen are not taken as current for the other.
 */
#include "ScreenStatics.h"

#include <algorithm>
#include <utility>

#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "LevelReadFromJson.h"
#include "Tiles.h"
#include "Utility.h"

void ScreenStatics::swapIn() {
  using std::swap;
  // The length comes from this object's array here and in the other ranges, so the static arrays
  // must be at least as long.
  std::swap_ranges(std::begin(candies_), std::end(candies_), GameScene::candy_List);
  std::swap_ranges(std::begin(tiles_), std::end(tiles_), GameScene::tile_Array);
  std::swap_ranges(std::begin(stones_), std::end(stones_), GameScene::stones);
  swap(playLayer_, GameScene::gamePlayLayer);
  swap(currentLevel_, GameScene::currentLevelNumber);
  swap(hintCounter_, GameScene::hintcounter);
  swap(hintCheck_, GameScene::hintCheck);
  swap(moved_, GameScene::moved);
  // The pointers themselves change places, not the numbers they point to.
  swap(touchedRow_, GameScene::touchedRow);
  swap(touchedColumn_, GameScene::touchedColumn);
  swap(swapToRow_, GameScene::swapToRow);
  swap(swapToCol_, GameScene::swapToCol);
  swap(swapFromRow_, GameScene::swapFromRow);
  swap(swapFromCol_, GameScene::swapFromCol);
  std::swap_ranges(std::begin(levelArray_), std::end(levelArray_), LevelReadFromJson::level_Array);
  swap(target_, LevelReadFromJson::target);
  swap(moves_, LevelReadFromJson::moves);
  swap(gap_, LevelReadFromJson::drawing_Gap);
  std::swap_ranges(std::begin(targetValues_), std::end(targetValues_), LevelReadFromJson::target_Values);
  swap(levelName_, LevelReadFromJson::level_Name);
  swap(tipText_, LevelReadFromJson::tip_Text);
  swap(hasOpening_, LevelReadFromJson::has_Opening);
  std::swap_ranges(std::begin(openingArray_), std::end(openingArray_), LevelReadFromJson::opening_Array);
  swap(allMatches_, Utility::all_CandyMatches);
  swap(fillMatrix_, Utility::fill_Matrix);
  auto lists = CandyChain::lineLists();
  // There are six places in lines_, so lineLists() must not return more.
  for (size_t i = 0; i < lists.size(); ++i) swap(lines_[i], *lists[i]);
  swap(specialPositions_, CandyChain::specialCandyPositions);
  std::swap_ranges(std::begin(stars_), std::end(stars_), CandyChain::no_of_stars);
  std::swap_ranges(std::begin(bestScores_), std::end(bestScores_), CandyChain::bestScores);
  swap(levelNo_, Controller::levelNo);
  swap(levelOwner_, Controller::levelOwner_);
  // The overlays of the screen taken up again are looked at once more.
  ++TileCode::changes;
}
