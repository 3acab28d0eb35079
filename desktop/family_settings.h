// The settings a parent sets once: a small text file of "key = value" lines in
// $XDG_CONFIG_HOME/tinyclinic/settings.conf (default ~/.config), read after the system-wide
// defaults in each of $XDG_CONFIG_DIRS (default /etc/xdg) and before the command line, which
// overrides any of them for one run. Only the window reads them; headless runs are for tests and
// bots and start from the built-in defaults.
//
//   # Tiny Clinic
//   sound = off
//   kiosk = on
//
// A file that cannot be read, or has a line that does not parse, is reported in one line and
// left out as a whole: what came before it (the built-in defaults, the system-wide file) stays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/options.h"

namespace desk {

struct SettingKey {
  const char* key;
  const char* values;  // as the help text shows them
  const char* meaning;
  const char* flags;  // the command-line flags that override it
};
// Every key the file may hold, in the order --help lists them.
const std::vector<SettingKey>& settingKeys();

// Applies the text of one settings file to `o`. False, with why and the line number in `error`,
// when a line does not parse; `o` is then left as it was.
bool applySettingsText(const std::string& text, Options& o, std::string& error);

// The settings files in the order they are read: the system-wide ones, then the user's.
std::vector<std::string> settingsFiles();
// The user's file, the one the game writes.
std::string userSettingsFile();

// Reads every file of settingsFiles() that exists into `o`, reporting each bad one in one line
// through `report`.
void loadSettingsFiles(Options& o, const std::function<void(const std::string&)>& report);

// Keeps the sound switch in the user's file: replaces its "sound" line or adds one, leaving every
// other line as the parent wrote it. Written to a temporary file, synced and renamed. False (with
// why in `error`) when the file cannot be written.
bool saveSoundSetting(bool on, std::string& error);

}  // namespace desk
