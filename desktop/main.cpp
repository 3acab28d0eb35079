// The game program. `--headless --script FILE` runs with no window; the window build follows.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/files.h"
#include "game/app/game_application.h"
#include "game/host/desktop_host.h"
#include "headless/demo_scene.h"
#include "headless/headless_runner.h"

#ifndef TC_DEFAULT_ASSET_DIR
#define TC_DEFAULT_ASSET_DIR "assets"
#endif

int main(int argc, char** argv) {
  eng::HeadlessOptions o;
  DesktopHostOptions host;
  bool demo = false;
  std::string assets = TC_DEFAULT_ASSET_DIR;
  if (const char* env = std::getenv("TINYCLINIC_ASSETS"); env && *env) assets = env;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--headless") {
    } else if (a == "--script") {
      o.script = next();
    } else if (a == "--seed") {
      o.seed = uint32_t(std::stoul(next()));
    } else if (a == "--assets") {
      assets = next();
    } else if (a == "--demo") {
      demo = true;
    } else if (parseDesktopHostFlag(a, next, host)) {
    } else if (a == "--jump") {
      o.jumpScene = next();
      o.jumpPhase = std::stoi(next());
    } else {
      std::cerr << "usage: tinyclinic --headless [--script FILE|-] [--seed N] [--assets DIR] "
                   "[--jump SCENE PHASE] [--demo] "
                << kDesktopHostUsage << "\n";
      return 2;
    }
  }
  eng::setAssetRoot(assets);
  if (demo) return eng::runHeadless(o, [] { eng::launchDemo(); });
  installDesktopHost(host);
  GameApplication app;
  app.initGLContextAttrs();
  return eng::runHeadless(o, [&app] { app.applicationDidFinishLaunching(); });
}
