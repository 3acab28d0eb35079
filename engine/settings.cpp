#include "engine/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {

namespace {

std::string& temporaryFolder() {
  static auto* dir = new std::string;
  return *dir;
}

void removeTemporaryFolder() {
  std::error_code ec;
  if (!temporaryFolder().empty()) std::filesystem::remove_all(temporaryFolder(), ec);
}

// Writes all of `text` to a new file and syncs it to the disk; false (with errno set) on any
// failure, the file then being incomplete.
bool writeSynced(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  bool ok = done == text.size() && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = saved;
  return ok;
}

// A rename is only durable once the folder holding the name is synced too.
void syncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Settings& settings() {
  static Settings* s = new Settings;
  return *s;
}

void Settings::useTemporaryFile(const std::string& json) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (temporaryFolder().empty()) {
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    temporaryFolder() = (base / ("tinyclinic-settings-" + std::to_string(::getpid()))).string();
    std::atexit(removeTemporaryFolder);
    // A program that ends with std::quick_exit (the window's) removes it too.
    std::at_quick_exit(removeTemporaryFolder);
  }
  fs::remove_all(temporaryFolder(), ec);
  fs::create_directories(temporaryFolder(), ec);
  std::string file = (fs::path(temporaryFolder()) / "settings.json").string();
  if (!json.empty()) std::ofstream(file, std::ios::trunc) << json << "\n";
  setPath(file);
}

std::string Settings::defaultPath() {
  if (const char* p = std::getenv("TINYCLINIC_SETTINGS"); p && *p) return p;
  std::filesystem::path base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::filesystem::path(h) / ".local" / "share";
  else
    base = ".";
  return (base / "tinyclinic" / "settings.json").string();
}

void Settings::setPath(std::string p) {
  path_ = std::move(p);
  values_.clear();
  loaded_ = false;
}

void Settings::load() {
  if (loaded_) return;
  loaded_ = true;
  if (path_.empty()) path_ = defaultPath();
  // A write killed before its rename leaves its temporary file; the settings file itself is
  // still whole, so the leftover only goes.
  std::error_code ec;
  std::filesystem::remove(path_ + ".tmp", ec);
  std::ifstream in(path_);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  // A damaged file reads as defaults; the next write replaces it.
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!j.is_object()) {
    logLine("settings: " + path_ + " is unreadable; using defaults");
    return;
  }
  for (auto& [k, v] : j.items())
    if (v.is_boolean()) values_[k] = v.get<bool>();
}

bool Settings::getBool(const std::string& key, bool fallback) {
  load();
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Settings::setBool(const std::string& key, bool value) {
  load();
  values_[key] = value;
  return save();
}

bool Settings::save() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path_);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  fs::path tmp = target;
  tmp += ".tmp";
  if (!writeSynced(tmp.string(), j.dump(2) + "\n")) {
    logLine("settings: cannot write " + tmp.string() + ": " + std::strerror(errno));
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    logLine("settings: cannot replace " + path_ + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

}  // namespace eng
