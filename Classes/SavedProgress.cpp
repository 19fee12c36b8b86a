/*
 * Moves the player's progress between the key-value store and the static arrays the game plays
 * with. Stars and best scores are comma-separated lists, each split over two keys: the first
 * kListedLevels levels under one, the later levels under another. load fills the arrays,
 * saveAfterWin writes them back, and mergeStored combines another store's values into the store
 * without touching the arrays, so a load must follow for the game to see them. Reading is
 * forgiving: a bad entry costs its own value and not the list.
 */
#include "SavedProgress.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <vector>

#include "CandyChain.h"
#include "GameScene.h"
#include "IslandPageView.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

constexpr int kMaxStars = 3;

// The whole piece must be a number from 0 to maxValue: with a maximum of 3, "3" passes, while "4",
// "-1", "2x", an empty piece and an overflowing number fail. On failure `value` is left alone.
bool parseEntry(std::string_view piece, int maxValue, int& value) {
  int parsed = 0;
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), parsed);
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return false;
  if (parsed < 0 || parsed > maxValue) return false;
  value = parsed;
  return true;
}

}  // namespace

// Entries are matched by position. With count 3, "3,,2" sets the first and third values, keeps the
// second and logs 3 entries. A shorter list leaves the remaining values as they were without a log
// line, and entries beyond count are never written.
void SavedProgress::readList(const std::string& text, int* values, int count, int maxValue, const char* key) {
  if (text.empty()) return;
  std::string_view rest = text;
  int index = 0;
  bool malformed = false;
  for (bool more = true; more; ++index) {
    size_t comma = rest.find(',');
    more = comma != std::string_view::npos;
    std::string_view piece = rest.substr(0, comma);
    if (more) rest.remove_prefix(comma + 1);
    if (index >= count || !parseEntry(piece, maxValue, values[index])) malformed = true;
  }
  if (malformed)
    eng::log("saved progress: %s has %d entries, not all readable; the others keep their values", key, index);
}

void SavedProgress::load() {
  eng::KeyValueStore& store = eng::director().store();
  IslandPageView::unlockLevelNumber = store.getInt(kUnlockKey, 1);
  if (IslandPageView::unlockLevelNumber < 1) {
    eng::log("saved progress: unlockValue %d is below 1; level 1 is playable",
             IslandPageView::unlockLevelNumber);
    IslandPageView::unlockLevelNumber = 1;
  }
  IslandPageView::stringtoarrayforstars(store.getString(kStarsKey, ""));
  IslandPageView::stringtoarrayforscores(store.getString(kScoresKey, ""));
  // The offset puts the list's first entry at index kListedLevels, right behind the levels read
  // above.
  readList(store.getString(kLaterStarsKey, ""), CandyChain::no_of_stars + kListedLevels, kLaterLevels,
           kMaxStars, kLaterStarsKey);
  readList(store.getString(kLaterScoresKey, ""), CandyChain::bestScores + kListedLevels, kLaterLevels,
           INT_MAX, kLaterScoresKey);
}

// The arrays and unlockLevelNumber must already hold the result of the win, since this only writes
// them out. Returns false when something is still unsaved after the flush.
bool SavedProgress::saveAfterWin(int levelWon) {
  eng::KeyValueStore& store = eng::director().store();
  store.setString(kStarsKey, GameScene::starValueToString(CandyChain::no_of_stars, kListedLevels));
  eng::log("In Game Over ...   %s", store.getString(kStarsKey, "").c_str());
  store.setString(kScoresKey, GameScene::starValueToString(CandyChain::bestScores, kListedLevels));
  store.setString(kLaterStarsKey,
                  GameScene::starValueToString(CandyChain::no_of_stars + kListedLevels, kLaterLevels));
  store.setString(kLaterScoresKey,
                  GameScene::starValueToString(CandyChain::bestScores + kListedLevels, kLaterLevels));
  // Replaying an old level leaves the unlock alone: winning level 5 with 6 stored writes nothing,
  // with 5 stored it writes unlockLevelNumber.
  int stored = store.getInt(kUnlockKey, 0);
  eng::log("CurrenLevel %d and Level value %d ", levelWon, stored);
  // Every level's unlock is stored, level 99's too: kept only in memory, the next island map would
  // lock level 100 again and a failed 99 would then clear its stars.
  if (stored < levelWon + 1) store.setInt(kUnlockKey, IslandPageView::unlockLevelNumber);
  store.flush();
  return !store.unsaved();
}

// Keeps the better value level by level: stars 3,0 here and 1,2 there become 3,2. Nothing is
// flushed here, so that is left to the caller.
void SavedProgress::mergeStored(const eng::KeyValueStore& other) {
  eng::KeyValueStore& store = eng::director().store();
  struct List {
    const char* key;
    int count, maxValue;
  };
  for (const List& list :
       {List{kStarsKey, kListedLevels, kMaxStars}, List{kScoresKey, kListedLevels, INT_MAX},
        List{kLaterStarsKey, kLaterLevels, kMaxStars}, List{kLaterScoresKey, kLaterLevels, INT_MAX}}) {
    std::string theirsText = other.getString(list.key, "");
    if (theirsText.empty()) continue;
    // Both lists start at zero, so a missing or unreadable entry loses to a real value on the
    // other side.
    std::vector<int> mine(size_t(list.count), 0), theirs(size_t(list.count), 0);
    readList(store.getString(list.key, ""), mine.data(), list.count, list.maxValue, list.key);
    readList(theirsText, theirs.data(), list.count, list.maxValue, list.key);
    for (int i = 0; i < list.count; ++i) mine[size_t(i)] = std::max(mine[size_t(i)], theirs[size_t(i)]);
    store.setString(list.key, GameScene::starValueToString(mine.data(), list.count));
  }
  if (other.has(kUnlockKey))
    store.setInt(kUnlockKey, std::max(store.getInt(kUnlockKey, 1), other.getInt(kUnlockKey, 1)));
}
