// The game program as a child's machine or CI runs it: the window under Xvfb, the offscreen
// screenshot, and a session recorded in the window replayed headless to the same dump.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "desktop/options.h"
#include "desktop/parental_gate.h"
#include "desktop/recorder.h"
#include "desktop/recording_setup.h"
#include "desktop/session.h"
#include "engine/audio.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/host/desktop_host.h"
#include "headless/demo_scene.h"
#include "headless/script_driver.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch() {
  static fs::path dir = [] {
    auto d = fs::temp_directory_path() / ("program_test_" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

struct RemoveScratch : ::testing::Environment {
  void TearDown() override { fs::remove_all(scratch()); }
};
const auto* const kRemoveScratch = ::testing::AddGlobalTestEnvironment(new RemoveScratch);

// Runs a shell command; returns its exit code and standard output.
int run(const std::string& command, std::string* out = nullptr) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::string text;
  std::array<char, 4096> buf;
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) text.append(buf.data(), n);
  int status = pclose(p);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every run gets settings of its own (a first launch), a family settings folder, log folder
// and no system-wide settings (`home` holds them: config/, state/), and keeps leaks of the
// display and sound libraries out of the sanitizer's verdict.
std::string program(const std::string& args, const std::string& settings,
                    const fs::path& home = scratch() / "home") {
  return "env TINYCLINIC_SETTINGS=" + settings + " XDG_CONFIG_HOME=" + (home / "config").string() +
         " XDG_CONFIG_DIRS=" + (home / "etc").string() +
         " XDG_STATE_HOME=" + (home / "state").string() +
         " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + TC_TINYCLINIC " " + args;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

Picture load(const fs::path& path) {
  Picture p;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
  if (data) p.px.assign(data, data + size_t(p.w) * size_t(p.h) * 4);
  stbi_image_free(data);
  return p;
}

bool haveAssets() {
  return fs::exists(fs::path(TC_ASSET_DIR) / "PX_080520_BGSFX.mp3");
}

TEST(Program, TheWindowRendersUnderXvfbAsTheOffscreenScreenshotDoes) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  if (run("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  auto window = scratch() / "window.png", offscreen = scratch() / "offscreen.png";
  std::string flags = " --seed 5 --frames 90 --mute";
  ASSERT_EQ(run("xvfb-run -a -s '-screen 0 1024x1024x24' " +
                program("--screenshot " + window.string() + flags + " 2>/dev/null",
                        (scratch() / "w.json").string())),
            0);
  ASSERT_EQ(run(program("--headless --size 600x800 --screenshot " + offscreen.string() + flags,
                        (scratch() / "o.json").string())),
            0);
  Picture a = load(window), b = load(offscreen);
  ASSERT_EQ(a.w, 600);
  ASSERT_EQ(a.h, 800);
  ASSERT_EQ(b.w, 600);
  ASSERT_EQ(b.h, 800);
  // The same scene on the same GL: all but a few pixels agree, and it is not a blank screen.
  size_t differ = 0, lit = 0;
  for (size_t i = 0; i < a.px.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a.px[i + k] - b.px[i + k]));
    differ += d > 8;
    lit += a.px[i] + a.px[i + 1] + a.px[i + 2] > 60;
  }
  EXPECT_LT(differ, a.px.size() / 4 / 100);
  EXPECT_GT(lit, a.px.size() / 4 / 2);
}

TEST(Program, AWindowRunEndsWithItsScriptOrFrameCountAndReportsItsFrames) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  if (run("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  auto script = scratch() / "short.script", csv = scratch() / "frames.csv";
  std::ofstream(script) << "seed 3\nwait 0.5\n";
  std::string out;
  // Bounded by timeout: a replay that went on into the interactive loop would never return.
  ASSERT_EQ(run("timeout 120 xvfb-run -a -s '-screen 0 1024x1024x24' " +
                    program("--mute --stats --stats-csv " + csv.string() + " --replay " +
                                script.string() + " 2>&1",
                            (scratch() / "r.json").string()),
                &out),
            0)
      << out;
  EXPECT_NE(out.find("stats: "), std::string::npos) << out;
  EXPECT_NE(out.find("peak resident memory"), std::string::npos) << out;
  std::ifstream in(csv);
  std::string header, line;
  std::getline(in, header);
  EXPECT_EQ(header.rfind("frame,scene,", 0), 0u);
  int rows = 0;
  while (std::getline(in, line)) rows += line.find(",LoadingScreenStart,") != std::string::npos;
  // How many of the thirty steps get drawn depends on the machine's load; some must.
  EXPECT_GT(rows, 0) << "no frame of the start-up screen was drawn";

  // A count of frames alone (no screenshot, no script) shows them and quits as well.
  ASSERT_EQ(run("timeout 120 xvfb-run -a -s '-screen 0 1024x1024x24' " +
                    program("--mute --stats --frames 3 2>&1", (scratch() / "f.json").string()),
                &out),
            0)
      << out;
  EXPECT_NE(out.find("first frame shown"), std::string::npos) << out;
}

// A window's process ends as soon as its window is gone, without waiting for the sound device
// to close or for the libraries' teardown: everything the run writes must be whole by then.
TEST(Program, AWindowThatEndsAtOnceLeavesEveryFileItWritesWhole) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  if (run("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path home = scratch() / "whole", tmp = scratch() / "whole-tmp";
  fs::path recording = scratch() / "whole.script", csv = scratch() / "whole.csv";
  fs::remove_all(home);
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  std::string settings = (scratch() / "whole.json").string();
  std::string out;
  ASSERT_EQ(run("timeout 120 xvfb-run -a -s '-screen 0 1024x1024x24' " +
                    program("--mute --frames 3 --stats-csv " + csv.string() + " --record " +
                                recording.string() + " 2>&1",
                            settings, home),
                &out),
            0)
      << out;
  std::string script = readFile(recording);
  EXPECT_GE(script.size(), 5u);
  EXPECT_EQ(script.substr(script.size() - 5), "dump\n") << script;
  std::ifstream in(csv);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 4) << "the header and one row a frame";
  // The sound device's own line, logged from its opening thread, is in the log too.
  std::string log = readFile(home / "state" / "tinyclinic" / "log.txt");
  EXPECT_NE(log.find("audio: no sound device, playing silently"), std::string::npos) << log;

  // A replay plays on settings of its own in the temporary folder, removed at the end.
  ASSERT_EQ(
      run("timeout 120 xvfb-run -a -s '-screen 0 1024x1024x24' env TMPDIR=" + tmp.string() + " " +
              program("--mute --replay " + recording.string() + " 2>&1", settings, home),
          &out),
      0)
      << out;
  EXPECT_TRUE(fs::is_empty(tmp)) << "the replay's settings folder is left behind";
}

// A child at the window: taps over a grid of points, a few drags and the back key, with the
// display's frame times jittering and one stall.
void play(desk::Session& s, bool pressBack) {
  const float w = 600, h = 800;
  int tick = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i, ++tick) {
      double dt = tick % 97 == 0 ? 0.2 : (tick % 7 == 0 ? 0.0172 : 1.0 / 60.0);
      s.advance(dt);
    }
  };
  frames(200);  // the start-up screen
  for (int k = 0; k < 60; ++k) {
    eng::Vec2 p{w * float((k * 7) % 11 + 0.5f) / 11, h * float((k * 5) % 13 + 0.5f) / 13};
    s.pointerDown(desk::Session::kMouse, p);
    frames(2 + k % 3);
    if (k % 4 == 0) {
      for (int m = 1; m <= 8; ++m) {
        s.pointerMove(desk::Session::kMouse, {p.x + float(m * 9), p.y - float(m * 6)});
        frames(1);
      }
      p = {p.x + 72, p.y - 48};
    }
    s.pointerUp(desk::Session::kMouse, p);
    frames(20 + (k * 13) % 40);
    if (k == 45 && pressBack) s.backKey();
  }
}

struct Recorded {
  std::string script, dump;
};

struct SessionSetup {
  const char* name;
  bool demo = false;
  bool mute = false;      // the sound switch starts off
  std::string moreGames;  // the host's more-games page
};

// Launches as the window does (seed, frame size, host, fresh settings), plays, and keeps the
// recording and the final dump.
Recorded recordSession(const SessionSetup& setup) {
  const bool demo = setup.demo;
  // What an earlier run in this process left behind would not be in a fresh process.
  eng::setLogEcho(false);
  eng::takeLogLines();
  eng::jni::takeCallLog();
  eng::setAudioBackend(nullptr);
  eng::registry::clear();
  auto& d = eng::director();
  d.reset();
  d.setHasView(true);
  d.setFrameSize({600, 800});
  eng::setAssetRoot(TC_ASSET_DIR);
  eng::settings().setPath((scratch() / (std::string(setup.name) + ".json")).string());
  desk::Options o;
  o.demo = demo;
  o.mute = setup.mute;
  o.host.moreGamesUrl = setup.moreGames;
  const uint32_t seed = 77;
  eng::seedRandom(seed);
  std::string header = desk::recordingHeader(o, seed, 600, 800);
  std::unique_ptr<GameApplication> app;
  if (demo) {
    eng::launchDemo();
  } else {
    installDesktopHost(o.host);
    if (o.mute) MUSIC = 0;
    app = std::make_unique<GameApplication>();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
  }
  std::ostringstream script;
  desk::Session s(app.get());
  s.setRecorder(std::make_unique<desk::Recorder>(script, header, d.frameCount()));
  play(s, !demo);  // the demo quits on the back key
  EXPECT_FALSE(d.endRequested()) << "the replay would stop before its final dump";
  s.recorder()->finish(d.frameCount());
  std::ostringstream sink;
  Recorded r{script.str(), eng::ScriptDriver(sink).dump().dump()};
  d.reset();
  MUSIC = 1;
  return r;
}

void expectReplayMatches(const SessionSetup& setup) {
  Recorded rec = recordSession(setup);
  auto file = scratch() / (std::string(setup.name) + ".script");
  std::ofstream(file) << rec.script;
  std::string out;
  // The recording's header brings the seed, the frame size, the host and the settings along.
  ASSERT_EQ(
      run(program("--headless --script " + file.string(), (scratch() / "unused.json").string()),
          &out),
      0);
  ASSERT_FALSE(out.empty());
  out.erase(out.find_last_not_of('\n') + 1);
  std::string last = out.substr(out.find_last_of('\n') + 1);
  EXPECT_EQ(last, rec.dump) << "script:\n" << rec.script;
}

TEST(Program, BadInputIsAClearMessageAndExitTwo) {
  struct Row {
    std::string args;
    const char* message;
  };
  const Row rows[] = {
      {"--headless --script " + scratch().string(), "it is a folder"},
      {"--replay " + (scratch() / "no-such.script").string(), "no such file"},
      {"--headless --interstitial-after 99999999999", "--interstitial-after takes"},
      {"--headless --interstitial-after -5", "--interstitial-after takes"},
      {"--headless --icon-ad maybe", "--icon-ad takes yes or no"},
      {"--headless --banner-height 1e9", "--banner-height takes"},
      {"--headless --script /dev/null --jump View1 99", "View1 has phases 1 to 3"},
      {"--headless --script /dev/null --jump View1 0", "View1 has phases 1 to 3"},
  };
  for (const Row& r : rows) {
    std::string out;
    // No display: a replay that opened its window before reading its file would fail otherwise.
    int code = run("env -u DISPLAY -u WAYLAND_DISPLAY " +
                       program(r.args + " 2>&1", (scratch() / "bad.json").string()),
                   &out);
    EXPECT_EQ(code, 2) << r.args << "\n" << out;
    EXPECT_NE(out.find(r.message), std::string::npos) << r.args << "\n" << out;
  }
}

TEST(Program, AHeadlessRunLeavesThePlayersSettingsAloneUnlessToldOtherwise) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  // A player whose game has started before: the second start arms the rate prompt.
  fs::path data = scratch() / "xdg-data";
  fs::path own = data / "tinyclinic" / "settings.json";
  fs::create_directories(own.parent_path());
  std::ofstream(own) << "{\"FirstTimeRateUs\": true}\n";
  auto script = scratch() / "startup.script";
  std::ofstream(script) << "wait 8\ndump\n";
  auto rateArmed = [&](const std::string& extra) {
    std::string out;
    EXPECT_EQ(run("env -u TINYCLINIC_SETTINGS XDG_DATA_HOME=" + data.string() +
                      " ASAN_OPTIONS=detect_leaks=0 " TC_TINYCLINIC " --headless --script " +
                      script.string() + " " + extra,
                  &out),
              0);
    auto dump = nlohmann::json::parse(out, nullptr, false);
    EXPECT_TRUE(dump.is_object()) << out;
    return dump.is_object() && dump["globals"]["RateUsManage"] == true;
  };
  EXPECT_FALSE(rateArmed("")) << "a plain headless run is a first launch";
  EXPECT_TRUE(rateArmed("--settings " + own.string()));
  std::ifstream in(own);
  EXPECT_EQ(nlohmann::json::parse(in), nlohmann::json({{"FirstTimeRateUs", true}}));
}

TEST(Program, ARecordedGameSessionReplaysHeadlessToTheSameDump) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  expectReplayMatches({"game"});
  // The sound switch and the more-games buttons change what is played: the header keeps both.
  expectReplayMatches({"muted", false, true, "https://example.org/more"});
}

TEST(Program, ARecordedDemoSessionReplaysHeadlessToTheSameDump) {
  expectReplayMatches({"demo", true});
}

// --- a family's desktop ------------------------------------------------------------------------

bool haveTool(const std::string& tool) {
  return run("command -v " + tool + " >/dev/null") == 0;
}

// Runs a shell script under a fresh Xvfb display (1024 x 1024, room for the 600 x 800 window);
// the script's own exit code comes back. It has `waitfor FILE TEXT` (up to 60 s) and `window`
// (waits up to two minutes for the game's window and gives it the keyboard, printing its id;
// a game that never shows one fails the script instead of hanging it).
int underXvfb(const std::string& name, const std::string& body) {
  fs::path script = scratch() / (name + ".sh");
  std::ofstream(script)
      << "set -u\n"
         "waitfor() { for _ in $(seq 600); do grep -q -- \"$2\" \"$1\" "
         "2>/dev/null && return 0; sleep 0.1; done; return 1; }\n"
         "window() { w=$(timeout 120 xdotool search --sync --name 'Tiny Clinic' | "
         "head -1); [ -n \"$w\" ] || { echo 'no game window in 120 s' >&2; return 1; }; "
         "xdotool windowfocus \"$w\"; echo \"$w\"; }\n"
      << body;
  return run("xvfb-run -a -s '-screen 0 1024x1024x24' bash " + script.string() + " 2>&1");
}

TEST(Program, InKioskModeOnlyAGrownUpQuitsAndTheSystemStillCan) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  if (!haveTool("xvfb-run") || !haveTool("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool missing";
  fs::path home = scratch() / "kiosk";
  std::string log = (home / "state" / "tinyclinic" / "log.txt").string();
  std::string settings = (scratch() / "kiosk.json").string();
  std::string kiosk = program("--kiosk --seed 5 --jump MainScreen 1", settings, home);
  std::string plain = program("--seed 5 --jump MainScreen 1", settings, home);
  int number = desk::GateNumbers(5).next();
  // Exit codes name the step that went wrong.
  int code =
      underXvfb("kiosk", kiosk +
                             " & pid=$!\n"
                             "window >/dev/null; xdotool key Escape\n"
                             "waitfor " +
                             log +
                             " 'asked before quitting' || exit 11\n"
                             "kill -0 $pid || exit 12\n"  // the back key did not quit
                             "xdotool type --delay 60 " +
                             std::to_string(number) +
                             "\n"
                             "wait $pid || exit 13\n"
                             "grep -q 'gate: passed' " +
                             log +
                             " || exit 14\n"
                             // SIGTERM is the system's, not a child's: it quits at once.
                             + kiosk +
                             " & pid=$!\n"
                             "window >/dev/null; kill -TERM $pid; wait $pid || exit 15\n"
                             "grep -q gate " +
                             log +
                             " && exit 16\n"
                             // Without kiosk the back key on the main screen quits as on a phone.
                             + plain +
                             " & pid=$!\n"
                             "window >/dev/null; xdotool key Escape; wait $pid || exit 17\n"
                             "grep -q gate " +
                             log +
                             " && exit 18\n"
                             "exit 0\n");
  EXPECT_EQ(code, 0) << readFile(log);
  // The last five runs' logs are kept for a parent to send.
  EXPECT_TRUE(fs::exists(home / "state" / "tinyclinic" / "log.2.txt"));
}

TEST(Program, TheSoundButtonsChoiceIsKeptForTheNextLaunchAndMuteStartsItOff) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  std::string settings = (scratch() / "sound.json").string();
  fs::path home = scratch() / "sound";
  std::string dump;
  ASSERT_EQ(
      run("echo dump | " + program("--headless --mute --jump MainScreen 1", settings, home), &dump),
      0);
  EXPECT_NE(dump.find("PX_080520_MS_SoundOff.png"), std::string::npos);
  EXPECT_NE(dump.find("\"MUSIC\":0"), std::string::npos);

  if (!haveTool("xvfb-run") || !haveTool("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool missing";
  fs::path conf = home / "config" / "tinyclinic" / "settings.conf";
  fs::path recording = scratch() / "after.script";
  // The sound button rests at (704, 435) on the layer, which the tall layout squeezes to 0.8
  // of its height about the centre: (550, 448) in the 600 x 800 window. Taps before its
  // entrance ends are ignored, so it is tapped until the choice lands in the file, for up to two
  // minutes: the sanitizer build on a busy machine can take tens of seconds to reach the menu.
  int code = underXvfb(
      "sound",
      program("--seed 5 --jump MainScreen 1", settings, home) +
          " & pid=$!\n"
          "w=$(window)\n"
          "for _ in $(seq 240); do xdotool mousemove --window $w 550 448 click 1; sleep 0.5;\n"
          "  grep -q 'sound = off' " +
          conf.string() +
          " 2>/dev/null && break; done\n"
          "kill -TERM $pid; wait $pid\n"
          "grep -q 'sound = off' " +
          conf.string() + " || exit 11\n" +
          program("--seed 5 --screenshot " + (scratch() / "after.png").string() + " --record " +
                      recording.string(),
                  settings, home) +
          " || exit 12\n");
  ASSERT_EQ(code, 0) << readFile(conf);
  EXPECT_NE(readFile(recording).find(" --mute"), std::string::npos) << readFile(recording);
}

TEST(Program, RefusesToPlayUnseenOrWithoutItsPicturesInOneLine) {
  struct Case {
    std::string command;
    const char* says;
  };
  const std::string settings = (scratch() / "refuse.json").string();
  const Case cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + program("--frames 2", settings),
       "no display"},
      {program("--headless --assets " + (scratch() / "no-such-folder").string(), settings),
       "no folder"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(run(c.command + " 2>&1 </dev/null", &out), 1) << c.command;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

TEST(Program, InstallsWithItsMenuEntryIconsMetainfoAndManualAndFindsItsAssetsWhereverMoved) {
  if (!haveAssets()) GTEST_SKIP() << "assets are not baked";
  fs::path first = scratch() / "prefix", moved = scratch() / "moved";
  std::string out;
  ASSERT_EQ(run("cmake --install " TC_BUILD_DIR " --prefix " + first.string() + " >/dev/null 2>&1"),
            0);
  fs::rename(first, moved);
  const std::string id = "org.tinyclinic.TinyClinic";
  fs::path share = moved / "share";
  std::string game = "env -u TINYCLINIC_ASSETS ASAN_OPTIONS=detect_leaks=0 " +
                     (moved / "bin" / "tinyclinic").string();

  ASSERT_EQ(run(game + " --version", &out), 0);
  EXPECT_EQ(out, std::string("tinyclinic ") + TC_VERSION + "\n");
  // No path of the build is in the program: the moved copy finds the assets beside itself.
  ASSERT_EQ(run("TINYCLINIC_SETTINGS=" + (scratch() / "installed.json").string() + " " + game +
                    " --headless --seed 1 --frames 10 --screenshot " +
                    (scratch() / "installed.png").string() + " 2>&1",
                &out),
            0);
  EXPECT_EQ(out.find("missing asset"), std::string::npos) << out;

  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    std::string n = std::to_string(size);
    fs::path icon = share / "icons" / "hicolor" / (n + "x" + n) / "apps" / (id + ".png");
    int w = 0, h = 0, channels = 0;
    EXPECT_TRUE(stbi_info(icon.c_str(), &w, &h, &channels)) << icon;
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
  }
  EXPECT_TRUE(fs::exists(share / "man" / "man6" / "tinyclinic.6"));
  fs::path entry = share / "applications" / (id + ".desktop");
  fs::path metainfo = share / "metainfo" / (id + ".metainfo.xml");
  ASSERT_TRUE(fs::exists(entry));
  ASSERT_TRUE(fs::exists(metainfo));
  if (haveTool("desktop-file-validate"))
    EXPECT_EQ(run("desktop-file-validate " + entry.string() + " 2>&1", &out), 0) << out;
  else
    ADD_FAILURE() << "desktop-file-validate is missing (package desktop-file-utils)";
  if (haveTool("appstreamcli"))
    EXPECT_EQ(run("appstreamcli validate --no-net " + metainfo.string() + " 2>&1", &out), 0) << out;
  else
    ADD_FAILURE() << "appstreamcli is missing (package appstream)";
}

}  // namespace
