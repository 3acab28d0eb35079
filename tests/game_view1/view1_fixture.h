// Launches the game in-process and opens the eye patient at a phase, then plays it the way a
// child would: touches at points in the layer's space, time passing in fixed steps. The steps
// of the treatment are one function each, so a test can stop right before the step it checks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/types.h"
#include "game/app/game_application.h"
#include "game/treatments/View1/View1.h"
#include "headless/script_driver.h"
#include "tests/support/game_launch.h"

namespace view1test {

class View1Test : public ::testing::Test {
 public:
  static View1* view();

 protected:
  void SetUp() override;
  void TearDown() override;

  // Launch, then straight into View1 at the phase; the first 2 s of set-up have not passed yet.
  void open(int phase);
  static std::vector<std::string> stack() { return gametest::SceneStack(); }
  static std::string top() { return gametest::RunningSceneName(); }

  // Steps until the scene is armed again (AllTouchSet cleared isBusy), at most `seconds`.
  void waitArmed(double seconds = 6);
  // Centre of a node's box in the layer's space, also for nodes nested in other nodes.
  static eng::Vec2 centre(const eng::Node* n);
  static eng::Vec2 trayPoint();
  static bool hintShown();

  // Finger down on the tray, a few moves to `finger`, optionally lifted there.
  void dragFromTray(eng::Vec2 finger, bool lift = true);
  // `n` small moves around a point with the finger already down.
  void rub(eng::Vec2 finger, int n);

  // --- examination steps ---
  void lamp();
  void pluckers();
  // --- treatment steps, in order ---
  void placeDropper();
  void drops();
  void wipe(int side);
  void dust(int side);
  void zoom();
  void syringeToTarget();
  void shots();
  void glass();
  // Plays one eye's tapping game by tapping every right object as it appears.
  void game();
  void plucker();
  void iceBag();
  // The treatment's steps in the order a child plays them; each stands for both eyes' turns.
  enum class Step {
    Dropper,
    Drops,
    Wipes,
    Dust,
    Zoom,
    Syringe,
    Shots,
    Glass,
    Games,
    Pluckers,
    IceBags,
    Finale
  };
  // From the start of the treatment phase, waits for it to arm, then plays every step before
  // `next`, so the test goes on with `next` itself.
  void treatmentUpTo(Step next);
  void treatmentUpToFinale() { treatmentUpTo(Step::Finale); }

  // Audio calls since the last take; op filters ("play", ...), empty keeps all.
  static std::vector<eng::RecordingAudio::Call> takeAudio(const std::string& op = "play") {
    return gametest::TakeAudio(op);
  }
  static std::vector<std::string> missingAssets();

  std::ostringstream out;
  eng::ScriptDriver driver{out};
  std::unique_ptr<GameApplication> app;
  std::optional<gametest::TestSettingsFile> settings;
};

}  // namespace view1test
