// Boards drawn as text for the removal and gravity tests.
#pragma once
#include <string>
#include <vector>

class Candy;

namespace game_testing {

/// Lines top to bottom; the last line is row 0, so fewer than 16 lines paint the lowest rows.
/// '1'-'5' colours, '-' an empty cell, '#' a hole, 'S' a stone, 'O' an object, 'B' a colour
/// bomb, 'x' a candy of colour 5 under ice (it never falls). Rows above the painted ones get
/// `lid`: 'x' lets nothing come down from the spawn rows, 'O' makes no line. Every piece gets a
/// fresh sprite on the play layer, and no step of the board before (refill, fall, collection)
/// is still to come.
void paintBoard(const std::vector<std::string>& lines, char lid = 'x');
/// One cell in the letters of paintBoard.
void paintCell(int row, int col, char ch);
/// The lowest `rows` rows in the same letters; a piece on a locked tile reads 'x'.
std::vector<std::string> boardText(int rows);
Candy* cellAt(int row, int col);

}  // namespace game_testing
