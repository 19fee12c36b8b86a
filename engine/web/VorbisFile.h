#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng::web {

/// 16-bit PCM samples of a sound, as OpenAL takes them.
struct PcmSound {
  int channels = 0;  // 1 or 2
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
};

/// Decodes a whole Ogg Vorbis file (stb_vorbis); false, with `error` set to a short reason, for a
/// file that cannot be opened or is not Ogg Vorbis, or of more than two channels.
bool readVorbis(const std::string& path, PcmSound& out, std::string& error);

}  // namespace eng::web
