// Starts the game in this process, as the headless runner does, for the tools: assets, a
// settings file of the run's own (a fresh one by default, so every run is a first launch and
// two runs of one script match), the desktop host, then the application's launch.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/host/desktop_host.h"

namespace tools {

struct LaunchOptions {
  std::string assets;    // empty: TINYCLINIC_ASSETS, else the build's baked assets
  std::string settings;  // empty: a fresh file removed at exit
  DesktopHostOptions host;
  bool echoLog = false;  // diagnostics to stderr as they are logged (they are in the dump anyway)
};

// A flag's value refused, with the message that says why (parseArgs prints it and exits 2).
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses the flags every tool shares (--assets, --settings, --log, the desktop host's flags).
// Returns false when `flag` is not one of them; `value` hands out a flag's argument; a value the
// flag does not take throws BadValue.
bool parseLaunchFlag(const std::string& flag, const std::function<std::string()>& value,
                     LaunchOptions& o);
extern const char* const kLaunchUsage;

void launchGame(const LaunchOptions& o);

// The scene classes the flow knows, for the monkey's check.
std::vector<std::string> knownSceneClasses();
// How many phases a scene class has (0 for a name the flow does not know); after launchGame.
int phaseCount(const std::string& sceneClass);

// Runs `fn` over the program's arguments with a `value` that exits 2 when an argument is missing.
// `fn` returns false for an unknown flag, which prints `usage` and exits 2.
void parseArgs(
    int argc, char** argv, const std::string& usage,
    const std::function<bool(const std::string&, const std::function<std::string()>&)>& fn);

}  // namespace tools
