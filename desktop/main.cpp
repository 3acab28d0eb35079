// The game program: the SDL2 window by default; `--headless --script FILE` runs with no window
// through the script driver. See `tinyclinic --help`.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "desktop/family_settings.h"
#include "desktop/options.h"
#include "desktop/recording_setup.h"
#include "desktop/run_log.h"
#include "desktop/screenshots.h"
#include "desktop/window_runner.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/memory.h"
#include "engine/settings.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/host/desktop_host.h"
#include "headless/demo_scene.h"
#include "headless/frame_stats.h"
#include "headless/headless_runner.h"
#include "headless/script_driver.h"

// Where the baked assets are, relative to the folder of the program: installed, and in the
// build tree. Both are relative, so an installed game can be moved to another prefix.
#ifndef TC_ASSETS_BESIDE_INSTALLED_PROGRAM
#define TC_ASSETS_BESIDE_INSTALLED_PROGRAM "../share/tinyclinic/assets"
#endif
#ifndef TC_ASSETS_BESIDE_BUILT_PROGRAM
#define TC_ASSETS_BESIDE_BUILT_PROGRAM "../assets"
#endif

namespace {

namespace fs = std::filesystem;

// A recording carries the set-up it was made with; a replay of it starts from the same one.
// The settings it started from come back in `settings`.
bool applyRecording(const std::string& script, desk::Options& o,
                    std::optional<std::string>& settings) {
  if (script.empty() || script == "-") return true;
  // Only a file can be read twice: a pipe (--script <(...)) would lose its lines to this look.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec)) return true;
  std::ifstream in(script);
  desk::RecordedSetup setup = desk::readRecordedSetup(in);
  std::string error;
  if (!desk::applyRecordedFlags(setup, o, error)) {
    std::cerr << script << ": " << error << "\n";
    return false;
  }
  settings = setup.settings;
  return true;
}

// --assets, then TINYCLINIC_ASSETS, then the folder that lies where the program is.
std::string findAssets(const desk::Options& o) {
  if (!o.assets.empty()) return o.assets;
  if (const char* env = std::getenv("TINYCLINIC_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::current_path(ec) : program.parent_path();
  fs::path installed = dir / TC_ASSETS_BESIDE_INSTALLED_PROGRAM;
  for (const fs::path& candidate : {installed, dir / TC_ASSETS_BESIDE_BUILT_PROGRAM})
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  return installed.lexically_normal().string();
}

std::string startLine(int argc, char** argv) {
  char when[64] = "";
  std::time_t now = std::time(nullptr);
  if (std::tm t{}; localtime_r(&now, &t)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &t);
  std::string line = std::string("started ") + when + ", pid " + std::to_string(getpid());
  if (argc > 1) line += ", with";
  for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
  return line;
}

// The settings file the run reads and writes: the one --settings names; else a fresh one holding
// what a recording started from; else, headless, a fresh empty one, so that a script gives the
// same dump on every machine (TINYCLINIC_SETTINGS still chooses a file on purpose); else, in the
// window, the player's own.
void chooseSettings(const desk::Options& o, const std::optional<std::string>& recorded) {
  const char* env = std::getenv("TINYCLINIC_SETTINGS");
  if (!o.settings.empty())
    eng::settings().setPath(o.settings);
  else if (recorded)
    eng::settings().useTemporaryFile(*recorded);
  else if (o.headless && !(env && *env))
    eng::settings().useTemporaryFile();
}

// --stats headless: each step timed from the end of the one before (the driver's own work
// between steps is a few microseconds); nothing is drawn.
struct HeadlessStats {
  eng::FrameStats stats;
  std::ofstream csv;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  void step() {
    auto now = std::chrono::steady_clock::now();
    eng::FrameStats::Frame f;
    f.frame = eng::director().frameCount();
    eng::Scene* s = eng::director().runningScene();
    f.scene = s ? s->stackName() : "-";
    f.steps = 1;
    f.stepMs = f.frameMs = std::chrono::duration<double, std::milli>(now - last).count();
    stats.add(f);
    last = std::chrono::steady_clock::now();
  }
};

int runHeadless(const desk::Options& o, const std::function<void()>& launch) {
  std::unique_ptr<HeadlessStats> stats;
  if (o.stats || !o.statsCsv.empty()) {
    stats = std::make_unique<HeadlessStats>();
    if (!o.statsCsv.empty()) {
      stats->csv.open(o.statsCsv, std::ios::trunc);
      if (!stats->csv) {
        std::cerr << "cannot write " << o.statsCsv << "\n";
        return 2;
      }
      stats->stats.setCsv(&stats->csv);
    }
    eng::ScriptDriver::setFrameHook([s = stats.get()] { s->step(); });
  }
  eng::HeadlessOptions h;
  // With only a screenshot asked for there is no script to wait for on standard input.
  h.script = !o.script.empty() ? o.script : (o.screenshot.empty() ? "-" : "/dev/null");
  h.seed = o.seed;
  h.jumpScene = o.jumpScene;
  h.jumpPhase = o.jumpPhase;
  if (o.sizeGiven) eng::director().setFrameSize({float(o.width), float(o.height)});
  desk::registerScreenshotCommand();
  int code = eng::runHeadless(h, launch);
  if (code == 0 && !o.screenshot.empty()) {
    for (int i = 0; i < o.frames; ++i) {
      eng::director().stepFrame();
      if (stats) stats->step();
    }
    code = desk::saveOffscreenFrame(o.screenshot) ? 0 : 1;
  }
  if (stats) {
    eng::ScriptDriver::setFrameHook(nullptr);
    if (o.stats) stats->stats.writeTable(std::cerr);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  eng::returnLargeBlocksWhenFreed();
  desk::Options o;
  if (!desk::parseOptions(argc, argv, o, std::cerr)) return 2;
  if (o.help) {
    std::cout << desk::usage();
    return 0;
  }
  if (o.version) {
    std::cout << "tinyclinic " << desk::programVersion() << "\n";
    return 0;
  }
  if (!o.headless) {
    // A window is a child's session: it keeps a log a parent can send, and starts from the
    // family's settings, which the command line overrides for this run.
    desk::startRunLog(startLine(argc, argv));
    desk::Options withSettings;
    desk::loadSettingsFiles(withSettings, desk::say);
    if (!desk::parseOptions(argc, argv, withSettings, std::cerr)) return 2;
    o = withSettings;
  }
  // A file to play that cannot be read is refused before any window or sound opens.
  const std::string& toPlay = o.headless ? o.script : o.replay;
  if (!toPlay.empty() && toPlay != "-") {
    if (std::string why = eng::unreadableFile(toPlay); !why.empty()) {
      std::cerr << "tinyclinic: cannot read " << toPlay << ": " << why << "\n";
      return 2;
    }
  }
  std::optional<std::string> recordedSettings;
  if (!applyRecording(toPlay, o, recordedSettings)) return 2;
  chooseSettings(o, recordedSettings);

  std::string assets = findAssets(o);
  if (!o.demo && !fs::is_directory(assets)) {
    desk::say("tinyclinic: the game's pictures and sounds are not there: no folder " + assets +
              " (give another with --assets DIR)");
    return 1;
  }
  eng::setAssetRoot(assets);

  std::unique_ptr<GameApplication> app;
  std::function<void()> launch;
  if (o.demo) {
    launch = [] { eng::launchDemo(); };
  } else {
    installDesktopHost(o.host);
    // The sound switch as the family left it (or --mute): the sound button shows it.
    if (o.mute) MUSIC = 0;
    app = std::make_unique<GameApplication>();
    launch = [&app] { app->applicationDidFinishLaunching(); };
  }
  if (o.headless) {
    if (app) app->initGLContextAttrs();
    return runHeadless(o, launch);
  }
  // The window's process ends as soon as the window is gone and the run's files are written:
  // what is left (the sound device closing, the libraries' teardown) the system frees.
  int code = desk::runWindow(o, app.get(), launch, app ? flow::kFirstScenePage : "",
                             desk::kQuickProcessEnd);
  desk::stopRunLog();
  if (desk::kQuickProcessEnd) desk::endProcess(code);
  return code;
}
