#pragma once
#include <string>
#include <vector>

namespace eng {

/// The debug log: one printf-style line per call, to stderr unless a capture is active.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// While alive, log lines are collected here instead of printed (tests read error paths so).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  /// True when some captured line contains the text.
  bool contains(const std::string& text) const;
  void clear() { lines_.clear(); }
  /// While off, lines are dropped unformatted (a simulator plays millions of frames).
  void setKeeping(bool keep) {
    keeping_ = keep;
    only_ = nullptr;
  }
  /// Keeps only the lines whose format begins with `prefix` (a literal); the rest are dropped
  /// unformatted.
  void keepOnly(const char* prefix) {
    keeping_ = true;
    only_ = prefix;
  }

 private:
  friend void log(const char*, ...);
  std::vector<std::string> lines_;
  LogCapture* previous_;
  bool keeping_ = true;
  const char* only_ = nullptr;
};

}  // namespace eng
