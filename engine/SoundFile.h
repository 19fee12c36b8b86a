#pragma once
#include <string>

namespace eng {

/// The name of the Ogg Vorbis file that keeps a sound the game calls "x.wav": "x.ogg"; "" for a
/// name without ".wav". The game keeps its own names; only the files on disk are compressed.
std::string compressedSoundName(const std::string& name);

/// The full path of the file that holds the sound `name`: the name itself when such a file is
/// found, else its compressed file; "" when neither is found.
std::string soundFilePath(const std::string& name);

}  // namespace eng
