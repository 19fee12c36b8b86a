#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "BoardSnapshot.h"
#include "GameConstants.h"
#include "MySprite.h"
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

  // Removal, gravity and refill.
  /// New candies of random colour in the empty cells of the spawn rows; the argument is unused.
  void fillTopRow(int row);
  /// One removal step over the match lists: specials made and fired, the rest hit; starts
  /// gravity once the refill flag is up.
  void removeMatchedCandy();
  /// A special made by the removal step now running: no effect of that step hits it.
  bool madeThisStep(const Candy* candy) const;
  /// One whole gravity pass on the play layer, played as one fall per sprite; `layer` is unused.
  void objectFilling(eng::Layer* layer);
  /// Exchanges the contents of two cells; the Candy objects stay where they are.
  void moveCandy(Candy* from, Candy* to);
  /// On a settled board with an empty visible cell that a candy can now fall towards (the spawn
  /// rows ran dry in the last pass and have been refilled since), raises the refill flag for
  /// another pass; true when it did.
  bool startPendingFall();
  /// Whether the candy at the cell may slide down to the right (left): the cell above the
  /// target cannot feed it from straight above (a hole, a stone, a lock, or an empty cell that
  /// nothing will ever fall into).
  bool checkValidright(int row, int col);
  bool checkValidleft(int row, int col);
  /// Score and every target reached.
  bool levelComplete();

  // The board at rest, and the level over. This board alone answers both; the tick, the touch
  // handlers, the hint and the end check ask it, and input follows the answer in refreshInput.
  /// No line on the visible board, no refill pending, nothing falling, going off, being
  /// collected or dropped in. The hint's rocking and its pending search do not count.
  bool isBoardAtRest() const;
  /// The move bonus, a result panel or a bomb at zero has begun; stays so on this screen.
  bool isLevelOver() const;
  /// The win or the fail panel has been opened on this screen (it is on show from then on).
  bool resultPanelOpened() const { return resultPanelOpened_; }
  /// A swap may be tried now: at rest, not over, past the level-start panel, moves left.
  bool takesMoves() const;
  /// Switches the engine's input from those answers: on while the board takes moves or a result
  /// panel waits for its buttons, off otherwise. Coming back on, it forgets the last touch.
  void refreshInput();

  void check_level_completed_or_not();
  /// Plays the level-start target panel on `layer` (4.9 s, input off), then removes it.
  void targetPanelLayer(eng::Layer* layer);
  /// The contents of the level-start panel: its picture and one icon and count per target.
  void targetdraw(int* values, eng::Layer* layer);
  /// The level file's name over the level-start panel whose top edge is at `panelTop`.
  void showLevelName(eng::Layer* layer, float panelTop);
  /// The level file's tip on a card under the board ("tipCard"), from the moment the level-start
  /// panel has gone to the end of the level.
  void showTipCard();
  /// Turns the candies of the opening's special codes into those specials.
  void placeOpeningSpecials();
  /// The counters of the head-up display, one per non-zero entry of the 22 target counts.
  void targetdrawongl(int* values);
  /// Counts one item of target kind `kind` found at the cell; an icon flies to its counter.
  /// A kind without a counter, or a complete one, changes nothing.
  void setTargetCandylabel(TargetKind kind, int row, int col);
  /// Drops a new object of the kind into the row above the board while its target is open; when
  /// the chosen cell has no piece to replace, the drop waits for retryObjectDrops.
  void specialGenerate(int kind);
  /// The drops that found no piece, tried again on a settled board with full spawn rows; true
  /// when one dropped, and the board is then no longer at rest.
  bool retryObjectDrops();

  /// Score and moves labels of the head-up display.
  void progressBar();
  /// Scores one candy, moves the bar, lights a star, reports the targets and empties the cell.
  /// A cell without a sprite and a collectible object are left alone.
  void _resetCandyProprty(Candy* candy);
  /// The score label shows `score`; within a ScoreBatch, once, as the outermost batch ends.
  void showScore();
  /// Holds the score label back while a removal scores candy after candy, so that it is laid
  /// out once with the last score instead of once per candy. Batches nest.
  class ScoreBatch {
   public:
    explicit ScoreBatch(GameScene& board) : board_(board) { ++board_.scoreBatches_; }
    ScoreBatch(const ScoreBatch&) = delete;
    ScoreBatch& operator=(const ScoreBatch&) = delete;
    ~ScoreBatch() {
      if (--board_.scoreBatches_ == 0) board_.showScore();
    }

   private:
    GameScene& board_;
  };
  /// The removal burst of a candy of colour `colour` at the cell.
  void blast(int row, int col, int colour);
  /// The level's stars on a result panel (its child "targetwinpanel"); `flag` selects nothing.
  void drawStar(eng::Layer* layer, bool flag);
  /// The entries joined by ",", e.g. "3,1,0"; empty for count 0.
  static std::string starValueToString(int* values, int count);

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
  /// The host's full-page advertisement, between levels; `sender` is not used.
  void callInterstitialAdd(eng::RefCounted* sender);

  // Special candies.
  /// Fires the special of that kind standing at the cell; any other kind does nothing (logged).
  /// A special a lock kept through its own hit is hit once more, and shown plain if still held.
  void _handleSpecialCandy(SpecialKind kind, int row, int col);
  /// Turns a matched candy into a special of that kind; a locked or empty cell is left alone.
  /// A candy that is special already fires first and then gets a new picture.
  /// False when the candy stays as it was (locked, no such frame).
  bool generateSpecialCandy(Candy* candy, const std::string& prefix, SpecialKind kind, int colour);
  /// Turns a candy into a special for an effect or the move bonus, for 150 points; in the bonus
  /// it also takes a move, and a candy that is special already only takes the move and points.
  void generateSpecial(Candy* candy, const std::string& prefix, SpecialKind kind, int colour);
  /// The colour's name in the removal burst's frame names; "blue" for anything but 1 to 5.
  std::string getMatchSpriteName(int colour);
  /// Its frame name, the name and ".png".
  static const char* matchSpriteFrame(int colour);
  /// Clears the row (column) through the cell; `withSound` false when a combination has
  /// already played it.
  void _rowEliminatorAction(int row, int col, bool withSound = true);
  void _columnEliminatorAction(int row, int col, bool withSound = true);
  void _TLEliminatorAnimation(int row, int col, int size, int offset);
  void _colorEliminatorAction(int row, int col, int colour, SpecialKind mode);
  /// Beam from the bomb to one target and a glow on it; `callback` runs as the glow ends. A
  /// target without a sprite gets neither, and its callback never runs.
  void fivematchANimation(int targetRow, int targetCol, int bombRow, int bombCol, eng::CallFunc* callback);
  // Swap and touch input.
  /// Swaps the selected candy with its neighbour (row + rowStep, column + colStep), one step being
  /// +1 or -1 and the other 0. Refused swaps do nothing; a plain swap without a line swaps back.
  void swap(int rowStep, int colStep);
  /// Whether the swap would take the two cells at all: both visible with a picture, neither held
  /// by a stone or a lock, and no colour bomb with an object. The hint asks the same.
  static bool swapAllowed(int row1, int col1, int row2, int col2);
  /// The visible cells (bit row * 8 + column) whose pieces a swap may move at all.
  static uint64_t movableCells();
  /// swapAllowed for two visible cells, with movableCells() of the board as it stands.
  static bool swapAllowedIn(uint64_t movableCells, int row1, int col1, int row2, int col2);
  /// Whether exchanging the two cells' colours makes a line of three on the visible board; stores
  /// the colour of a line found in colorBombColor. The board is left as it was.
  bool isMakeChain(int row1, int col1, int row2, int col2);
  /// Exchanges the two cells' types; `flag` changes nothing.
  void swapCandyForChainDetection(int row1, int col1, int row2, int col2, bool flag);
  /// Charges one move and counts the bombs down.
  void movesNbomb();

  // End of level.
  /// The move bonus: the moves left (plus one) become specials, then every special goes off.
  void lvlComplteteFinal();
  /// Sets off the lowest, leftmost special and comes back 2 s later; with none left, the win panel.
  void specialCandiesRemove();
  void ResultPanel();
  void ResultFailPanel();

  // A settled board taken and put back.
  /// The board as it stands; meant for a board at rest.
  BoardSnapshot snapshot() const;
  /// Puts `board`, taken from a screen of the same level, onto this one at rest: pieces,
  /// tiles, stones, target counts, score, stars and moves. Cells that already hold what it
  /// asks keep their pictures.
  void restore(const BoardSnapshot& board);

  // Hints and shuffle.
  /// Looks for a swap the board takes that makes a move, among pairs on plain tiles first, then
  /// among those touching a layer; keeps the one of the highest first index in hintPair and
  /// returns it, null when the board has no move at all.
  HintCandy* hints();
  /// After a pause, rocks the hinted pair, or shuffles the board when there is none.
  void hint_or_shuffle();
  /// Shuffles the free candies until the board has a move, recolouring them when no order has
  /// one; a board that no colouring gives a move loses the level. `showPicture` announces it.
  void shuffle(bool showPicture);

  bool levelRunning = true;
  bool bonusRunning = false;
  bool winPanelReady = false;
  int score = 0;
  float scorePercent = 0;
  eng::LoadingBar* scoreBar = nullptr;
  eng::Sprite* barStars[3] = {};
  bool starReached[3] = {false, false, false};
  bool boardBusy = false;
  /// Ticks that provably change nothing are answered at once; off to compare with plain ticks.
  static bool quietTicksSkipped;
  /// Effects that only show and hold the board no longer than what goes with them (the tint of
  /// a removal burst, the stripes of a row or column clear, a special's sparkles, a target
  /// icon's flight path); off where nothing is drawn, on to compare with plain frames. What it
  /// may switch off, and what never: engine/Shortcuts.h, rule 3.
  static bool decorationsMade;
  // The board holds one reference to each target sprite and drops it with itself.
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
  /// The candy of a cell of the 16 x 8 board (spawn rows included).
  static Candy* candyAt(int row, int column) { return candy_List[row * NO_OF_COLUMN + column]; }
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
  int scoreBatches_ = 0;  // open ScoreBatch scopes
  void boardTick(float dt);
  struct QuietState;
  bool quietState(QuietState& state) const;
  bool stillQuiet(const QuietState& before) const;
  void showGuidedFirstMove();

  // The play layer this board built: the static may already name the next screen's layer
  // when this board is destroyed.
  eng::Ref<eng::Layer> ownPlayLayer_;

  // The specials the running removal step has made.
  std::vector<Candy*> madeThisStep_;

  // Object drops still owed to open collection targets.
  std::vector<int> pendingDrops_;

  // End of level.
  void showMoveBonusBanner();
  void explodeBomb(const Candy& candy);
  /// False (logged) when this level already has its result panel; otherwise claims it.
  bool claimResultPanel();

  bool introPanelUp_ = false;
  // Where the layers stand when no shake moves them.
  eng::Vec2 playLayerRest_, effectsLayerRest_;
  // The first tick has asked the host whether a reward video is on screen.
  bool soundChecked_ = false;
  // The event count at the end of the last tick that changed nothing; kNoQuietTick otherwise.
  static constexpr uint64_t kNoQuietTick = ~uint64_t(0);
  uint64_t quietTickAt_ = kNoQuietTick;
  // The same at the end of the last tick that only counted a tick of rest.
  uint64_t restTickAt_ = kNoQuietTick;
  bool resultPanelOpened_ = false;
  // The result panel has flown in: its buttons and the back key answer.
  bool resultPanelReady_ = false;
  // Where the move bonus stands; from the praise on, the tick opens the win panel once the
  // board is at rest.
  enum class BonusStep { None, Converting, Praise, Done };
  BonusStep bonusStep_ = BonusStep::None;
  double praiseAt_ = 0;
  /// Called by the tick on a board at rest while the praise shows: the win panel, when due.
  void continueBonusAtRest();
  // The stars of a level read from a file given in place of its own: kept off the progress.
  int replacedLevelStars_ = 0;
};
