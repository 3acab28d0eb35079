// The fixture every patient's scenario tests share: the real game launched in-process against
// the baked assets, a scene opened at a phase through the script driver, and the ways a child
// plays (touches at points, drags, rubs, time passing). Tests look at what a player sees and
// hears: nodes, the hint hand, sounds, host calls. The scene itself is only read, never written.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/types.h"
#include "game/app/game_application.h"
#include "game/treatments/common/treatment_scene.h"
#include "headless/script_driver.h"
#include "tests/support/game_launch.h"

namespace gametest {

class TreatmentTest : public ::testing::Test {
 public:
  // The running treatment scene, read-only; null when the top scene is something else.
  static const TreatmentScene* scene();
  // The running scene as a patient's class.
  template <class S>
  static const S* sceneAs() {
    return dynamic_cast<const S*>(scene());
  }

 protected:
  void SetUp() override;
  void TearDown() override;

  // Launch, then straight into `sceneClass` (e.g. "View2") at the phase; its set-up delays
  // have not passed yet.
  void open(const std::string& sceneClass, int phase);
  static std::vector<std::string> stack() { return SceneStack(); }
  static std::string top() { return RunningSceneName(); }

  // Steps until the scene is armed again (its busy lock cleared), at most `seconds`.
  void waitArmed(double seconds = 6);
  // Centre of a node's box in the layer's space, also for nodes nested in other nodes.
  static eng::Vec2 centre(const eng::Node* n);
  // The hint hand (the toolkit's hand tag) anywhere in the running scene.
  static const eng::Node* hintHand();
  static bool hintShown() { return hintHand() != nullptr; }
  static int hintHands();
  // Where the hand points, in the layer's space (its fingertip is its anchor).
  static eng::Vec2 hintPoint();

  // Finger down at `from`, ten moves to `to`, optionally lifted there.
  void drag(eng::Vec2 from, eng::Vec2 to, bool lift = true);
  // `n` small moves to and fro around a point with the finger already down.
  void rub(eng::Vec2 finger, int n);

  // Audio calls since the last take; op filters ("play", ...), empty keeps all.
  static std::vector<eng::RecordingAudio::Call> takeAudio(const std::string& op = "play") {
    return TakeAudio(op);
  }
  static std::vector<std::string> playedFiles();
  static std::vector<std::string> missingAssets();

  std::ostringstream out;
  eng::ScriptDriver driver{out};
  std::unique_ptr<GameApplication> app;
  std::optional<TestSettingsFile> settings;
};

}  // namespace gametest
