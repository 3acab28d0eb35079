// Stored booleans under string keys, in one small file. Written atomically: a temporary file
// beside it, synced to the disk with its folder, then renamed over it, so a kill or a power cut
// leaves the old file or the new one, never half of one. A missing or corrupt file reads as
// defaults and is replaced on the next write.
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
  // Points at a fresh file of this process's own in the temporary folder, holding `json`
  // (nothing: a first launch), removed with its folder at exit. For runs that must neither
  // read nor change the player's own settings: headless runs, replays, the tools.
  void useTemporaryFile(const std::string& json = "");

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
