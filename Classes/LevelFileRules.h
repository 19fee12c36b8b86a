#pragma once
#include <rapidjson/document.h>

#include <string>

/// What the game's reader refuses in a level file, apart from reading it: the check alone, so
/// that tools can ask it without a game screen.
namespace level_file {

/// True when every member the reader writes is there, whole, of the right kind and within its
/// sense (`guided`: the board rows are the starting colours); otherwise false with the fault.
bool check(const rapidjson::Document& doc, bool guided, std::string& fault);

}  // namespace level_file
