// tools/monkey: random input with a seed, then the autoplayer must finish the patient the game
// is in. See tools/core/monkey.h.
#include <iostream>

#include "tools/core/autoplayer.h"
#include "tools/core/monkey.h"
#include "tools/launch.h"
#include "tools/tool_output.h"

int main(int argc, char** argv) {
  tools::LaunchOptions launch;
  tools::MonkeyOptions m;
  tools::AutoplayOptions a;
  bool finish = true, stay = false;
  std::string phasesOf;
  std::string record, dumpFile, jumpScene;
  int jumpPhase = 1;
  std::string usage =
      std::string(
          "monkey [--seed N] [--events N] [--taps W] [--drags W] [--backs W] [--waits W] [--aim P] "
          "[--node-limit N] [--no-finish] [--stuck SECONDS] [--jump SCENE PHASE] [--stay] "
          "[--phases SCENE] [--record FILE] "
          "[--final-dump FILE] "
          "[--ignore-missing-assets] [--verbose] ") +
      tools::kLaunchUsage + " " + kDesktopHostUsage;
  tools::parseArgs(argc, argv, usage, [&](const std::string& f, const auto& value) {
    auto weight = [&] {
      double w = std::stod(value());
      if (w < 0) throw std::invalid_argument("negative");
      return w;
    };
    if (f == "--seed") {
      m.seed = uint32_t(std::stoul(value()));
    } else if (f == "--events") {
      m.events = std::stoi(value());
    } else if (f == "--taps") {
      m.taps = weight();
    } else if (f == "--drags") {
      m.drags = weight();
    } else if (f == "--backs") {
      m.backs = weight();
    } else if (f == "--waits") {
      m.waits = weight();
    } else if (f == "--aim") {
      m.aim = std::stod(value());
    } else if (f == "--node-limit") {
      m.nodeLimit = std::stoul(value());
    } else if (f == "--no-finish") {
      finish = false;
    } else if (f == "--stay") {
      stay = true;
    } else if (f == "--phases") {
      phasesOf = value();
    } else if (f == "--stuck") {
      a.stuckSeconds = std::stod(value());
    } else if (f == "--jump") {
      jumpScene = value();
      jumpPhase = std::stoi(value());
    } else if (f == "--record") {
      record = value();
    } else if (f == "--final-dump") {
      dumpFile = value();
    } else if (f == "--ignore-missing-assets") {
      m.ignoreMissingAssets = a.ignoreMissingAssets = true;
    } else if (f == "--verbose") {
      a.verbose = true;
    } else {
      return tools::parseLaunchFlag(f, value, launch);
    }
    return true;
  });

  if (stay && jumpScene.empty()) {
    std::cerr << "monkey: --stay needs --jump SCENE PHASE (the patient to stay in)" << std::endl;
    return 2;
  }
  auto rec = tools::openRecord(record, argc, argv);
  tools::launchGame(launch);
  if (!phasesOf.empty()) {
    // For tools/sweep: how many phases to shake.
    std::cout << tools::phaseCount(phasesOf) << std::endl;
    return 0;
  }
  tools::Player p(std::cout);
  p.setRecord(rec.get());
  // With --jump the random input starts inside that scene (to shake one patient hard).
  if (!jumpScene.empty()) {
    if (std::string why = p.jump(jumpScene, jumpPhase); !why.empty()) {
      std::cerr << "monkey: --jump: " << why << std::endl;
      return 2;
    }
  }

  m.knownScenes = tools::knownSceneClasses();
  // The back key on the main screen ends the game, which would end the run.
  m.quitScenes = {"MainScreen"};
  if (stay) {
    // The ways out of a patient: the level button (to the popup's Yes), the next button at the
    // finale, and Yes itself. The popup's No and the back key lead back in.
    m.avoidPictures = {"UI_Level.png", "UI_Next.png", "AdPopupYesBtn.png"};
    m.stayScenes = {jumpScene, "Ad_Popup"};
  }
  tools::Monkey monkey(p, m);
  tools::MonkeyResult r = monkey.run();
  std::cout << "monkey: " << r.events << " events (" << r.counts[0] << " taps, " << r.counts[1]
            << " drags, " << r.counts[2] << " backs, " << r.counts[3] << " waits), " << p.time()
            << " s of game time, now in " << p.top() << std::endl;
  int code = 0;
  if (!r.ok) {
    std::cout << "monkey: FAILED at " << r.failure << std::endl;
    code = 1;
  } else if (finish) {
    p.comment("the autoplayer takes over");
    tools::Autoplayer player(p, a);
    tools::PlayResult pr = player.finishCurrentPatient();
    // A soft lock is what this looks for: the patient the monkey left must still be playable.
    code = pr == tools::PlayResult::NotBuilt ? 0 : tools::exitCode(pr, a);
    std::cout << "monkey: the autoplayer " << tools::resultName(pr) << std::endl;
  }
  tools::finalDump(p, dumpFile, code != 0);
  p.setRecord(nullptr);
  return code;
}
