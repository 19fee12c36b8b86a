#include "engine/web/VorbisFile.h"

#include <cstdlib>

// The one place stb_vorbis is compiled: only the browser decodes sound itself (SDL2_mixer does it
// on the desktop).
#include <stb_vorbis.h>

namespace eng::web {

bool readVorbis(const std::string& path, PcmSound& out, std::string& error) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
  if (frames < 0 || !samples) {
    std::free(samples);
    error = frames == -1 ? "cannot be read as Ogg Vorbis" : "out of memory";
    return false;
  }
  if ((channels != 1 && channels != 2) || rate <= 0 || frames == 0) {
    std::free(samples);
    error = "not a mono or stereo sound";
    return false;
  }
  out.channels = channels;
  out.sampleRate = rate;
  out.samples.assign(samples, samples + size_t(frames) * size_t(channels));
  std::free(samples);
  return true;
}

}  // namespace eng::web
