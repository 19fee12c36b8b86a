/*
 * Sets up a cell; building its code already counts as a change.
 */
#include "Tiles.h"

Tiles::Tiles(int value, int row, int column) : value(value), row(row), column(column) {}

Tiles::~Tiles() = default;
