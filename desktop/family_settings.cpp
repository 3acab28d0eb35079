/*
 * Turns lines of settings text into fields of an Options, and writes the sound switch back to
 * disk. On loading, the files are visited from the least to the most important; each is read under
 * a size limit, split into lines and handed key by key to the same value parsers the command line
 * uses, and the fields it sets replace those of earlier files. Saving does not go through Options
 * at all: it edits the text of the user's file, so comments and other keys survive. The table of
 * keys only feeds the help text, so a new key needs both a row there and a branch in applyKey.
 */
#include "desktop/family_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desk {

namespace fs = std::filesystem;

namespace {

// A settings file is a few lines; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr const char* kFileName = "tinyclinic/settings.conf";

// Strips \r as well, so a file with Windows line ends parses the same. A blank string has no first
// character to find and gives an empty result; otherwise both ends are inclusive, hence the + 1.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Sets one key on `o`; false with why in `error` for an unknown key or a bad value.
bool applyKey(const std::string& key, const std::string& value, Options& o, std::string& error) {
  bool on = false;
  // Parses into a scratch variable first, so a refused value leaves the field alone.
  auto onOff = [&](bool& field) {
    if (!parseOnOff(value, on)) {
      error = key + " takes on or off";
      return false;
    }
    field = on;
    return true;
  };
  if (key == "sound") {
    // The key says the opposite of the field: "sound = off" has to become mute = true, so the
    // value goes through a local and is inverted.
    bool sound = true;
    if (!onOff(sound)) return false;
    o.mute = !sound;
    return true;
  }
  if (key == "music-volume") {
    if (parsePercent(value, o.musicVolume)) return true;
    error = "music-volume takes a whole number from 0 to 100";
    return false;
  }
  if (key == "kiosk") return onOff(o.kiosk);
  if (key == "hide-cursor") return onOff(o.hideCursor);
  if (key == "sticky-drag") return onOff(o.stickyDrag);
  if (key == "fullscreen") return onOff(o.fullscreen);
  if (key == "window-size") {
    // The width can already be stored when the height is refused. That does no harm here, because
    // applySettingsText passes a copy that it drops on failure.
    if (parseSize(value, o.width, o.height)) return true;
    error = "window-size takes WIDTHxHEIGHT, for example 600x800";
    return false;
  }
  if (key == "aspect") {
    if (parseAspect(value, o.aspect)) return true;
    error = "aspect takes fit or stretch";
    return false;
  }
  if (key == "more-games") {
    // An empty value is accepted on purpose: it lets the user's file clear an address set by a
    // system-wide one.
    if (value.empty() || isWebAddress(value)) {
      o.host.moreGamesUrl = value;
      return true;
    }
    error = "more-games takes a web address (http:// or https://)";
    return false;
  }
  error = "unknown key \"" + key + "\"";
  return false;
}

fs::path configHome() {
  // An XDG_CONFIG_HOME that is unset, empty or relative is passed over for HOME. With neither
  // usable, the path is relative to the current folder.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x && x[0] == '/') return x;
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".config";
  return fs::path(".config");
}

bool readSmallFile(const fs::path& path, std::string& text, std::string& error) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // Checked before opening, so an oversized file is refused without being loaded into memory.
  if (size > kMaxFileBytes) {
    error = "larger than a settings file can be";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

}  // namespace

const std::vector<SettingKey>& settingKeys() {
  static const std::vector<SettingKey> keys = {
      {"sound", "on|off", "the sound switch at start; the sound button keeps it",
       "--mute, --sound"},
      {"music-volume", "0..100", "volume of the background music in percent", "--music-volume"},
      {"kiosk", "on|off", "quitting and links out ask a grown-up; keyboard kept",
       "--kiosk, --no-kiosk"},
      {"hide-cursor", "on|off", "no pointer over the game", "--hide-cursor, --no-hide-cursor"},
      {"sticky-drag", "on|off", "one tap takes a tool, the next puts it down",
       "--sticky-drag, --no-sticky-drag"},
      {"fullscreen", "on|off", "start full screen", "--fullscreen, --windowed"},
      {"window-size", "WxH", "window size in points", "--size"},
      {"aspect", "fit|stretch", "keep the game's shape, or fill the window", "--aspect"},
      {"more-games", "URL", "web page of the more-games buttons (none: hidden)", "--more-games"},
  };
  return keys;
}

bool applySettingsText(const std::string& text, Options& o, std::string& error) {
  // Work on a copy and hand it over only at the end: a bad fifth line must also undo what the
  // first four set.
  Options result = o;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counts blank and comment lines too, so the number in the message matches what an editor
    // shows.
    ++number;
    std::string t = trim(line);
    // A # starts a comment only at the head of a line. In "sound = off # night" the value is "off
    // # night", which is refused.
    if (t.empty() || t[0] == '#') continue;
    // Splits at the first = only, so a web address with another = in its query stays whole.
    size_t eq = t.find('=');
    // Empty means the line was good. applyKey fills it on each path that returns false, which is
    // why its result is not looked at below.
    std::string why;
    if (eq == std::string::npos)
      why = "expected key = value";
    else
      applyKey(trim(t.substr(0, eq)), trim(t.substr(eq + 1)), result, why);
    if (!why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  o = result;
  return true;
}

std::vector<std::string> settingsFiles() {
  std::vector<std::string> dirs;
  const char* x = std::getenv("XDG_CONFIG_DIRS");
  std::string list = x && *x ? x : "/etc/xdg";
  std::istringstream parts(list);
  for (std::string d; std::getline(parts, d, ':');)
    if (!d.empty() && d[0] == '/') dirs.push_back(d);  // relative entries are not meant
  // The first folder of the list is the most important one, so it is read last.
  std::vector<std::string> files;
  // With "/a:/b" the files come out as /b, /a and then the user's, so that /a overrides /b.
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it)
    files.push_back((fs::path(*it) / kFileName).string());
  files.push_back(userSettingsFile());
  return files;
}

std::string userSettingsFile() {
  return (configHome() / kFileName).string();
}

void loadSettingsFiles(Options& o, const std::function<void(const std::string&)>& report) {
  for (const std::string& file : settingsFiles()) {
    std::error_code ec;
    // A file that does not exist is normal and is skipped without a report.
    if (!fs::exists(file, ec)) continue;
    std::string text, why;
    if (!readSmallFile(file, text, why) || !applySettingsText(text, o, why))
      report("settings: " + file + ": " + why + "; using the defaults instead");
  }
}

bool saveSoundSetting(bool on, std::string& error) {
  fs::path file = userSettingsFile();
  std::string text, ignored;
  std::error_code ec;
  if (fs::exists(file, ec) && !readSmallFile(file, text, ignored)) text.clear();
  // Keep every line the parent wrote; only the sound line changes (or is added).
  std::ostringstream out;
  std::istringstream lines(text);
  bool replaced = false;
  for (std::string line; std::getline(lines, line);) {
    std::string t = trim(line);
    size_t eq = t.find('=');
    // Finds the line by the same trimming and comment rule as applySettingsText: "  sound=on" is
    // replaced, "# sound = on" is kept as a comment.
    if (!replaced && !t.empty() && t[0] != '#' && eq != std::string::npos &&
        trim(t.substr(0, eq)) == "sound") {
      out << "sound = " << (on ? "on" : "off") << "\n";
      replaced = true;
    } else {
      // Ends the last line with a newline even if the file had none, so an added sound line does
      // not run into it.
      out << line << "\n";
    }
  }
  if (text.empty())
    out << "# Tiny Clinic settings: one \"key = value\" a line (tinyclinic --help)\n";
  if (!replaced) out << "sound = " << (on ? "on" : "off") << "\n";

  // The result is not checked here: if the folder could not be made, the open below fails and
  // reports it.
  fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  // The temporary file lies in the same folder, since a rename replaces the old file in one step
  // only within one file system.
  tmp += ".tmp";
  std::string data = out.str();
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
    return false;
  }
  // Synced before the rename, so a crash cannot leave the real name pointing at data that never
  // reached the disk. A short write counts as a failure.
  bool ok = ::write(fd, data.data(), data.size()) == ssize_t(data.size()) && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even when the write has failed.
  ok = ::close(fd) == 0 && ok;
  if (ok) {
    fs::rename(tmp, file, ec);
    ok = !ec;
  }
  if (!ok) {
    error = "cannot write " + file.string();
    fs::remove(tmp, ec);
    return false;
  }
  // The rename is only kept over a crash once the folder itself is synced.
  if (int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace desk
