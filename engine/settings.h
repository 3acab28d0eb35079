// Stored booleans under string keys, in one small file. Written atomically (temporary file,
// flush, rename); a missing or corrupt file reads as defaults and is replaced on the next write.
#pragma once

#include <map>
#include <string>

namespace eng {

class Settings {
 public:
  // Default location: $XDG_DATA_HOME (or ~/.local/share)/tinyclinic/settings.json; the
  // TINYCLINIC_SETTINGS environment variable names another file.
  static std::string defaultPath();
  void setPath(std::string p);
  const std::string& path() const { return path_; }

  bool getBool(const std::string& key, bool fallback = false);
  // Returns false when the file could not be written (the value is still kept in memory).
  bool setBool(const std::string& key, bool value);

 private:
  void load();
  bool save();
  std::string path_;
  std::map<std::string, bool> values_;
  bool loaded_ = false;
};

Settings& settings();

}  // namespace eng
