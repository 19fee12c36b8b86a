#include "engine/FileUtils.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}
}  // namespace

std::string FileUtils::fullPath(const std::string& name) const {
  if (name.empty()) return "";
  fs::path p(name);
  if (p.is_absolute()) return isRegularFile(p) ? name : "";
  fs::path root(root_);
  if (isRegularFile(root / p)) return (root / p).string();
  for (const std::string& search : searchPaths_) {
    fs::path base = fs::path(search).is_absolute() ? fs::path(search) : root / search;
    if (isRegularFile(base / p)) return (base / p).string();
  }
  return "";
}

std::string FileUtils::readText(const std::string& name) const {
  std::string path = fullPath(name);
  if (path.empty()) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace eng
