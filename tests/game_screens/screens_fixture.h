// Launches the game in-process for each test: fresh director, recording audio, the desktop
// host, the globals at their load values, a fixed seed and a settings file of the test's own.
// Scenes are driven through the script driver the way a child plays: taps at points, time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/app/game_application.h"
#include "game/host/desktop_host.h"
#include "headless/script_driver.h"
#include "tests/support/game_launch.h"

namespace screenstest {

inline constexpr const char* kMorePage = "https://more.example/";
inline constexpr const char* kVideoPage = "https://video.example/";

class ScreensTest : public ::testing::Test {
 public:
  // Scene names of the stack, bottom first, and the running one.
  static std::vector<std::string> stack() { return gametest::SceneStack(); }
  static std::string top() { return gametest::RunningSceneName(); }
  // The running scene's layer.
  static eng::Node* layer() { return gametest::RunningLayer(); }
  // The first node under the running layer showing `picture` (null when there is none).
  static eng::Sprite* find(const std::string& picture);

 protected:
  void SetUp() override;
  void TearDown() override;

  // The application's launch: background track, tall layout, the start-up loading screen. The
  // host has a more-games page and the build a video address, as on a phone; `bareDesktop`
  // launches with neither, as a desktop with no pages configured does.
  void launch(const DesktopHostOptions& host = {}, bool bareDesktop = false);
  // Launches, then starts `scene` at once, as the script driver's jump does (RSCENENO = phase).
  void launchInto(const std::string& scene, const DesktopHostOptions& host = {},
                  bool bareDesktop = false);
  // From now on every patient is its stand-in, the placeholder scene with its next button shown
  // at once: for the road through the menus, which passes the patients by. Call after launch.
  static void standInPatients();
  // The settings file as a previous launch would have left it.
  void storeSetting(const std::string& key, bool value);

  // A tap at the centre of the node's box, in layer coordinates.
  void tapOn(const eng::Node* node);
  void tapOn(const std::string& picture);

  // Host methods called since the last take, by Java method name.
  static std::vector<std::string> takeHost() { return gametest::TakeHostCalls(); }
  // Audio calls since the last take; op filters ("play", "volume", ...), empty keeps all.
  static std::vector<eng::RecordingAudio::Call> takeAudio(const std::string& op = "play") {
    return gametest::TakeAudio(op);
  }
  static std::vector<std::string> playedFiles();

  std::ostringstream out;
  eng::ScriptDriver driver{out};
  std::unique_ptr<GameApplication> app;
  std::optional<gametest::TestSettingsFile> settings;
};

}  // namespace screenstest
