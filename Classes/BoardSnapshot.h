#pragma once
#include <array>
#include <vector>

#include "GameConstants.h"

/// A settled board as the game holds it: every cell's piece and tile, the stones, the counts
/// behind the head-up display and what the next removal reads of the last swap. Taken from one
/// game screen (GameScene::snapshot) and put onto another of the same level (restore).
struct BoardSnapshot {
  struct Cell {
    int type = 0;
    SpecialKind special = SpecialKind::None;
    bool piece = false;  // a picture stands in the cell
    int bomb = 0;        // the countdown of a bomb candy; 0 for none
    bool collect = false;
    int tile = 0;
    bool operator==(const Cell&) const = default;
  };
  std::array<Cell, kBoardCells> cells{};
  std::array<int, kVisibleCells> stones{};
  std::array<TargetKind, kTargetSlots> kinds{};  // of each slot; TargetKind{} (code 0) for none
  std::array<int, kTargetSlots> remaining{};     // what each slot still needs
  int score = 0;
  float scorePercent = 0;
  std::array<bool, 3> starReached{};
  int moves = 0;
  int colorBombColor = 0;
  std::vector<int> pendingDrops;

  const Cell& at(int row, int col) const { return cells[size_t(cellIndex(row, col))]; }
};
