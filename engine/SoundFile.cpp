/*
 * Maps the sound names the game uses to files on disk, letting a file under the asked name win
 * over its compressed twin.
 */
#include "engine/SoundFile.h"

#include <string_view>

#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace eng {

std::string compressedSoundName(const std::string& name) {
  constexpr std::string_view kWav = ".wav";
  // A bare ".wav" has no stem and gives "", as does "x.WAV", since the match is case-sensitive.
  if (name.size() <= kWav.size() || name.compare(name.size() - kWav.size(), kWav.size(), kWav) != 0)
    return "";
  return name.substr(0, name.size() - kWav.size()) + ".ogg";
}

std::string soundFilePath(const std::string& name) {
  const FileUtils& files = director().fileUtils();
  std::string path = files.fullPath(name);
  if (!path.empty()) return path;
  std::string compressed = compressedSoundName(name);
  return compressed.empty() ? "" : files.fullPath(compressed);
}

}  // namespace eng
