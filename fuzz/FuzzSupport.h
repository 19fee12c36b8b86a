// What every fuzz target shares: a scratch folder for the input file (the readers take file
// names, so the input goes through the same file path the game uses) and the headless engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

/// A folder of this process's own, made on first use.
const std::string& scratchFolder();
/// Writes the input to `name` inside the scratch folder; its full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
/// Boots the director on the headless backend with the game's search paths, the scratch folder
/// searched first; `sheets` also loads the game's sprite sheets. Runs once per process.
void bootHeadless(bool sheets);

}  // namespace fuzzing
