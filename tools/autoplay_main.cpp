// tools/autoplay: plays the game from launch as a child would. See tools/core/autoplayer.h.
#include <iostream>

#include "tools/core/autoplayer.h"
#include "tools/launch.h"
#include "tools/tool_output.h"
#ifdef TC_HAVE_SCREENSHOTS
#include "desktop/screenshots.h"
#endif

int main(int argc, char** argv) {
  tools::LaunchOptions launch;
  tools::AutoplayOptions o;
  std::string record, dumpFile;
  std::optional<uint32_t> seed;
  std::string jumpScene;
  int jumpPhase = 1;
  std::string usage = std::string(
                          "autoplay [--patient 1..5|all] [--jump SCENE PHASE] [--seed N] [--stuck "
                          "SECONDS] [--record FILE] "
                          "[--final-dump FILE] [--screenshots DIR] [--allow-stand-ins] "
                          "[--ignore-missing-assets] [--no-search] [--verbose] ") +
                      tools::kLaunchUsage + " " + kDesktopHostUsage;
  tools::parseArgs(argc, argv, usage, [&](const std::string& a, const auto& value) {
    if (a == "--patient") {
      std::string v = value();
      o.patient = v == "all" ? 0 : std::stoi(v);
      if (o.patient < 0 || o.patient > 5) throw std::invalid_argument(v);
    } else if (a == "--seed") {
      seed = uint32_t(std::stoul(value()));
    } else if (a == "--jump") {
      jumpScene = value();
      jumpPhase = std::stoi(value());
    } else if (a == "--stuck") {
      o.stuckSeconds = std::stod(value());
    } else if (a == "--record") {
      record = value();
    } else if (a == "--final-dump") {
      dumpFile = value();
    } else if (a == "--screenshots") {
      o.screenshots = value();
    } else if (a == "--allow-stand-ins") {
      o.allowPlaceholders = true;
    } else if (a == "--ignore-missing-assets") {
      o.ignoreMissingAssets = true;
    } else if (a == "--no-search") {
      o.noSearch = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      return tools::parseLaunchFlag(a, value, launch);
    }
    return true;
  });

#ifdef TC_HAVE_SCREENSHOTS
  // Pictures come from the offscreen renderer, so a run with no display can still save them.
  if (!o.screenshots.empty()) desk::registerScreenshotCommand();
#endif
  auto rec = tools::openRecord(record, argc, argv);
  tools::launchGame(launch);
  tools::Player p(std::cout);
  p.setRecord(rec.get());
  if (seed) p.seed(*seed);

  tools::Autoplayer player(p, o);
  // With --jump the run starts in that scene and plays its patient to the finale.
  if (!jumpScene.empty()) {
    if (std::string why = p.jump(jumpScene, jumpPhase); !why.empty()) {
      std::cerr << "autoplay: --jump: " << why << std::endl;
      return 2;
    }
  }
  tools::PlayResult r = jumpScene.empty() ? player.playFromLaunch() : player.finishCurrentPatient();
  int code = tools::exitCode(r, o);
  int touches = 0, searches = 0;
  for (auto& s : player.reports()) {
    touches += s.touches;
    searches += s.searches;
  }
  std::cout << "autoplay: " << tools::resultName(r) << " after " << p.time() << " s of game time, "
            << player.reports().size() << " scenes, " << touches << " touches, " << searches
            << " searches around a hint point" << std::endl;
  tools::finalDump(p, dumpFile, code != 0);
  p.setRecord(nullptr);
  return code;
}
