// Sizes, names and folders every part of the board shares.
#pragma once
#include "engine/Types.h"

// The visible board; the arrays hold as many spawn rows again above it.
constexpr int NO_OF_ROW = 8;
constexpr int NO_OF_COLUMN = 8;
constexpr int kBoardRows = 16;
constexpr int kBoardCells = kBoardRows * NO_OF_COLUMN;
constexpr int kVisibleCells = NO_OF_ROW * NO_OF_COLUMN;
constexpr int kTargetKinds = 22;
// The head-up display has three target slots, so no level may ask for more.
constexpr int kTargetSlots = 3;
constexpr int kCandyColours = 5;

// Four islands of 48 levels.
constexpr int kLevelsPerIsland = 48;
constexpr int kLevelCount = 4 * kLevelsPerIsland;
// Levels with a fixed starting board and a guided first move.
constexpr int kGuidedLevels = 4;

constexpr float kCellSize = 55.0f;

inline constexpr const char* backgroundPrefix = "bgs/portrait/";
inline constexpr const char* candyFramePrefix = "simple";
inline constexpr const char* colorBombPrefix = "";
inline constexpr const char* levelPrefix = "Level/";
inline constexpr const char* rowPrefix = "row";
inline constexpr const char* columnPrefix = "column";
inline constexpr const char* tandlPrefix = "tandl_";
inline constexpr eng::Size designSize{480, 800};

// Actions with this tag never hold the board (the icons flying to the targets).
constexpr int kNonBlockingActionTag = 2000;
