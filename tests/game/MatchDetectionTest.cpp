/*
 * Checks the board's line search by writing type codes straight into the candies, running the
 * search and comparing what it leaves behind with expected answers. The first tests use small
 * painted boards and written-out results; the last three draw random boards and work the answer
 * out a second, plainer way. Board and result lists are static and shared, so a test paints first,
 * searches next and reads last, and relies on each search replacing the results of the one before.
 */
#include <random>
#include <string>
#include <vector>

#include "Candy.h"
#include "CandyChain.h"
#include "Controller.h"
#include "GameScene.h"
#include "Utility.h"
#include "engine/EventDispatcher.h"
#include "tests/game/BoardTest.h"

namespace {

using game_testing::BoardTest;

// Opens a level to get a filled board, then lets a test overwrite the candies and read the
// search's lists in compact form. A fatal failure while opening the level keeps the test body from
// running.
class MatchDetectionTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_NE(openBoard(21, {.pastPanel = false}), nullptr);  // a full board
  }

  // Rows top (7) to bottom (0). '1'-'5' colours, 'S' a stone, 'O' an object, 'B' a colour
  // bomb; '.' is an object too, so filler never makes a line.
  static void paint(const std::vector<std::string>& rows) {
    // Strings are written top row first while row 0 is the bottom, so the index is turned round: r
    // = 0 reads rows[7], the last string. Exactly eight strings of eight characters are needed.
    for (int r = 0; r < NO_OF_ROW; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c) {
        char ch = rows[size_t(NO_OF_ROW - 1 - r)][size_t(c)];
        // A digit becomes its own value, '3' giving 3. Three equal codes side by side are no line
        // when the code is -2, 6 or 12.
        int type = ch == 'S' ? -2 : ch == 'B' ? 12 : (ch == 'O' || ch == '.') ? 6 : ch - '0';
        // Only the type changes; the sprite stays, so a painted cell can still start a line.
        GameScene::candyAt(r, c)->type = type;
      }
  }
  static Candy* at(int row, int column) { return GameScene::candyAt(row, column); }
  static std::vector<Candy*> cells(std::initializer_list<std::pair<int, int>> rowColumns) {
    std::vector<Candy*> out;
    for (auto [r, c] : rowColumns) out.push_back(at(r, c));
    return out;
  }
  static std::vector<size_t> sizes(const std::vector<CandyChain::Group>& groups) {
    std::vector<size_t> out;
    for (const auto& g : groups) out.push_back(g.size());
    return out;
  }
  // Group sizes of every list, in the order: threes across, threes down, row and column
  // eliminators, colour bombs, shapes; then the number of crossing candies.
  static std::string summary() {
    // The digits are joined without a separator: "[33]" means two groups of three. This stays
    // readable as long as groups have fewer than ten candies.
    std::string s;
    for (const auto* list :
         {&CandyChain::candyhorizonatallist, &CandyChain::candyverticalList, &CandyChain::row_Eliminator,
          &CandyChain::column_Eliminator, &CandyChain::ColorBombList, &CandyChain::T_LCandyList}) {
      s += "[";
      for (size_t n : sizes(*list)) s += std::to_string(n);
      s += "]";
    }
    return s + std::to_string(CandyChain::specialCandyPositions.size());
  }
};

TEST_F(MatchDetectionTest, LinesAreSortedByLengthAndShape) {
  // Five or more in a line count as a colour bomb, so "six down" lands in the fifth list. In "five
  // across over three down" the five goes there too, and the three stays an ordinary vertical line
  // with no crossing candy recorded.
  const struct {
    const char* what;
    std::vector<std::string> board;
    const char* lists;
  } cases[] = {
      {"four across",
       {"........", "........", "........", "........", "........", "........", "........", ".3333..."},
       "[][][4][][][]0"},
      {"six down",
       {"........", "........", "2.......", "2.......", "2.......", "2.......", "2.......", "2......."},
       "[][][][][6][]0"},
      {"two threes in a row",
       {"........", "........", "........", "........", "3331333.", "........", "........", "........"},
       "[33][][][][][]0"},
      {"an L",
       {"........", "........", "........", "........", "4.......", "4.......", "444.....", "........"},
       "[][][][][][5]1"},
      {"five across over three down",
       {"........", "........", "........", "........", "..1.....", "..1.....", "11111...", "........"},
       "[][3][][][5][]0"},
      {"stones, objects and bombs",
       {"SSS.....", "OOO.....", "BBB.....", "........", "........", "........", "........", "........"},
       "[][][][][][]0"},
      {"a long line elsewhere moves a crossing three on its own",
       {"22222...", "........", "........", "5.......", "5.......", "555.....", "5.......", "5......."},
       "[][][][][55][3]0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    paint(c.board);
    Utility::detectHorz_VertMatches();
    EXPECT_EQ(summary(), c.lists);
  }
}

TEST_F(MatchDetectionTest, AnLKeepsItsOrderAndItsCorner) {
  paint({"........", "........", "........", "........", "4.......", "4.......", "444.....", "........"});
  Utility::detectHorz_VertMatches();
  ASSERT_EQ(CandyChain::T_LCandyList.size(), 1u);
  // The line across comes first, corner included, then the rest of the line down: 3 + 3 candies
  // less the shared corner make 5.
  EXPECT_EQ(CandyChain::T_LCandyList[0], cells({{1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}}));
  EXPECT_EQ(CandyChain::specialCandyPositions, cells({{1, 0}}));
  // Vertical lines first, then horizontal; the corner stands in both.
  EXPECT_EQ(Utility::all_CandyMatches, cells({{1, 0}, {2, 0}, {3, 0}, {1, 0}, {1, 1}, {1, 2}}));
}

TEST_F(MatchDetectionTest, FindingLinesLetsGravityStartLater) {
  // Without the tick nothing removes the line or takes the flag down again.
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  // A board without a line gives the baseline: an empty match list and a false answer.
  paint({"........", "........", "........", "........", "........", "........", "........", "........"});
  Utility::detectHorz_VertMatches();
  EXPECT_TRUE(Utility::all_CandyMatches.empty());
  EXPECT_FALSE(Utility::hasLine());

  paint({"........", "........", "........", "........", "........", "........", "........", "111....."});
  EXPECT_TRUE(Utility::hasLine());
  EXPECT_TRUE(Utility::all_CandyMatches.empty()) << "asking for a line changes nothing";
  Utility::detectHorz_VertMatches();
  EXPECT_EQ(Utility::all_CandyMatches.size(), 3u);
  // The flag must still be down 0.30 s after the search and up by 0.35 s, which pins the delay
  // between the two.
  advance(0.30);
  EXPECT_FALSE(Utility::fill_Matrix);
  advance(0.05);
  EXPECT_TRUE(Utility::fill_Matrix);
}

TEST_F(MatchDetectionTest, ALineStartsOnlyOnACandyWithASprite) {
  paint({"........", "........", "........", "........", "........", "........", "........", "1111...."});
  at(0, 0)->sprite = nullptr;  // an emptied cell keeps its colour code for a moment
  Utility::detectHorz_VertMatches();
  // The run of four loses its first candy as a start, so it begins at column 1 and counts as a
  // plain three, not as a row eliminator.
  EXPECT_EQ(summary(), "[3][][][][][]0");
  EXPECT_EQ(CandyChain::candyhorizonatallist[0], cells({{0, 1}, {0, 2}, {0, 3}}));
}

TEST_F(MatchDetectionTest, QueriesLookAtTheNeighboursOnly) {
  paint({"........", "........", "........", "........", "..22O...", "........", "....2...", "....2..."});
  EXPECT_TRUE(Utility::has_ChainatColumnRow(3, 4, 2));  // across, whatever stands in (3, 4)
  EXPECT_TRUE(Utility::has_ChainatColumnRow(2, 4, 2));  // down: (1, 4) and (0, 4)
  EXPECT_FALSE(Utility::has_ChainatColumnRow(3, 4, 12));
  // The object in (3, 4) separates this cell from the two 2s, so the run to its left has length
  // zero.
  EXPECT_FALSE(Utility::has_ChainatColumnRow(3, 5, 2));
  EXPECT_FALSE(Utility::has_ChainatColumnRow(8, 0, 2));  // the spawn rows are not searched

  EXPECT_TRUE(Utility::check_valid_RowColumn_Swap(0, 0));
  EXPECT_TRUE(Utility::check_valid_RowColumn_Swap(7, 7));
  // One step beyond each of the four edges.
  for (auto [r, c] : {std::pair{-1, 0}, std::pair{8, 0}, std::pair{0, 8}, std::pair{0, -1}})
    EXPECT_FALSE(Utility::check_valid_RowColumn_Swap(r, c)) << r << "," << c;
  // Inside the board a cell also needs a sprite to be swapped.
  at(4, 4)->sprite = nullptr;
  EXPECT_FALSE(Utility::check_valid_RowColumn_Swap(4, 4));
}

// The rule stated cell by cell: a line starts at a coloured candy with a picture that two more
// of its colour follow, and runs on while the colour does. `across` walks rows, else columns.
std::vector<Candy*> linesByTheRule(bool across) {
  // Swaps the meaning of the indices, so one loop serves both rows and columns.
  auto cell = [&](int line, int j) {
    return across ? GameScene::candyAt(line, j) : GameScene::candyAt(j, line);
  };
  std::vector<Candy*> out;
  for (int line = 0; line < 8; ++line)
    for (int j = 0; j <= 5;) {
      const int c = cell(line, j)->type;
      // The sprite is asked of the first candy only. A start at j needs j + 1 and j + 2, hence the
      // limit of 5; after a run, j stands just past it, so a run of five is listed once and not
      // again from its second candy.
      if (!cell(line, j)->sprite || c < 1 || c > 5 || cell(line, j + 1)->type != c ||
          cell(line, j + 2)->type != c) {
        ++j;
        continue;
      }
      while (j < 8 && cell(line, j)->type == c) out.push_back(cell(line, j++));
    }
  return out;
}

TEST_F(MatchDetectionTest, TheSearchFollowsTheRuleOnRandomBoards) {
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  // Few colours so that lines are common; holes, stones, objects, bombs and pieces without a
  // picture in between, and runs that reach the edge of a row into the next.
  const int pieces[] = {1, 1, 2, 2, 3, 3, 0, -1, -2, 6, 12};
  // Holds on to the sprites so that a cell left without one in one round can get it back in a
  // later one.
  std::vector<eng::Ref<MySprite>> pictures;
  for (int k = 0; k < kVisibleCells; ++k) pictures.push_back(GameScene::candy_List[k]->sprite);
  // A fixed seed gives the same boards on each run, so a reported board number can be reproduced.
  std::mt19937 draw(7);
  int withLine = 0;
  for (int round = 0; round < 400; ++round) {
    for (int r = 0; r < NO_OF_ROW; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c) {
        Candy* candy = at(r, c);
        candy->type = pieces[draw() % std::size(pieces)];
        candy->sprite = draw() % 8 == 0 ? nullptr : pictures[size_t(cellIndex(r, c))];
      }
    const std::vector<Candy*> across = linesByTheRule(true), down = linesByTheRule(false);
    // Down before across, as the search lists them; the comparison is by order, and a crossing
    // candy appears twice.
    std::vector<Candy*> all = down;
    all.insert(all.end(), across.begin(), across.end());
    const bool line = !all.empty();
    withLine += line;
    ASSERT_EQ(Utility::hasLine(), line) << "board " << round;
    Utility::detectHorz_VertMatches();
    ASSERT_EQ(Utility::all_CandyMatches, all) << "board " << round;
  }
  // Boards with and without lines must both be common enough, or the comparison would show little.
  EXPECT_GT(withLine, 100);
  EXPECT_LT(withLine, 400);
}

TEST_F(MatchDetectionTest, TheCellQueryCountsWholeRunsOnRandomBoards) {
  // The query against the runs counted out in full, for every cell and colour.
  auto run = [](int row, int column, int dr, int dc, int type) {
    int n = 0;
    // Starts one step away, so the type standing in the queried cell itself plays no part.
    for (int r = row + dr, c = column + dc; onVisibleBoard(r, c) && at(r, c)->type == type; r += dr, c += dc)
      ++n;
    return n;
  };
  std::mt19937 draw(11);
  for (int round = 0; round < 100; ++round) {
    for (int k = 0; k < kVisibleCells; ++k) GameScene::candy_List[k]->type = int(draw() % 3) + 1;
    for (int r = 0; r < NO_OF_ROW; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c)
        for (int type = 1; type <= 3; ++type) {
          // Two neighbours plus the cell make three: one on the left and one on the right suffice.
          // Across and down are not added together, so one left and one below is no line.
          const bool line = run(r, c, 0, -1, type) + run(r, c, 0, 1, type) >= 2 ||
                            run(r, c, -1, 0, type) + run(r, c, 1, 0, type) >= 2;
          ASSERT_EQ(Utility::has_ChainatColumnRow(r, c, type), line)
              << round << ": " << r << "," << c << " " << type;
        }
  }
}

TEST_F(MatchDetectionTest, TheRunsThroughTwoCellsHoldEveryLineASwapMakesOnASettledBoard) {
  GameScene::gamePlayLayer->unschedule("detectmatchschedular");
  // After each swap on a board without a line: the two cells' count against the whole search.
  const int pieces[] = {1, 2, 3, 4, 1, 2, 3, 4, 0, -1, -2, 6, 12};
  std::vector<eng::Ref<MySprite>> pictures;
  for (int k = 0; k < kVisibleCells; ++k) pictures.push_back(GameScene::candy_List[k]->sprite);
  std::mt19937 draw(5);
  int settled = 0, withLines = 0;
  for (int round = 0; round < 600; ++round) {
    for (int k = 0; k < kVisibleCells; ++k) {
      Candy* candy = GameScene::candy_List[k];
      candy->type = pieces[draw() % std::size(pieces)];
      candy->sprite = draw() % 6 == 0 ? nullptr : pictures[size_t(k)];
    }
    // With a line already present, the whole search would also find lines that pass through
    // neither swapped cell, and the counts could not be compared.
    if (Utility::hasLine()) continue;
    ++settled;
    for (int r = 0; r < NO_OF_ROW; ++r)
      for (int c = 0; c < NO_OF_COLUMN; ++c)
        for (auto [dr, dc] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (!onVisibleBoard(r + dr, c + dc)) continue;
          // Only the types change places. Sprites stay put, so a colour may land in a cell without
          // one and be unable to start a line there.
          std::swap(at(r, c)->type, at(r + dr, c + dc)->type);
          Utility search;
          search.detectHorizontalMatches();
          search.detectVerticalMatches();
          std::vector<Candy*> all = search.horizontalMatches;
          // A candy where two lines cross is counted once: an L of 3 and 3 gives 5, not 6.
          for (Candy* x : search.verticalMatches)
            if (!Utility::contains(all, x)) all.push_back(x);
          withLines += !all.empty();
          ASSERT_EQ(Utility::candiesInLinesThrough(r, c, r + dr, c + dc), int(all.size()))
              << round << ": " << r << "," << c << " towards " << r + dr << "," << c + dc;
          // Undoes the swap, so the next pair again starts from a board without a line.
          std::swap(at(r, c)->type, at(r + dr, c + dc)->type);
        }
  }
  // Guards against a draw that leaves too few settled boards or too few swaps that make a line.
  EXPECT_GT(settled, 50);
  EXPECT_GT(withLines, 200);
}

}  // namespace
