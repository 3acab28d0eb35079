/*
 * Turns command-line arguments into launch options and starts the game from them. parseArgs hands
 * each argument to the tool's callback, which passes flags it does not own to parseLaunchFlag.
 * launchGame then sets the asset root, log echo, settings and host before the application
 * launches. Bad arguments end the process with code 2.
 */
#include "tools/launch.h"

#include <cstdlib>
#include <iostream>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "game/app/game_application.h"
#include "game/app/scene_flow.h"

#ifndef TC_DEFAULT_ASSET_DIR
#define TC_DEFAULT_ASSET_DIR "assets"
#endif

namespace tools {

const char* const kLaunchUsage = "[--assets DIR] [--settings FILE] [--log]";

bool parseLaunchFlag(const std::string& flag, const std::function<std::string()>& value,
                     LaunchOptions& o) {
  if (flag == "--assets") {
    o.assets = value();
  } else if (flag == "--settings") {
    o.settings = value();
  } else if (flag == "--log") {
    o.echoLog = true;
  } else {
    std::string why;
    // False means the flag is not a host flag either; a host flag with a refused value returns
    // true and fills why.
    if (!parseDesktopHostFlag(flag, value, o.host, why)) return false;
    if (!why.empty()) throw BadValue(why);
  }
  return true;
}

void launchGame(const LaunchOptions& o) {
  std::string assets = o.assets;
  // A variable that is set but empty counts as unset, so the compiled-in default still applies.
  if (assets.empty())
    if (const char* env = std::getenv("TINYCLINIC_ASSETS"); env && *env) assets = env;
  if (assets.empty()) assets = TC_DEFAULT_ASSET_DIR;
  eng::setAssetRoot(assets);
  eng::setLogEcho(o.echoLog);

  if (o.settings.empty())
    eng::settings().useTemporaryFile();
  else
    eng::settings().setPath(o.settings);

  installDesktopHost(o.host);
  eng::director().setHasView(true);
  // The application object lives for the whole process, as on the phone.
  static GameApplication* app = new GameApplication;
  app->applicationDidFinishLaunching();
}

std::vector<std::string> knownSceneClasses() {
  std::vector<std::string> names;
  for (int i = 0; i < flow::kScreenCount; ++i)
    names.emplace_back(flow::ScreenName(static_cast<flow::Screen>(i)));
  return names;
}

int phaseCount(const std::string& sceneClass) {
  std::optional<flow::Screen> s = flow::ScreenByName(sceneClass);
  return s ? flow::PhaseCount(*s) : 0;
}

void parseArgs(
    int argc, char** argv, const std::string& usage,
    const std::function<bool(const std::string&, const std::function<std::string()>&)>& fn) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\nusage: " << usage << "\n";
        std::exit(2);
      }
      // Moves the loop's own index: with "--assets art" at 1 and 2, i becomes 2 and the loop goes
      // on at 3. Each call consumes another argument, so call it once per value.
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << "usage: " << usage << "\n";
      std::exit(0);
    }
    bool ok = false;
    try {
      ok = fn(a, value);
    } catch (const BadValue& e) {
      // This handler must stay ahead of the std::exception one, its base, or the specific message
      // would be lost.
      std::cerr << e.what() << "\n";
      std::exit(2);
    } catch (const std::exception&) {
      std::cerr << "bad value for " << a << "\n";
      std::exit(2);
    }
    if (!ok) {
      std::cerr << "unknown argument " << a << "\nusage: " << usage << "\n";
      std::exit(2);
    }
  }
}

}  // namespace tools
