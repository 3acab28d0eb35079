// The treatment shell: what every patient scene does the same way, written once. A patient's
// class derives from TreatmentScene and keeps only what its own steps do differently.
//
// What the shell holds:
// - creation: the key and swallowing touch listeners, input switched on, the busy lock, the
//   tall layout, the banner-height refresh every second, the layer tag (initTreatment);
// - the common nodes: background, the probes, the level, more-games and next buttons and the
//   progress bar (the build* functions, each patient calls those it has, in its order);
// - touch routing: nothing while leaving, then the buttons, then the patient's stage handlers;
//   a stage touch that changes nothing is answered with a soft sound and a wobble;
// - the level button's delayed push of the exit popup, the back key, leaving (a phase change
//   or the next button), and the guards that keep the sound from staying paused;
// - arming the next step after a delay (AllTouchSet), returning a tool to its tray spot, the
//   looping tool sound, the finale's celebration and next button.
//
// The order of a patient's steps, and what each step's tool and target are, live in its step
// table (game/treatments/common/step_table.h).
#pragma once

#include <string>

#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace eng {
struct Touch;
}
namespace steps {
template <class S>
class StepTable;
}

class TreatmentScene : public eng::Layer {
 public:
  ~TreatmentScene() override;
  std::string typeName() const override { return "View" + std::to_string(patient_); }

  // Arms the next step: shows its hint and unlocks the stage. Always run once after a delay.
  virtual void AllTouchSet() {}
  // Sends a released tool back to the tray (the patients whose steps have hold flags).
  virtual void MoveBack() {}

  // 1 to 5: View1 to View5.
  int patient() const { return patient_; }
  // True while the level button's push of the exit popup is still to come.
  bool popupPending() const { return popupPending_; }
  // Stage touches so far that changed nothing and were answered by the soft sound.
  int idleTouches() const { return idleTouches_; }

  // --- state every treatment scene keeps; tests and tools read it ---
  eng::Size screenSize;
  // True from creation until the first arming, and while an action runs or a tool is held.
  bool isBusy = false;
  // Set once the scene starts to replace itself: every touch is ignored from then on.
  bool isLeaving = false;
  // Guards one MoveBack per busy period.
  bool moveBackDone = false;
  int loopSoundId = 0;
  bool isLoopSoundOn = false;

  // --- the common nodes (the scene graph owns them) ---
  eng::Sprite* background = nullptr;
  eng::Sprite* touchProbe = nullptr;
  eng::Sprite* bigProbe = nullptr;
  eng::Sprite* targetZone = nullptr;
  eng::Sprite* levelButton = nullptr;
  eng::Sprite* moreGamesButton = nullptr;
  eng::Sprite* nextButton = nullptr;
  eng::Sprite* progressBack = nullptr;
  eng::ProgressTimer* progressBar = nullptr;

  static constexpr int kLayerTag = 1000;
  // The background's height over its picture's (and that of any full-screen cover laid over
  // it), enough for banners up to a sixth of the screen.
  static constexpr float kBackgroundStretch = 1.05f;
  static constexpr eng::Vec2 kOffScreen{100000, 100000};

 protected:
  explicit TreatmentScene(int patient) : patient_(patient) {}

  // The creation every patient starts with: listeners, input on, busy, tall layout, banner
  // height now and every second, tag 1000. Returns false only when the layer cannot be made.
  bool initTreatment();

  // --- the common nodes ---
  // The set most patients build, in this order: background, the hidden probes, the level,
  // more-games and next buttons.
  void buildCommonNodes();
  // "PX_080520_Cmn_BG.png" at the screen's centre (landscape or portrait), a little taller than
  // its picture (kBackgroundStretch).
  void buildBackground(const std::string& file = "PX_080520_Cmn_BG.png");
  // The probe hidden behind the background (z -200) and its big twin at scale 3.
  void buildHiddenProbes();
  // The probe at scale 0.3 and the target zone at scale 3, both invisible at z 200; the zone
  // starts at (384, 375) and each step moves it.
  void buildZoneProbes();
  void buildLevelButton();
  // Built with its idle bounce at (170, 950 + BtnPosI5), then parked off screen: this game
  // never shows it, whatever ISMOREGAMES says.
  void buildMoreGamesButton();
  // Off screen until the finale brings it (z 8).
  void buildNextButton();
  // The bar's back at `at` (z `z`) with the bar at its centre, at 0 %.
  void buildProgressBar(eng::Vec2 at, int z);

  // The step table plays pick-ups, drags and returns through the helpers below.
  template <class S>
  friend class steps::StepTable;

  // --- the patient's stage: called for touches the shell does not take ---
  // `p` is in the layer's space, `world` the touch in world space.
  virtual void stageTouchBegan(eng::Vec2 p, eng::Vec2 world) {}
  virtual void stageTouchMoved(eng::Vec2 p) {}
  // By default a lifted finger while busy runs MoveBack once per busy period.
  virtual void stageTouchEnded(eng::Vec2 p);
  // Marks the running stage touch as answered although it played no sound and took no lock
  // (a mini-game piece grabbed, for example), so it gets no soft "nothing here" answer.
  void touchAnswered() { answered_ = true; }

  // --- leaving ---
  // Starts leaving: no touch answers from now on, and a popup push still pending from the
  // level button will never come, so the audio it paused is given back here.
  void beginLeaving();
  // Sets RSCENENO to the next phase and replaces the scene with a fresh one of this patient,
  // through a fade of `fade` seconds (negative: at once). Waits a frame when the popup was
  // asked for in this very frame, so the popup is not replaced instead of this scene.
  void changePhase(float fade);

  // --- arming ---
  // AllTouchSet after `seconds`; every call is a timer of its own.
  void armAfter(float seconds);
  // AllTouchSet after `seconds` through the scene's one arming timer: asked for while it is
  // pending, nothing changes (it is not re-timed), and when it fires it arms whatever step the
  // scene holds then.
  void armOnce(float seconds);

  // --- tools ---
  // Takes an armed tool (or taps an armed sprite): `p`, in the tool's parent's space, must be in
  // its box, its opacity exactly `code` and the stage not busy. Then the pick-up click, the hint
  // goes, the stage locks and the tool is marked taken (253). Returns whether it was taken.
  bool takeArmed(eng::Sprite* tool, eng::Vec2 p, uint8_t code = 254);
  // The tool stops, moves to `spot` over 0.5 s and jumps off screen.
  void backToTray(eng::Node* tool, eng::Vec2 spot);
  // Shows `item` again after 0.5 s (a tray item whose tool came back).
  void showTrayItemLater(eng::Node* item);
  // A rub worked at `at` (layer space): call on every worked move; now and then a twinkle shows
  // under the tool, so the child sees it working long before the bar fills.
  void rubFeedback(eng::Vec2 at);
  void startLoopSound(const std::string& file);
  void stopLoopSound();
  // Adds `by` percent to the bar, kept within 0 to 100.
  void raiseBar(float by);

  // --- finale ---
  // After 1 s (on the background) the celebration: when MUSIC is 1 a cheer drawn from two and
  // the completion jingle, then, whatever MUSIC is, the fourteen bursts at (512, 384), z 500.
  // After 1.5 s (on the next button) the next button comes to (710, 950 + BtnPosI5), ready,
  // pulsing for ever.
  void startFinale();

 private:
  bool onTouchBegan(eng::Touch& t);
  void onTouchMoved(eng::Touch& t);
  void onTouchEnded(eng::Touch& t);
  void onKeyReleased(int keyCode);
  // The level, next and more-games buttons; true when the touch was theirs.
  bool tapButtons(eng::Vec2 p);
  void pressLevelButton();
  void pressNextButton();
  void pushPopup();
  void celebrate();
  void showNextButton();

  int patient_;
  bool popupPending_ = false;
  unsigned long long popupPushFrame_ = ~0ull;
  unsigned armCount_ = 0;
  bool answered_ = false;
  int idleTouches_ = 0;
  int rubMoves_ = 0;
};
