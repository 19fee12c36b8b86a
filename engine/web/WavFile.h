#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng::web {

/// PCM samples of a WAV file, as OpenAL takes them.
struct WavSound {
  int channels = 0;       // 1 or 2
  int bitsPerSample = 0;  // 8 or 16
  int sampleRate = 0;
  std::vector<uint8_t> data;
};

/// Reads an uncompressed PCM WAV file (8 or 16 bit, mono or stereo); false (with `error` set to
/// a short reason) for anything else or a file cut short.
bool readWav(const std::string& path, WavSound& out, std::string& error);

}  // namespace eng::web
