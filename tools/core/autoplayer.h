// The autoplayer: plays the game as a child would, from launch. It waits out the loading
// screens, taps play once the button is ready, picks a patient on the level select (one, or all
// five in order through the finale's next buttons), and plays each treatment scene by its hint
// hand (ScenePlayer). It reports every scene it passes (finished or stuck, game time, touches)
// and gives up when a scene makes no progress for a minute of game time or an asset is missing.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/core/player.h"
#include "tools/core/scene_player.h"

namespace tools {

struct AutoplayOptions {
  int patient = 0;  // 1..5, or 0 for all five in order
  double stuckSeconds = 60;
  // A scene class the flow has no factory for yet ends the run as "not built" (exit 0 with it).
  bool allowPlaceholders = false;
  std::string screenshots;  // a folder for one screenshot per scene; empty for none
  bool verbose = false;     // one line per action as well as per scene
  // Keep playing after a missing asset was logged (while a patient's art is still on its way);
  // it is still reported.
  bool ignoreMissingAssets = false;
  std::ostream* out = nullptr;  // progress lines (default std::cout)
  // A rub that had to search around a hint point ends the run: every hint must be followable
  // exactly as the hand shows it.
  bool noSearch = false;
};

enum class PlayResult { Finished, Stuck, MissingAsset, NotBuilt, Quit, Searched };
const char* resultName(PlayResult r);
// 0 finished (or not built, when allowed), 1 stuck, missing asset or a search, 3 not built,
// 4 quit.
int exitCode(PlayResult r, const AutoplayOptions& o);

struct SceneReport {
  std::string scene;    // class, with the phase for treatment scenes ("View1 phase 2")
  std::string outcome;  // "finished", "STUCK", "missing asset", ...
  bool finished() const { return outcome == "finished"; }
  double seconds = 0;
  int touches = 0;
  int searches = 0;  // rubs that had to leave the hint point to find a spot that works
};

class Autoplayer {
 public:
  Autoplayer(Player& p, AutoplayOptions o);

  // From the start-up loading screen to the chosen patient's (or the last patient's) finale.
  PlayResult playFromLaunch();
  // From wherever the game is: the patient on screen (or under the exit popup, or the one last
  // chosen when a menu is up) is played to its finale.
  PlayResult finishCurrentPatient();

  const std::vector<SceneReport>& reports() const { return reports_; }

 private:
  ScenePlayOptions sceneOptions();
  PlayResult run();
  void roundIn(const std::string& top);
  bool atFinale() const;
  void onFinale(int patient);
  void trackScene();
  void closeScene(const std::string& outcome);
  std::string progressSignature() const;
  void say(const std::string& line) const;
  void screenshotIfDue();

  Player& p_;
  AutoplayOptions o_;
  ScenePlayer scene_;
  std::vector<int> todo_;      // patients still to finish, in order
  bool backToLevels_ = false;  // after the last patient, its next button leads back
  bool done_ = false;
  std::vector<SceneReport> reports_;
  // The scene now being played.
  std::string segKey_, segName_;
  double segStart_ = 0;
  int segTouches_ = 0;
  int segSearches_ = 0;
  bool segShot_ = false;
  int shotCount_ = 0;
  bool screenshotsWork_ = true;
  double lastTap_ = -1;
  // Progress.
  std::string lastSig_;
  double lastProgress_ = 0;
};

// The patient (1..5) of a treatment scene class name, or 0.
int patientOf(const std::string& sceneClass);
int globalInt(const char* name, int fallback = 0);

}  // namespace tools
