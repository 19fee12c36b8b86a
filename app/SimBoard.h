// An exact starting board for the simulator and scripts (`--board FILE`).
#pragma once
#include <array>
#include <string>

#include "GameConstants.h"

namespace sim {

/// Colour codes 1 to 5 by cell, row 0 the bottom row, spawn rows included; 0 keeps the colour
/// the level reader drew.
using BoardCodes = std::array<int, kBoardCells>;

/// A JSON array of 16 rows of 8 codes. False with a one-line `error` naming the fault.
bool parseBoard(const std::string& text, BoardCodes& out, std::string& error);
bool readBoardFile(const std::string& path, BoardCodes& out, std::string& error);

/// Writes the codes over the starting colours the level reader left; tiles and stones stay the
/// level's. False (nothing written) when a colour would stand on a hole of the level.
bool applyBoard(const BoardCodes& codes, std::string& error);

}  // namespace sim
