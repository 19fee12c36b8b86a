/*
 * Formats a line and hands it to the innermost live capture, or to stderr when there is none.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {
LogCapture* g_capture = nullptr;
}

void log(const char* format, ...) {
  // The prefix is compared with the raw format, so a dropped line costs no formatting.
  if (g_capture &&
      (!g_capture->keeping_ ||
       (g_capture->only_ && std::strncmp(format, g_capture->only_, std::strlen(g_capture->only_)) != 0)))
    return;
  va_list args;
  va_start(args, format);
  // Measuring uses up a va_list, so it works on a copy and args stays fresh for the write.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  if (g_capture) {
    g_capture->lines_.push_back(std::move(line));
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
// Captures nest, so they must end in reverse order of creation.
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::contains(const std::string& text) const {
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng
