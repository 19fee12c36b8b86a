#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Keeps a damaged store for inspection instead of overwriting it on the next flush.
void moveAside(const std::string& path) {
  std::string aside = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec)
    log("store: cannot move %s aside: %s", path.c_str(), ec.message().c_str());
  else
    log("store: %s unreadable, kept as %s; starting empty", path.c_str(), aside.c_str());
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

}  // namespace

void KeyValueStore::open(const std::string& file) {
  clear();
  path_ = file;
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  if (!fs::is_regular_file(file, ec)) {
    log("store: %s is not a file; starting empty", file.c_str());
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  rapidjson::Document doc;
  doc.Parse(text.str().c_str());
  bool valid = !doc.HasParseError() && doc.IsObject() && doc.HasMember("ints") && doc["ints"].IsObject() &&
               doc.HasMember("strings") && doc["strings"].IsObject();
  if (valid) {
    for (auto& m : doc["ints"].GetObject()) valid = valid && m.value.IsInt();
    for (auto& m : doc["strings"].GetObject()) valid = valid && m.value.IsString();
  }
  if (!valid) {
    moveAside(file);
    return;
  }
  for (auto& m : doc["ints"].GetObject()) ints_[m.name.GetString()] = m.value.GetInt();
  for (auto& m : doc["strings"].GetObject())
    strings_[m.name.GetString()] = std::string(m.value.GetString(), m.value.GetStringLength());
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? fallback : it->second;
}

void KeyValueStore::setInt(const std::string& key, int value) { ints_[key] = value; }
void KeyValueStore::setString(const std::string& key, const std::string& value) { strings_[key] = value; }

void KeyValueStore::clear() {
  ints_.clear();
  strings_.clear();
}

bool KeyValueStore::flush() {
  if (path_.empty()) return false;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  w.Key("ints");
  w.StartObject();
  for (auto& [k, v] : ints_) {
    w.Key(k.c_str(), rapidjson::SizeType(k.size()));
    w.Int(v);
  }
  w.EndObject();
  w.Key("strings");
  w.StartObject();
  for (auto& [k, v] : strings_) {
    w.Key(k.c_str(), rapidjson::SizeType(k.size()));
    w.String(v.c_str(), rapidjson::SizeType(v.size()));
  }
  w.EndObject();
  w.EndObject();
  std::string data = std::string(buffer.GetString(), buffer.GetSize()) + "\n";

  std::error_code ec;
  fs::path target(path_);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string temp = path_ + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("store: cannot write %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
    log("store: cannot save %s: %s", path_.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk too.
  int dir = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  if (flushed_) flushed_();
  return true;
}

}  // namespace eng
