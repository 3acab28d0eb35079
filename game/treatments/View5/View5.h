// The stomach patient: a boy with a tummy ache. One class builds one of three screens chosen by
// RSCENENO (the sonography scan, the inside of his stomach, the medicine) and moves on by
// replacing itself, at once, with a fresh instance. Steps are armed by number (`stepNumber`,
// 0 to 9) from one table; what every patient shares (listeners, buttons, popup, arming timer,
// the finale) is the treatment shell.
//
// Files: View5.cpp (set-up, the arming table, AllTouchSet, touch routing, tools let go),
// sonography_and_tablet.cpp (screens 1 and 3), germ_shooting.cpp (screen 2 and its germs),
// suction_drain_drops.cpp (the yellow spots, the dirty water, the bubbles and the ulcers).
// view5_tables.h holds the fixed positions as data.
#pragma once

#include <array>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/treatments/common/armed_steps.h"
#include "game/treatments/common/treatment_scene.h"

namespace eng {
class SkeletonNode;
}  // namespace eng

class View5 : public TreatmentScene {
 public:
  View5() : TreatmentScene(5) {}
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<View5> create();

  // Arms `stepNumber`: unlocks the stage, moves the target zone, marks what a touch may take
  // and shows its hint. Always run through the one arming timer.
  void AllTouchSet() override;
  // Turns the injection towards `p` (layer space) and fires a bullet at it for the germ last
  // tapped; the germ dies when the bullet arrives.
  void updateAngle(eng::Vec2 p);

  // The step the next arming arms: 0 the scan; 1 the germs; 2 and 3 the suction tool brought to
  // the first yellow spot, then tapped along them; 4 the drain; 5 the bubbles; 6 and 7 the
  // dropper brought above the first ulcer, then tapped; 8 the bottle's cap; 9 the tablet.
  int stepNumber = 0;
  // Items finished in the running step: germs, yellow spots, bubbles, drops.
  int stepCount = 0;
  // 1 to 7: the germ the bullet in flight is for.
  int germIndex = 0;
  // The injection's base in world space, taken when it is placed: the aim runs from there.
  eng::Vec2 injectionBase;
  std::array<eng::Vec2, 7> bulletStarts{};

  // Which tool is in the finger.
  bool inHandProbe = false;
  bool inHandSuction = false;
  bool inHandDrain = false;
  bool inHandDropper = false;
  bool inHandTablet = false;

  // --- nodes (the scene graph owns them) ---
  eng::SkeletonNode* patient = nullptr;
  eng::Sprite* holder = nullptr;
  // screen 1
  eng::Sprite* sonoProbe = nullptr;
  // screen 2
  eng::Sprite* stomach = nullptr;
  std::array<eng::Sprite*, 6> ulcers{};
  eng::Sprite* dirtyWater = nullptr;
  std::array<eng::Sprite*, 8> bubbles{};
  std::array<eng::Sprite*, 7> yellowSpots{};
  std::array<eng::Sprite*, 7> germs{};
  eng::Sprite* injection = nullptr;
  eng::Sprite* suctionTool = nullptr;
  eng::Sprite* drainTool = nullptr;
  eng::Sprite* dropper = nullptr;
  eng::Sprite* drop = nullptr;
  // screen 3
  eng::Sprite* tray = nullptr;
  eng::Sprite* bottle = nullptr;
  eng::Sprite* cap = nullptr;

  // Where the suction tool stands for its next tap, and the dropper for its next drop.
  eng::Vec2 suctionPlace() const;
  eng::Vec2 dropperPlace() const;
  // How long the tablet takes to go down: the skeleton's "Medicin", or a fixed time when the
  // skeleton has none, so the finale always comes.
  float swallowSeconds() const;

 private:
  static const steps::Arming<View5> kArmingRows[];
  static const steps::ArmingTable<View5> kArming;

  bool init();
  void buildOverlay();
  // Sets the step to arm and asks for the arming after `seconds`.
  void handOver(int step, float seconds);

  // the stage
  void stageTouchBegan(eng::Vec2 p, eng::Vec2 world) override;
  void stageTouchMoved(eng::Vec2 p) override;
  void stageTouchEnded(eng::Vec2 p) override;
  // A tool taken from its rest place goes to the finger.
  void takeTool(eng::Sprite* tool, bool View5::*inHand, eng::Vec2 p);
  // The finger let go of a tool short of its target: it goes back to `rest` and its step is
  // armed again.
  void letGo(eng::Sprite* tool, bool View5::*inHand, eng::Vec2 rest, int step);

  // screens 1 and 3 (sonography_and_tablet.cpp)
  void buildScanScreen();
  void moveProbe(eng::Vec2 p);
  void buildMedicineScreen();
  void medicineTouchBegan(eng::Vec2 p, eng::Vec2 world);
  void moveTablet(eng::Vec2 p);
  void swallow();

  // screen 2 (germ_shooting.cpp)
  void buildStomachScreen();
  void shootGerm(int k, eng::Vec2 p);
  void killGerm();

  // steps 2 to 7 (suction_drain_drops.cpp)
  void stomachTouchBegan(eng::Vec2 p);
  void stomachTouchMoved(eng::Vec2 p);
  void suctionTap();
  void drain();
  void popBubble(int k);
  void dropperTap();
};
