/*
 * Checks how level progress moves between the static arrays in memory and the key-value store.
 * saveAfterWin() writes memory to the store, load() brings the store back into memory, and
 * mergeStored() folds a second store into the first. The tests set one side directly, make the
 * call and read the other side. Both sides are global state, so the fixture resets them before
 * each test.
 */
#include <algorithm>
#include <string>

#include "CandyChain.h"
#include "IslandPageView.h"
#include "SavedProgress.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "tests/game/GameTest.h"

namespace {

class SavedProgressTest : public game_testing::GameTest {
 protected:
  // bestScores and unlockLevelNumber are statics that outlive a test, so values left by one test
  // would otherwise turn up in the lists the next one saves.
  void SetUp() override {
    GameTest::SetUp();
    store().clear();
    std::fill(std::begin(CandyChain::bestScores), std::end(CandyChain::bestScores), 0);
    IslandPageView::unlockLevelNumber = 1;
  }
  static eng::KeyValueStore& store() { return eng::director().store(); }
  // The comma goes before each entry but the first, so zeros(3) is "0,0,0" with no comma at the
  // end. A caller that puts entries in front adds the joining comma itself.
  static std::string zeros(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text;
  }
};

TEST_F(SavedProgressTest, AWinStoresExactlyOneHundredEntriesPerList) {
  CandyChain::no_of_stars[0] = 3;
  CandyChain::no_of_stars[1] = 1;
  CandyChain::bestScores[0] = 4321;
  IslandPageView::unlockLevelNumber = 2;
  // Level numbers start at 1 and the arrays at 0, so the win of level 1 belongs to index 0.
  SavedProgress::saveAfterWin(1);
  std::string stars = store().getString("StarValues");
  // 100 one-digit entries and the 99 commas between them make 199 characters.
  EXPECT_EQ(stars.size(), 199u);
  EXPECT_EQ(stars, "3,1," + zeros(98));
  EXPECT_EQ(store().getString("BestScores"), "4321," + zeros(99));
  EXPECT_EQ(store().getInt("unlockValue"), 2);  // an empty store reads as 0 here
}

TEST_F(SavedProgressTest, TheUnlockedLevelIsStoredOnlyWhenItRisesLevel99sToo) {
  struct Case {
    int stored, won, inMemory, expected;
  } cases[] = {
      {0, 1, 2, 2},       {5, 5, 6, 6},     {7, 3, 7, 7},  // a lower level leaves it
      {99, 99, 100, 100}, {49, 48, 49, 49},
  };
  // In each row the expected value is the larger of stored and inMemory. The number of the level
  // won does not decide it: winning 3 with 7 unlocked keeps 7.
  for (const Case& c : cases) {
    store().setInt("unlockValue", c.stored);
    IslandPageView::unlockLevelNumber = c.inMemory;
    SavedProgress::saveAfterWin(c.won);
    EXPECT_EQ(store().getInt("unlockValue"), c.expected) << "won " << c.won;
  }
}

TEST_F(SavedProgressTest, Level100StaysUnlockedWhenTheMapReloadsTheStore) {
  // Before, level 99's win raised the unlocked level in memory only: the next island map locked
  // level 100 again, and a failed 99 then cleared the stars it had earned.
  store().setInt("unlockValue", 99);
  IslandPageView::unlockLevelNumber = 100;  // raised by the win
  CandyChain::no_of_stars[98] = 3;
  SavedProgress::saveAfterWin(99);
  // Memory is put back as if the program had just started, so the 100 and the 3 stars can only
  // come from the store.
  IslandPageView::unlockLevelNumber = 1;
  CandyChain::no_of_stars[98] = 0;
  SavedProgress::load();
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 100);
  EXPECT_EQ(CandyChain::no_of_stars[98], 3);
}

TEST_F(SavedProgressTest, LoadingAnEmptyStoreLeavesOnlyLevelOnePlayableAndMemoryAsItWas) {
  CandyChain::no_of_stars[4] = 2;
  IslandPageView::unlockLevelNumber = 9;
  // The two sides differ on purpose: with nothing stored, the unlocked level still drops from 9 to
  // 1, while the star array keeps its 2.
  SavedProgress::load();
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 1);
  EXPECT_EQ(CandyChain::no_of_stars[4], 2);
}

TEST_F(SavedProgressTest, AStoredListReplacesMemoryAndAShortOneLeavesTheRest) {
  CandyChain::no_of_stars[0] = 1;  // raised in play, never saved
  CandyChain::no_of_stars[3] = 2;
  // Three entries cover indices 0 to 2. Index 3 lies past the end of the list and keeps the 2 set
  // above.
  store().setString("StarValues", "3,0,2");
  store().setString("BestScores", "100,200");
  store().setInt("unlockValue", 4);
  SavedProgress::load();
  EXPECT_EQ(CandyChain::no_of_stars[0], 3);
  EXPECT_EQ(CandyChain::no_of_stars[2], 2);
  EXPECT_EQ(CandyChain::no_of_stars[3], 2);
  EXPECT_EQ(CandyChain::bestScores[1], 200);
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 4);
}

TEST_F(SavedProgressTest, MalformedListsAreLoggedAndKeepWhatCannotBeRead) {
  struct Case {
    std::string stars;
    int index, expected;
  } cases[] = {
      {"3,x,2", 1, 1},  {"3,x,2", 2, 2},  {"3,,2", 1, 1},
      {"3,7,2", 1, 1},                                                 // no such star count
      {"3,-1,2", 1, 1}, {"3,1 ,2", 1, 1}, {zeros(100) + ",3", 99, 0},  // a 101st entry
  };
  for (const Case& c : cases) {
    // Every slot starts at 1, so an expected 1 means the entry was refused and the old value kept.
    // In "3,x,2" index 1 stays 1 while index 2 becomes 2, which shows that reading goes on after a
    // bad entry.
    std::fill(std::begin(CandyChain::no_of_stars), std::end(CandyChain::no_of_stars), 1);
    store().setString("StarValues", c.stars);
    eng::LogCapture log;
    SavedProgress::load();
    EXPECT_EQ(CandyChain::no_of_stars[c.index], c.expected) << c.stars;
    EXPECT_EQ(CandyChain::no_of_stars[0], c.stars[0] - '0') << c.stars;
    // One line per load, although BestScores and unlockValue are absent too: a missing value is
    // not reported, only a malformed one.
    EXPECT_EQ(log.lines().size(), 1u) << c.stars;
    EXPECT_TRUE(log.contains("StarValues")) << c.stars;
  }
  // A stored 0 comes out as level 1, the same as no stored value.
  store().setInt("unlockValue", 0);
  SavedProgress::load();
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 1);
}

TEST_F(SavedProgressTest, LevelsAbove100SurviveARestartInListsOfTheirOwn) {
  CandyChain::no_of_stars[119] = 2;
  CandyChain::bestScores[119] = 777;
  CandyChain::no_of_stars[99] = 3;
  IslandPageView::unlockLevelNumber = 121;
  SavedProgress::saveAfterWin(120);
  // StarValues ends with level 100 at index 99. The 2 stars of level 120 must not lengthen it.
  EXPECT_EQ(store().getString("StarValues"), zeros(99) + ",3");
  std::fill(std::begin(CandyChain::no_of_stars), std::end(CandyChain::no_of_stars), 0);
  std::fill(std::begin(CandyChain::bestScores), std::end(CandyChain::bestScores), 0);
  SavedProgress::load();
  EXPECT_EQ(CandyChain::no_of_stars[119], 2);
  EXPECT_EQ(CandyChain::bestScores[119], 777);
  EXPECT_EQ(CandyChain::no_of_stars[99], 3);
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 121);
}

TEST_F(SavedProgressTest, AnotherCopysProgressMergesLevelByLevelAndTheHigherUnlockWins) {
  // This tab won level 1 with 4794 and 1 star and level 3 with 2 stars; the other tab won level 1
  // with 5853 and 2 stars, and got two levels further.
  CandyChain::no_of_stars[0] = 1;
  CandyChain::bestScores[0] = 4794;
  CandyChain::no_of_stars[2] = 2;
  CandyChain::bestScores[2] = 900;
  IslandPageView::unlockLevelNumber = 4;
  CandyChain::no_of_stars[119] = 1;
  // The merge works on stores, so this copy's progress has to be saved before the other one is
  // folded in.
  SavedProgress::saveAfterWin(3);
  eng::KeyValueStore other;
  other.setString("StarValues", "2,3," + zeros(98));
  other.setString("BestScores", "5853,6000," + zeros(98));
  other.setString("StarValuesAbove100", "0");
  other.setInt("unlockValue", 6);
  SavedProgress::mergeStored(other);
  // Each entry takes the larger of the two: 1 and 2 give 2, 0 and 3 give 3, 2 and 0 give 2.
  EXPECT_EQ(store().getString("StarValues"), "2,3,2," + zeros(97));
  EXPECT_EQ(store().getString("BestScores"), "5853,6000,900," + zeros(97));
  // Index 119 is entry 19 of this list, after 19 zeros. The other copy's list has one entry, so
  // the 1 stays.
  EXPECT_EQ(store().getString("StarValuesAbove100"), zeros(19) + ",1," + zeros(72));
  EXPECT_EQ(store().getInt("unlockValue"), 6);

  // The lower unlock of a copy behind this one changes nothing; an empty copy changes nothing.
  other.setInt("unlockValue", 2);
  // The other store still holds the lists merged above, so merging them a second time must give
  // the same result.
  SavedProgress::mergeStored(other);
  SavedProgress::mergeStored(eng::KeyValueStore{});
  EXPECT_EQ(store().getInt("unlockValue"), 6);
  EXPECT_EQ(store().getString("BestScores"), "5853,6000,900," + zeros(97));
  SavedProgress::load();
  EXPECT_EQ(CandyChain::bestScores[0], 5853);
  EXPECT_EQ(IslandPageView::unlockLevelNumber, 6);
}

}  // namespace
