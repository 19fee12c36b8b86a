// The player's progress in the engine's store: stars and best scores per level, and the highest
// level that may be played.
#pragma once
#include <string>

#include "GameConstants.h"

namespace eng {
class KeyValueStore;
}

class SavedProgress {
 public:
  // "StarValues" and "BestScores" hold levels 1 to 100, always exactly that many entries; the
  // later levels are kept in lists of their own so that their progress survives a restart.
  static constexpr int kListedLevels = 100;
  static constexpr int kLaterLevels = kLevelCount - kListedLevels;
  static constexpr const char* kStarsKey = "StarValues";
  static constexpr const char* kScoresKey = "BestScores";
  static constexpr const char* kLaterStarsKey = "StarValuesAbove100";
  static constexpr const char* kLaterScoresKey = "BestScoresAbove100";
  static constexpr const char* kUnlockKey = "unlockValue";

  /// Replaces the progress in memory by the stored one; levels a list does not reach keep
  /// their values, so an empty store changes nothing but the unlocked level (1).
  static void load();
  /// Stores the progress in memory after `levelWon` was won, then flushes the store. The unlocked
  /// level is stored only when it rises past what is stored. False when the progress did not
  /// reach the disk: it stays in memory, and the store tries again at the next screen change.
  static bool saveAfterWin(int levelWon);

  /// Folds the progress another copy of the game stored (another browser tab) into the store:
  /// per level the higher stars and the better best score, and the higher unlocked level. The
  /// progress in memory follows at the next load().
  static void mergeStored(const eng::KeyValueStore& other);

  /// Reads a comma-separated list into `values[0..count)`. Entries that are not decimal integers
  /// in [0, maxValue], and entries past `count`, are logged once and leave memory as it was.
  static void readList(const std::string& text, int* values, int count, int maxValue, const char* key);
};
