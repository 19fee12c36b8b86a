#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Termination.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// A store is a few kilobytes; anything near this is not one.
constexpr size_t kMaxStoreBytes = 16 << 20;

// Keeps a damaged store for inspection instead of overwriting it on the next flush.
void moveAside(const std::string& path) {
  std::string aside = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec)
    log("store: cannot move %s aside: %s", path.c_str(), ec.message().c_str());
  else
    log("store: %s unreadable, kept as %s", path.c_str(), aside.c_str());
}

// The whole file, or false with errno set when it cannot be read.
bool readAll(const std::string& file, std::string& out) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The size is tested before the end of the file is, so a file of exactly 16777216 bytes passes
    // and one byte more ends as EFBIG, even when the last read returned 0.
    if (n < 0 || out.size() > kMaxStoreBytes) {
      // close() may overwrite errno, and readFile() needs the value to tell an oversized file from
      // an unreadable one.
      int error = n < 0 ? errno : EFBIG;
      ::close(fd);
      errno = error;
      return false;
    }
    if (n == 0) break;
    out.append(buffer, size_t(n));
  }
  ::close(fd);
  return true;
}

// Names no other writer, in this process or another, can be using at the same moment.
std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Makes the rename itself last through a power cut: fsync on the file covers its content, not its
// name in the folder. A failure here is ignored.
void syncFolder(const fs::path& target) {
  int dir = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

KeyValueStore::~KeyValueStore() { unlock(); }

void KeyValueStore::unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

bool KeyValueStore::lockFolder() {
  // The lock sits on a file of its own because flush() replaces the store by rename, and a lock on
  // the store would stay with the replaced file.
  lockFd_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder where no lock can be made is one where no store can be written either; flush says so.
  if (lockFd_ < 0) return true;
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  unlock();
  return false;
}

KeyValueStore::Read KeyValueStore::readFile(const std::string& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to nowhere counts as present and ends as
  // Unreadable below, not as Missing, which would let a flush replace it.
  if (!fs::exists(fs::symlink_status(file, ec))) return Read::Missing;
  if (!fs::is_regular_file(file, ec)) {
    log("store: %s is not a file", file.c_str());
    return Read::Unreadable;
  }
  std::string text;
  if (!readAll(file, text)) {
    log("store: cannot read %s: %s", file.c_str(), std::strerror(errno));
    return errno == EFBIG ? Read::Corrupt : Read::Unreadable;
  }
  rapidjson::Document doc;
  std::string fault;
  bool valid = parseJson(text, doc, fault) && doc.IsObject() && doc.HasMember("ints") &&
               doc["ints"].IsObject() && doc.HasMember("strings") && doc["strings"].IsObject();
  if (valid) {
    // All values are checked before clear(), so a bad file leaves the maps untouched. A number
    // such as 3000000000 does not fit an int and makes the whole file corrupt.
    for (auto& m : doc["ints"].GetObject()) valid = valid && m.value.IsInt();
    for (auto& m : doc["strings"].GetObject()) valid = valid && m.value.IsString();
  }
  if (!valid) return Read::Corrupt;
  clear();
  for (auto& m : doc["ints"].GetObject()) ints_[m.name.GetString()] = m.value.GetInt();
  for (auto& m : doc["strings"].GetObject())
    strings_[m.name.GetString()] = std::string(m.value.GetString(), m.value.GetStringLength());
  return Read::Loaded;
}

void KeyValueStore::open(const std::string& file) {
  // openFile() goes through clear(), which marks the store dirty, so the reset must come after it.
  openFile(file);
  dirty_ = false;  // what was read is what the file (or its backup) holds
}

void KeyValueStore::close() {
  unlock();
  path_.clear();
  saving_ = true;
  dirty_ = false;
}

void KeyValueStore::openFile(const std::string& file) {
  // Must come before lockFolder(): flock conflicts between two descriptors of one process too, so
  // reopening the same store would otherwise be refused by its own lock.
  unlock();
  clear();
  path_ = file;
  saving_ = true;
  failedFlushes_ = 0;
  if (!lockFolder()) {
    log("store: %s is in use by another running copy of the game; this one plays on without saving",
        file.c_str());
    saving_ = false;
  } else {
    // Temporaries of writers that were killed mid-save; nobody else can be writing now.
    std::error_code ec;
    fs::path target(file);
    std::string name = target.filename().string();
    for (const auto& e : fs::directory_iterator(target.has_parent_path() ? target.parent_path() : ".", ec)) {
      std::string other = e.path().filename().string();
      // Tests for a prefix: for "save.json" it matches "save.json.tmp-500-3" and
      // "save.json.bak.tmp-500-4", the names temporaryName() builds.
      if (other.rfind(name + ".tmp-", 0) == 0 || other.rfind(name + ".bak.tmp-", 0) == 0)
        fs::remove(e.path(), ec);
    }
  }
  switch (readFile(file)) {
    case Read::Missing:
    case Read::Loaded:
      return;
    case Read::Unreadable:
      // Its content may be fine; writing over it would lose the player's progress.
      log("store: playing on without saving, so that %s is not overwritten", file.c_str());
      saving_ = false;
      return;
    case Read::Corrupt:
      break;
  }
  // Without the lock the file belongs to the other copy and must stay where it is; the backup is
  // still read.
  if (saving_) moveAside(file);
  std::string backup = file + ".bak";
  if (readFile(backup) == Read::Loaded) {
    log("store: progress read from the backup %s", backup.c_str());
  } else {
    clear();
    log("store: starting empty");
  }
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? fallback : it->second;
}

void KeyValueStore::setInt(const std::string& key, int value) {
  ints_[key] = value;
  dirty_ = true;
}
void KeyValueStore::setString(const std::string& key, const std::string& value) {
  strings_[key] = value;
  dirty_ = true;
}

void KeyValueStore::clear() {
  ints_.clear();
  strings_.clear();
  dirty_ = true;
}

bool KeyValueStore::flushIfUnsaved() {
  // Skipping flush() when saving is off keeps a regular retry from raising failedFlushes_ each
  // time.
  if (unsaved() && saving_) flush();
  return !unsaved();
}

bool KeyValueStore::flush() {
  if (path_.empty()) return false;
  // Stopped halfway, the write would leave its temporary file behind and the save unmade.
  TermGuard whole;
  if (!saving_) {
    ++failedFlushes_;
    return false;
  }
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
  std::string temp = temporaryName(path_);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("store: cannot save %s: %s", path_.c_str(), std::strerror(errno));
    ++failedFlushes_;
    return false;
  }
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    // The content about to be replaced becomes the backup; a hard link keeps the store itself in
    // place all along.
    std::string backupTemp = temporaryName(path_ + ".bak");
    if (::link(path_.c_str(), backupTemp.c_str()) == 0 &&
        ::rename(backupTemp.c_str(), (path_ + ".bak").c_str()) != 0)
      ::unlink(backupTemp.c_str());
    ok = ::rename(temp.c_str(), path_.c_str()) == 0;
    error = errno;
  }
  if (!ok) {
    log("store: cannot save %s: %s", path_.c_str(), std::strerror(error));
    ::unlink(temp.c_str());
    ++failedFlushes_;
    return false;
  }
  syncFolder(target);
  dirty_ = false;
  if (flushed_) flushed_();
  return true;
}

}  // namespace eng
