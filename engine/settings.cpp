#include "engine/settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {

Settings& settings() {
  static Settings* s = new Settings;
  return *s;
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
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      logLine("settings: cannot write " + tmp.string());
      return false;
    }
    out << j.dump(2) << "\n";
    out.flush();
    if (!out) {
      logLine("settings: write to " + tmp.string() + " failed");
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    logLine("settings: cannot replace " + path_ + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace eng
