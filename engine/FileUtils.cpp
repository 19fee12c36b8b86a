#include "engine/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// `base / name` as std::filesystem joins them here, for a relative name: a separator comes
// between unless the base is empty or ends in one. Every screen opening looks up dozens of
// pictures, and building paths was most of what a lookup cost.
std::string joined(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  std::string path;
  path.reserve(base.size() + 1 + name.size());
  path += base;
  if (base.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

std::string FileUtils::fullPath(const std::string& name) const {
  if (name.empty()) return "";
  if (name.front() == '/') return isRegularFile(name) ? name : "";
  std::string path = joined(root_, name);
  if (isRegularFile(path)) return path;
  for (const std::string& search : searchPaths_) {
    path = joined(!search.empty() && search.front() == '/' ? search : joined(root_, search), name);
    if (isRegularFile(path)) return path;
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

ReadResult readFileAtMost(const std::string& path, size_t maxBytes, std::string& out) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::Unreadable;
  std::string content;
  char chunk[1 << 16];
  // One byte past the limit tells a file of exactly the limit from a longer one.
  while (content.size() <= maxBytes) {
    size_t want = std::min(sizeof chunk, maxBytes + 1 - content.size());
    in.read(chunk, std::streamsize(want));
    content.append(chunk, size_t(in.gcount()));
    if (!in) break;
  }
  if (content.size() > maxBytes) return ReadResult::TooBig;
  if (in.bad()) return ReadResult::Unreadable;
  out = std::move(content);
  return ReadResult::Read;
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
