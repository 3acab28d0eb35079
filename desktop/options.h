// The game program's command line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "game/host/desktop_host.h"

namespace desk {

struct Options {
  // Headless: no window, fixed steps driven by a script of driver commands.
  bool headless = false;
  std::string script;  // empty: standard input
  // Window. These and the family settings below are also keys of the settings file
  // (family_settings.h), which the command line overrides.
  bool fullscreen = false;
  int width = 600, height = 800;  // window points (the 3:4 design)
  bool sizeGiven = false;         // --size was on the command line
  enum class Aspect { Fit, Stretch };
  Aspect aspect = Aspect::Fit;  // fit keeps the design's shape, with soft bars beside it
  // Family settings.
  bool mute = false;        // the sound switch starts off (the sound button shows off)
  int musicVolume = 100;    // percent, the looping background music
  bool kiosk = false;       // nothing a child does leaves the game
  bool hideCursor = false;  // no pointer over the game (touch screens)
  bool stickyDrag = false;  // one tap takes a tool, the next puts it down
  std::string record;       // write what was played as a driver script
  std::string replay;       // play a driver script in the window
  // Both: render `frames` frames (after any script or replay), save a PNG, quit. `frames`
  // without a screenshot: the window shows that many frames and quits (a launch's whole cost).
  std::string screenshot;
  int frames = 1;
  bool framesGiven = false;
  // Both.
  std::optional<uint32_t> seed;
  std::string jumpScene;
  int jumpPhase = 1;
  std::string assets;    // empty: TINYCLINIC_ASSETS, else the build's baked assets
  std::string settings;  // the stored game flags' file; empty: see chooseSettings in main.cpp
  bool stats = false;    // print frame times, long frames and memory at exit
  std::string statsCsv;  // write one row of frame times a frame
  bool demo = false;     // the asset-free demo scene instead of the game
  DesktopHostOptions host;
  bool hostGiven = false;  // a host flag was on the command line
  bool help = false;
  bool version = false;
};

// Fills `o` from the arguments. On a bad or unknown flag writes why and the usage to `err` and
// returns false (the program exits 2). --help only sets `help`.
bool parseOptions(int argc, const char* const* argv, Options& o, std::ostream& err);
std::string usage();

// "600x800" to 600 and 800; false unless both are whole numbers from 1 to 16384.
bool parseSize(const std::string& s, int& w, int& h);
// "on", "yes", "true", "1" and "off", "no", "false", "0"; false for anything else.
bool parseOnOff(const std::string& s, bool& on);
bool parseAspect(const std::string& s, Options::Aspect& a);
// A whole number of percent from 0 to 100.
bool parsePercent(const std::string& s, int& percent);
// Whether `url` is a web address the game may hand to a browser: http or https only, so no
// setting can make the browser open a local file or run another program's handler.
bool isWebAddress(const std::string& url);

// The program's version, as --version prints it.
const char* programVersion();

}  // namespace desk
