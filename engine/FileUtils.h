#pragma once
#include <string>
#include <vector>

namespace eng {

/// Finds resource files. A relative name is looked up under the resource root, then under each
/// search path (relative to the root unless absolute), in the order they were added.
class FileUtils {
 public:
  void setResourceRoot(const std::string& dir) { root_ = dir; }
  const std::string& resourceRoot() const { return root_; }
  void addSearchPath(const std::string& path) { searchPaths_.push_back(path); }
  void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  /// The path of the first existing match, or "" when there is none.
  std::string fullPath(const std::string& name) const;
  bool exists(const std::string& name) const { return !fullPath(name).empty(); }
  /// The whole file as a string; "" when it cannot be found or read.
  std::string readText(const std::string& name) const;

 private:
  std::string root_ = ".";
  std::vector<std::string> searchPaths_;
};

/// How a bounded read of a file went.
enum class ReadResult { Read, TooBig, Unreadable };

/// Reads the file at `path` into `out`, at most `maxBytes` of it: a longer file (or one without
/// end, such as /dev/zero) is TooBig and `out` is left empty. Only as much is read as the limit
/// lets through, whatever kind of file `path` is.
ReadResult readFileAtMost(const std::string& path, size_t maxBytes, std::string& out);

/// Writes every byte of `data` to `fd`, going on after a short write or a signal; false on
/// the first failure (errno tells which), e.g. a full disk or a closed pipe.
bool writeAll(int fd, const std::string& data);

}  // namespace eng
