/*
 * Turns the command line into an Options, builds the help text and holds the value parsers that
 * the settings file shares. parseOptions walks the words from left to right and changes only the
 * fields a flag names, so what the caller put into the Options beforehand acts as the defaults.
 * That is why main can parse twice: first into a plain Options to learn whether a window is
 * wanted, then over the family's settings. Rules that involve several flags are checked after the
 * walk, so the order of the flags does not matter to them. The first error stops the parse and is
 * printed with the whole help text.
 */
#include "desktop/options.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

#include "desktop/family_settings.h"
#include "engine/whole_number.h"

#ifndef TC_VERSION
// Used when the build does not define the version itself.
#define TC_VERSION "unknown"
#endif

namespace desk {

using eng::parseWhole;

const char* programVersion() {
  return TC_VERSION;
}

// Put together at run time, because it shows this user's own settings path and takes the list of
// keys from settingKeys().
std::string usage() {
  std::string text =
      std::string(
          "usage: tinyclinic [options]\n"
          "  Window (the default):\n"
          "    --windowed | --fullscreen   start in a window (default) or full screen\n"
          "    --size WxH                  window size in points (default 600x800)\n"
          "    --aspect fit|stretch        keep the game's shape with soft bars beside it\n"
          "                                (default) or stretch it over the whole window\n"
          "    --mute | --sound            start with the sound switched off or on\n"
          "    --music-volume PERCENT      volume of the background music, 0 to 100\n"
          "    --kiosk | --no-kiosk        nothing a child does leaves the game: quitting asks\n"
          "                                a grown-up, the keyboard is kept, no pointer\n"
          "    --hide-cursor | --no-hide-cursor  no pointer over the game (touch screens)\n"
          "    --sticky-drag | --no-sticky-drag  one tap takes a tool, the next puts it down\n"
          "    --record FILE               write what is played as a driver script\n"
          "    --replay FILE               play a driver script in the window\n"
          "  Headless (no window):\n"
          "    --headless [--script FILE|-]  run a driver script (default standard input)\n"
          "  Both:\n"
          "    --screenshot FILE [--frames N]  render N frames (default 1), save a PNG, quit\n"
          "    --frames N                  alone: render N frames (the window shows them), quit\n"
          "    --seed N                    seed the shared random generator\n"
          "    --jump SCENE PHASE          start a scene with its phase set\n"
          "    --assets DIR                folder of baked assets\n"
          "    --settings FILE             file of the stored game flags (default: the\n"
          "                                player's own; headless: a fresh one each run)\n"
          "    --stats                     at exit, print step/draw/present times, long frames\n"
          "                                and memory (on standard error)\n"
          "    --stats-csv FILE            write one row of those times a frame\n"
          "    --demo                      the asset-free demo scene instead of the game\n"
          "    ") +
      kDesktopHostUsage +
      "\n"
      "    --version                   the program's version\n"
      "    --help                      this text\n"
      "  Keys: F11 or Alt+Enter full screen, F12 screenshot, Escape or Backspace back\n"
      "  (in kiosk mode full screen and screenshots are off); Space or Enter does what the\n"
      "  hint hand shows, arrows and Tab move a focus ring, Space or Enter taps under it.\n"
      "  Settings a parent sets once, one \"key = value\" a line in\n"
      "  " +
      userSettingsFile() +
      "\n"
      "  (read after the system-wide defaults in each of $XDG_CONFIG_DIRS, default /etc/xdg,\n"
      "  under tinyclinic/settings.conf; the flags above override them for one run):\n";
  for (const SettingKey& k : settingKeys()) {
    std::string head = std::string("    ") + k.key + " = " + k.values;
    // Pads to column 26, where the meaning starts, but keeps at least one space: "sound = on|off"
    // is 18 characters with its indent and gets eight, while a head of 26 or more would get one.
    // The flags go on the next line at the same column.
    head.resize(std::max<size_t>(head.size() + 1, 26), ' ');
    text += head + k.meaning + "\n" + std::string(26, ' ') + "(" + k.flags + ")\n";
  }
  text +=
      "  The sound button's choice is kept there. Log: $XDG_STATE_HOME/tinyclinic/log.txt\n"
      "  (default ~/.local/state), the last five runs kept.\n";
  return text;
}

// Spelling is exact and lower case, so "On" is refused. `on` is left alone when the result is
// false.
bool parseOnOff(const std::string& s, bool& on) {
  if (s == "on" || s == "yes" || s == "true" || s == "1") {
    on = true;
    return true;
  }
  if (s == "off" || s == "no" || s == "false" || s == "0") {
    on = false;
    return true;
  }
  return false;
}

bool parseAspect(const std::string& s, Options::Aspect& a) {
  if (s == "fit")
    a = Options::Aspect::Fit;
  else if (s == "stretch")
    a = Options::Aspect::Stretch;
  else
    return false;
  return true;
}

bool parsePercent(const std::string& s, int& percent) {
  return parseWhole(s, percent, 0, 100);
}

// Bytes from 0x80 up pass, as the loop reads them as unsigned char. With a signed char they would
// be negative, compare below the space and be refused.
bool isWebAddress(const std::string& url) {
  auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0 && url.size() > strlen(p); };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  // One line of printable characters: nothing a shell or a desktop file could read as more.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  // The width is parsed first, so `w` may already be changed when the height turns out bad;
  // callers must not use the pair after a false.
  return parseWhole(s.substr(0, x), w, 1, 16384) && parseWhole(s.substr(x + 1), h, 1, 16384);
}

// Needs argc of at least 1, since the first word is skipped as the program's name. After a false,
// `o` keeps what the earlier flags set, so the caller should give it up.
bool parseOptions(int argc, const char* const* argv, Options& o, std::ostream& err) {
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t i = 0;
  std::string bad;
  // Takes the next word whatever it looks like: in "--script --headless" the file name is
  // "--headless". Moving `i` on keeps the main loop from reading that word as a flag. When no word
  // is left it sets `bad`, which callers look at before parsing so that this message is not
  // replaced by one about the format.
  auto value = [&]() -> std::string {
    if (i + 1 >= args.size()) {
      bad = args[i] + " needs a value";
      return {};
    }
    return args[++i];
  };
  // Returns false so that a caller can report and leave in one statement.
  auto fail = [&](const std::string& why) {
    err << "tinyclinic: " << why << "\n" << usage();
    return false;
  };
  for (; i < args.size(); ++i) {
    const std::string a = args[i];
    std::string v;
    // The walk goes on after --help, so an unknown option later on the line is still an error.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      v = value();
      o.script = v;
    } else if (a == "--windowed") {
      o.fullscreen = false;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--size") {
      v = value();
      if (bad.empty() && !parseSize(v, o.width, o.height))
        bad = "--size takes WIDTHxHEIGHT, for example 600x800";
      // Recorded apart from the numbers, because a size equal to the default could not be told
      // from none. main sets the headless frame size only when this is true.
      o.sizeGiven = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--sound") {
      o.mute = false;
    } else if (a == "--aspect") {
      v = value();
      if (bad.empty() && !parseAspect(v, o.aspect)) bad = "--aspect takes fit or stretch";
    } else if (a == "--music-volume") {
      v = value();
      if (bad.empty() && !parsePercent(v, o.musicVolume))
        bad = "--music-volume takes a whole number from 0 to 100";
    } else if (a == "--kiosk" || a == "--no-kiosk") {
      // The field follows the word itself, so of "--kiosk --no-kiosk" the last one wins, and
      // --no-kiosk can undo a setting from the family's file.
      o.kiosk = a == "--kiosk";
    } else if (a == "--hide-cursor" || a == "--no-hide-cursor") {
      o.hideCursor = a == "--hide-cursor";
    } else if (a == "--sticky-drag" || a == "--no-sticky-drag") {
      o.stickyDrag = a == "--sticky-drag";
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--record") {
      o.record = v = value();
    } else if (a == "--replay") {
      o.replay = v = value();
    } else if (a == "--screenshot") {
      o.screenshot = v = value();
    } else if (a == "--frames") {
      v = value();
      if (bad.empty() && !parseWhole(v, o.frames, 1, 2160000))
        bad = "--frames takes a count from 1";
      o.framesGiven = true;
    } else if (a == "--seed") {
      v = value();
      uint32_t s = 0;
      // The bounds are the full range of uint32_t.
      if (bad.empty() && !parseWhole(v, s, 0u, 4294967295u))
        bad = "--seed takes a whole number from 0 to 4294967295";
      o.seed = s;
    } else if (a == "--jump") {
      // Takes two words. The phase is asked for only once the scene was there, so a missing scene
      // is what gets reported.
      o.jumpScene = value();
      if (bad.empty()) {
        v = value();
        if (bad.empty() && !parseWhole(v, o.jumpPhase, 0, 1000)) bad = "--jump takes SCENE PHASE";
      }
    } else if (a == "--assets") {
      o.assets = v = value();
    } else if (a == "--settings") {
      o.settings = v = value();
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--stats-csv") {
      o.statsCsv = v = value();
    } else if (a == "--demo") {
      o.demo = true;
    } else if (std::string why; parseDesktopHostFlag(a, value, o.host, why)) {
      // The host's parser draws its value through the same `value`, so a missing one has already
      // filled `bad` and goes ahead of `why`.
      if (bad.empty()) bad = why;
      o.hostGiven = true;
    } else if (bad.empty()) {
      bad = "unknown option " + a;
    }
    // Checked after each flag, so the message is about the first mistake on the line.
    if (!bad.empty()) return fail(bad);
  }
  // Help and version end the program, so the combination rules below do not stand in their way.
  if (o.help || o.version) return true;
  // Tested here rather than at the flag, which also covers an address that was in `o` before the
  // parse. Empty means none was given.
  if (!o.host.moreGamesUrl.empty() && !isWebAddress(o.host.moreGamesUrl))
    return fail("--more-games takes a web address (http:// or https://)");
  if (!o.record.empty() && !o.replay.empty())
    return fail("--record and --replay cannot be combined");
  // main plays o.script in a headless run and o.replay in the window, so a replay given with
  // --headless would be passed over if it were let through.
  if (o.headless && (!o.record.empty() || !o.replay.empty()))
    return fail("--record and --replay need the window (headless runs take --script)");
  return true;
}

}  // namespace desk
