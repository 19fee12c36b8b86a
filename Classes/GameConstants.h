// Sizes, names and folders every part of the board shares.
#pragma once
#include "engine/Types.h"

// The visible board; the arrays hold as many spawn rows again above it.
constexpr int NO_OF_ROW = 8;
constexpr int NO_OF_COLUMN = 8;
constexpr int kBoardRows = 16;
constexpr int kBoardCells = kBoardRows * NO_OF_COLUMN;
constexpr int kVisibleCells = NO_OF_ROW * NO_OF_COLUMN;
// The head-up display has three target slots, so no level may ask for more.
constexpr int kTargetSlots = 3;
constexpr int kCandyColours = 5;

// Four islands of 48 levels.
constexpr int kLevelsPerIsland = 48;
constexpr int kLevelCount = 4 * kLevelsPerIsland;
// Levels with a fixed starting board and a guided first move.
constexpr int kGuidedLevels = 4;

constexpr float kCellSize = 55.0f;

// Piece codes of cells that hold no candy colour.
constexpr int kEmptyCell = -1;
constexpr int kStoneCell = -2;
// Collectible objects: unmatchable pieces brought down to the bottom row.
constexpr int kFirstObject = 6;
constexpr int kLastObject = 8;
constexpr bool isObjectType(int type) { return type >= kFirstObject && type <= kLastObject; }
constexpr bool isCandyColour(int type) { return type >= 1 && type <= kCandyColours; }
/// A cell of the visible board, rows 0 to 7 and columns 0 to 7.
constexpr bool onVisibleBoard(int row, int col) {
  return row >= 0 && row < NO_OF_ROW && col >= 0 && col < NO_OF_COLUMN;
}
/// The index of a cell in the board arrays; the 64-cell arrays use it for the visible rows.
constexpr int cellIndex(int row, int col) { return row * NO_OF_COLUMN + col; }
// Tile codes read at level start, and the stones code that means a collect marker.
constexpr int kPlainTile = 1;
constexpr int kBombTile = 10;
constexpr int kCollectMarker = 30;

inline constexpr const char* backgroundPrefix = "bgs/portrait/";
inline constexpr const char* candyFramePrefix = "simple";
inline constexpr const char* colorBombPrefix = "";
inline constexpr const char* levelPrefix = "Level/";
inline constexpr const char* rowPrefix = "row";
inline constexpr const char* columnPrefix = "column";
inline constexpr const char* tandlPrefix = "tandl_";
inline constexpr eng::Size designSize{480, 800};

/// The number a game code stands for in level files, frame names and the simulator's JSON.
template <typename Code>
constexpr int codeOf(Code code) {
  return static_cast<int>(code);
}

/// Special kinds (Candy::specialType). The codes are those of the simulator's "special" field.
enum class SpecialKind : int {
  None = 0,
  RowEliminator = 1,
  ColumnEliminator = 2,
  TLBlast = 3,
  ColourBomb = 4
};
constexpr bool isStriped(SpecialKind kind) {
  return kind == SpecialKind::RowEliminator || kind == SpecialKind::ColumnEliminator;
}
// The type a colour bomb takes on the board.
constexpr int kColourBombType = 12;

/// What a level's target counts. Entry i of a level's "target_2" list is the count of kind i + 1.
enum class TargetKind : int {
  // A removed candy of that colour.
  Colour1 = 1,
  Colour2,
  Colour3,
  Colour4,
  Colour5,
  // A collectible object of that piece type brought to the bottom row.
  Object6,
  Object7,
  Object8,
  // A removed special: row, column, T/L, colour bomb (which also counts as its type 12).
  RowEliminator,
  ColumnEliminator,
  TLBlast,
  ColourBomb,
  CollectMarker,
  StoneBroken,
  IceBroken,
  LayerWornDown,
  // Swaps of two specials.
  StripePair,
  TLAndStripe,
  BombAndStripe,
  TLPair,
  BombAndTL,
  BombPair,
};
constexpr int kTargetKinds = 22;
static_assert(codeOf(TargetKind::BombPair) == kTargetKinds);
/// The kind of entry `index` of a level's target list.
constexpr TargetKind targetKindAt(int index) { return static_cast<TargetKind>(index + 1); }
/// Kinds 1 to 8 and 12 count a piece of that type: a colour, an object, the colour bomb.
constexpr TargetKind targetOfPiece(int type) { return static_cast<TargetKind>(type); }
/// A removed special counts as kinds 9 to 12.
constexpr TargetKind targetOfSpecial(SpecialKind kind) { return static_cast<TargetKind>(codeOf(kind) + 8); }
static_assert(targetOfSpecial(SpecialKind::ColourBomb) == targetOfPiece(kColourBombType));
constexpr bool isObjectTarget(TargetKind kind) { return isObjectType(codeOf(kind)); }

/// Ticks of a settled board (0.02 s each, counted in `hintcounter`) before the end check runs.
constexpr int kEndCheckTicks = 40;

// The two candies of a hint rock under these action tags; a touch stops them.
constexpr int kFirstHintTag = 100;
constexpr int kSecondHintTag = 200;

// Actions with this tag never hold the board (the icons flying to the targets).
constexpr int kNonBlockingActionTag = 2000;
// The flight of a collected object's icon, whose landing drops the next object in: the board
// is not at rest before it lands.
constexpr int kObjectDropTag = 2001;
// The shake of the play and effects layers; one runs at a time on each.
constexpr int kShakeTag = 2002;
