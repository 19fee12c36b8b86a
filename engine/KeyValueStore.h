#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

/// Integers and strings by key, kept in one file. flush() writes atomically (temporary file,
/// fsync, rename), so a crash leaves the old or the new content, never a torn file. A file that
/// cannot be parsed is logged, moved aside (never overwritten) and read as empty.
class KeyValueStore {
 public:
  /// Reads the store at `file` (created on the first flush).
  void open(const std::string& file);
  const std::string& path() const { return path_; }

  int getInt(const std::string& key, int fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  bool has(const std::string& key) const { return ints_.count(key) || strings_.count(key); }
  /// Writes the store to its file; false (logged) when it cannot.
  bool flush();
  /// Called after every flush that reached the file (the browser copies the file to its storage).
  void setFlushListener(std::function<void()> listener) { flushed_ = std::move(listener); }
  void clear();

 private:
  std::string path_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
  std::function<void()> flushed_;
};

}  // namespace eng
