// The one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/sdl/Platform.h"

namespace eng::sdl {

// Tests by really opening the file. There is no O_TRUNC, so an existing picture keeps its
// contents.
bool canWriteFile(const std::string& file, std::string& why) {
  if (file.empty()) {
    why = "no file name";
    return false;
  }
  // Must be asked before the open, which creates a missing file; the answer decides whether to
  // remove it again.
  bool existed = ::access(file.c_str(), F_OK) == 0;
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  if (!existed) ::unlink(file.c_str());
  return true;
}

bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* reason) {
  std::string ignored;
  std::string& why = reason ? *reason : ignored;
  // A buffer shorter than four bytes a pixel is refused, as the encoder would read past its end.
  if (file.empty() || width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
    why = "no picture to write";
    return false;
  }
  // stb's own file writer does not check its writes; encode to memory and write it here.
  std::vector<uint8_t> png;
  // stb may deliver the PNG in several pieces; each is added to the vector passed as context.
  auto append = [](void* out, void* data, int size) {
    auto* bytes = static_cast<uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(out)->insert(static_cast<std::vector<uint8_t>*>(out)->end(), bytes,
                                                    bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) || png.empty()) {
    why = "the picture could not be encoded";
    return false;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    why = std::strerror(errno);
    return false;
  }
  // Flushing here brings out errors, such as a full disk, that buffering would hide.
  bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
  // Saved before fclose, which can change errno. A failed close counts only if the write had
  // succeeded, so the first cause is reported.
  int error = errno;
  if (std::fclose(out) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) why = std::strerror(error);
  return written;
}

}  // namespace eng::sdl
