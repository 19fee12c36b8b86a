#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

/// Integers and strings by key, kept in one file. flush() writes atomically (a temporary file of
/// its own, fsync, rename), so a crash leaves the old or the new content, never a torn file; the
/// content it replaces is kept as `<file>.bak`. A file that cannot be parsed is logged, moved
/// aside (never overwritten) and the backup is read in its place. A file that cannot be read at
/// all (no permission), or whose folder another running copy holds, is never written: the
/// values live in memory only, and open() says so once.
class KeyValueStore {
 public:
  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// Reads the store at `file` (created on the first flush) and locks it for this process.
  void open(const std::string& file);
  /// Lets go of the file and its lock; the values stay, in memory only.
  void close();
  const std::string& path() const { return path_; }
  /// False when flush() will not write (see the class comment).
  bool saving() const { return saving_; }
  /// How many flushes failed since open().
  int failedFlushes() const { return failedFlushes_; }
  /// True while a value set since open() has not reached the file (a flush failed or was not
  /// made). A store without a file keeps its values in memory by design and is never unsaved.
  bool unsaved() const { return !path_.empty() && dirty_; }
  /// The retry after a failed save: flushes when unsaved() and saving(); true when nothing is
  /// left unsaved.
  bool flushIfUnsaved();

  int getInt(const std::string& key, int fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  bool has(const std::string& key) const { return ints_.count(key) || strings_.count(key); }
  /// Writes the store to its file; false (logged) when it cannot.
  bool flush();
  /// Replaces the values by those kept in `file`, which is neither opened nor locked (another
  /// copy's file, to merge from); false, values untouched, when it is missing or unreadable.
  bool readCopy(const std::string& file) { return readFile(file) == Read::Loaded; }
  /// Called after every flush that reached the file (the browser copies the file to its storage).
  void setFlushListener(std::function<void()> listener) { flushed_ = std::move(listener); }
  void clear();

 private:
  enum class Read { Missing, Loaded, Unreadable, Corrupt };
  void openFile(const std::string& file);
  Read readFile(const std::string& file);
  bool lockFolder();
  void unlock();

  std::string path_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
  int lockFd_ = -1;
  bool saving_ = true;
  int failedFlushes_ = 0;
  bool dirty_ = false;
  std::function<void()> flushed_;
};

}  // namespace eng
