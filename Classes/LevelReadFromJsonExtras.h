#pragma once
#include <rapidjson/document.h>

#include <string>

#include "GameConstants.h"

/// The optional members of a level file: "name", "tip" and "opening". A file without them
/// reads as before: no name, no tip card, every starting colour drawn at random (the guided
/// levels' colours come from their tile grid).
namespace level_extras {

/// True when the optional members are absent or sound; otherwise false with the fault.
bool check(const rapidjson::Document& doc, std::string& fault);
/// Writes the name, the tip and the opening's codes; each is cleared when its member is absent.
void read(const rapidjson::Document& doc);

/// The colour an opening code fixes (1 to 5), or 0 when the cell is left to the draw (a colour
/// bomb has no colour of its own).
int fixedColour(int code);
/// The special kind an opening code asks for (Candy::specialType), or 0.
SpecialKind specialKind(int code);

}  // namespace level_extras
