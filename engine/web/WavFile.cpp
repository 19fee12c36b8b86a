/*
 * Reads a whole WAV file into memory and walks its RIFF chunks: the format chunk fills the sound's
 * description, the data chunk its samples, and the first data chunk ends the search. Chunks of
 * other kinds are stepped over. On failure, out may already hold the format fields, so callers
 * must go by the result.
 */
#include "engine/web/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace eng::web {

namespace {

// WAV numbers are little-endian; building them byte by byte also works at unaligned addresses.
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool readWav(const std::string& path, WavSound& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    size_t size = le32(chunk + 4);
    size_t body = at + 8;
    // Compared by subtraction, which cannot wrap: the loop condition guarantees that body is at
    // most bytes.size().
    if (size > bytes.size() - body) {
      error = "cut short";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      const uint8_t* f = bytes.data() + body;
      if (le16(f) != 1) {
        error = "not PCM";
        return false;
      }
      out.channels = le16(f + 2);
      out.sampleRate = int(le32(f + 4));
      out.bitsPerSample = le16(f + 14);
      bool supported = (out.channels == 1 || out.channels == 2) &&
                       (out.bitsPerSample == 8 || out.bitsPerSample == 16) && out.sampleRate > 0;
      if (!supported) {
        error = "unsupported sample format";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data before format";
        return false;
      }
      // Drops a partial last frame: 16-bit stereo has 4-byte frames, so of 10 bytes 10 - 10 % 4 =
      // 8 are kept.
      size_t frame = size_t(out.channels) * size_t(out.bitsPerSample / 8);
      out.data.assign(bytes.begin() + long(body), bytes.begin() + long(body + size - size % frame));
      return true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = "no sample data";
  return false;
}

}  // namespace eng::web
