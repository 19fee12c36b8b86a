/*
 * Making a tile raises TileCode::changes, through the constructor of value.
 */
#include "Tiles.h"

Tiles::Tiles(int code, int atRow, int atColumn) : value(code), row(atRow), column(atColumn) {}

Tiles::~Tiles() = default;
