// The ear patient: a boy with a sore, dirty ear. One class builds five sub-scenes chosen by
// RSCENENO (the magnifier look, the outer-ear cleaning, the ear-canal care, the germ-shooting
// game, the headphones finale) and moves on by replacing itself with a fresh instance. What
// every patient shares (listeners, buttons, popup, arming, tool returns, finale) is the
// treatment shell.
//
// Files: View3.cpp (set-up, the step table of every sub-scene, AllTouchSet, MoveBack and the
// helpers the cleaning steps share: pop up, shrink away, the bar, rubbing, the cotton-bud box),
// examination_and_finale.cpp (sub-scenes 1 and 5), outer_ear_cleaning.cpp (2),
// ear_canal_care.cpp (3), germ_shooting.cpp (4). view3_tables.h holds the fixed points as data.
#pragma once

#include <span>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/treatments/common/step_table.h"
#include "game/treatments/common/treatment_scene.h"

namespace eng {
class SkeletonNode;
}  // namespace eng

class View3 : public TreatmentScene {
 public:
  View3() : TreatmentScene(3) {}
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<View3> create();

  // Shows the hint of the first step not done and unlocks the stage; always run once after a
  // delay. The germ game never runs it.
  void AllTouchSet() override;
  // Returns a released tool to the tray.
  void MoveBack() override;

  // The germ game: one wave of germs; one bullet from the cannon; every germ against every bullet.
  void MiniObSpawns();
  void BulletShoot();
  void CheckCrashes();

  // Counts the spots finished in the running step (from 1).
  int stepCount = 1;

  // Step flags of the running sub-scene, in the order its steps run.
  bool stepDone1 = false;
  bool stepDone2 = false;
  bool stepDone3 = false;
  bool stepDone4 = false;
  bool stepDone5 = false;
  bool stepDone6 = false;
  bool stepDone7 = false;
  bool stepDone8 = false;
  bool stepDone9 = false;

  // Hold flags: true from the moment a tool is taken until it reaches its target or is let go.
  bool holdingMagnifier = false;   // 1
  bool holdingHeadphones = false;  // 5
  bool holdingPipe = false;        // 2 and 3
  bool holdingCotton = false;      // 2
  bool holdingBud = false;         // 2 and 3 (the first cotton-bud step)
  bool holdingTweezers = false;    // 2
  bool holdingPimpleTool = false;  // 2
  bool holdingOintment = false;    // 2
  bool holdingDropper = false;     // 2
  bool holdingBudAgain = false;    // 3 (the second cotton-bud step)
  bool holdingBottle = false;      // 3
  bool holdingGlass = false;       // 3

  // The germ game's pieces, oldest first; the scene graph owns the sprites.
  std::vector<eng::Sprite*> germs;
  std::vector<eng::Sprite*> bullets;

  // --- nodes (the scene graph owns them) ---
  // sub-scenes 1 and 5
  eng::SkeletonNode* patient = nullptr;
  eng::Sprite* magnifier = nullptr;
  eng::Sprite* headphonesInTray = nullptr;
  eng::Sprite* headphonesInHand = nullptr;
  // sub-scenes 2 and 3
  eng::Sprite* tray = nullptr;
  eng::Sprite* budInTray = nullptr;
  eng::Sprite* budBox = nullptr;
  eng::Sprite* budBoxStick = nullptr;
  eng::Sprite* budBoxCap = nullptr;
  eng::Sprite* budInHand = nullptr;
  eng::Sprite* pipeInTray = nullptr;
  eng::Sprite* pipeInHand = nullptr;
  // sub-scene 2
  eng::Sprite* earView = nullptr;
  eng::Sprite* dust[2] = {};
  eng::Sprite* yellowDust[3] = {};
  eng::Sprite* water = nullptr;
  eng::Sprite* earBit[4] = {};
  eng::Sprite* pimpleBack[4] = {};
  eng::Sprite* pimpleFront[4] = {};
  eng::Sprite* cream[4] = {};
  eng::Sprite* cottonInTray = nullptr;
  eng::Sprite* tweezersInTray = nullptr;
  eng::Sprite* pimpleToolInTray = nullptr;
  eng::Sprite* ointmentInTray = nullptr;
  eng::Sprite* dropperInTray = nullptr;
  eng::Sprite* cottonInHand = nullptr;
  eng::Sprite* cottonDirt = nullptr;
  eng::Sprite* tweezersInHand = nullptr;
  eng::Sprite* pimpleToolInHand = nullptr;
  eng::Sprite* ointmentInHand = nullptr;
  eng::Sprite* ointmentSqueeze = nullptr;
  eng::Sprite* dropperInHand = nullptr;
  eng::Sprite* bitTray = nullptr;
  eng::Sprite* bitInTray[4] = {};
  // sub-scene 3
  eng::Sprite* canalView = nullptr;
  eng::Sprite* germInView = nullptr;
  eng::Sprite* greenDust[3] = {};
  eng::Sprite* waterDrop[5] = {};
  eng::Sprite* bottleInTray = nullptr;
  eng::Sprite* glassInTray = nullptr;
  eng::Sprite* bottleInHand = nullptr;
  eng::Sprite* glassInHand = nullptr;
  // sub-scene 4
  eng::Sprite* miniBackground = nullptr;
  eng::Sprite* cannon = nullptr;
  // The rectangle a drag step of this sub-scene aims at, as an invisible box: the ear (1), the
  // dropper's spot (2), the canal's depth (3), the head (5).
  eng::Sprite* targetArea = nullptr;

 private:
  static const steps::StepTable<View3> kSteps;
  static const steps::Step<View3> kStepRows[];

  bool init();

  // --- the stage ---
  void stageTouchBegan(eng::Vec2 p, eng::Vec2 world) override;
  void stageTouchMoved(eng::Vec2 p) override;
  void stageTouchEnded(eng::Vec2 p) override;
  // The hint of the tweezers' step, which the step table cannot show: two legs, bit then dish.
  void tweezersHint();
  // The bit the tweezers' hint shows next, or null when none is left.
  const eng::Sprite* nextBit() const;
  // The tweezers let go: with a bit they stay where they are, empty they go back to the tray.
  void tweezersBack();

  // --- helpers the cleaning sub-scenes share (View3.cpp) ---
  // An invisible box over the rectangle, the target of a drag step.
  eng::Sprite* buildTargetArea(eng::Rect r);
  void buildTray();
  void buildBudBox();
  void buildProgress();
  eng::Sprite* trayItem(const char* file, eng::Vec2 at);
  eng::Sprite* inHand(const char* file);
  // The usual end of a tool's step: its tray item shows again, the next step is armed after
  // `armIn`, the item (and `alsoAway`, when given) shrinks away after `awayAfter` and the next
  // tool pops up after `nextAfter`.
  void nextTool(eng::Sprite* done, float armIn, eng::Sprite* next, eng::Sprite* alsoAway = nullptr,
                float awayAfter = 0.5f, float nextAfter = 1);
  void popUp(eng::Node* item, float after);
  void shrinkAway(eng::Node* item, float after);
  void barIn(float after);
  void barOut();
  // A rubbing step: how much each rub fills the bar, the stepCount that ends it, its flag, the
  // tool and its tray item (where it goes home), and what follows.
  struct RubStep {
    float increment;
    int finalCount;
    bool View3::*done;
    eng::Sprite* tool;
    eng::Sprite* home;
    void (View3::*closing)();
  };
  struct RubResult {
    int rubs = 0;     // spots the probe worked on in this move
    int cleaned = 0;  // spots it finished
  };
  // One move of a rubbing step over its spots: each spot the probe meets fades by 5 and fills
  // the bar; the last one finishes the step, sends the tool home and runs its closing.
  RubResult rubSpots(std::span<eng::Sprite* const> spots, const RubStep& step);
  // A tap on the box: the cap flies off, a cotton bud slides out and one lands on the tray.
  void openBox();

  // --- sub-scenes 1 and 5 (examination_and_finale.cpp) ---
  void buildExamination();
  void magnifierReached();
  void buildFinale();
  void headphonesReached();

  // --- sub-scene 2 (outer_ear_cleaning.cpp) ---
  void buildOuterEar();
  void waterReached();
  void cottonRubbed();
  void cottonClosing();
  void budRubbed();
  void budClosing();
  void tweezersMoved();
  void tweezersClosing();
  void pimpleToolMoved();
  void ointmentReached();
  void squeeze();
  void dropperReached();

  // --- sub-scene 3 (ear_canal_care.cpp) ---
  void buildCanal();
  void greenDustRubbed();
  void greenDustClosing();
  void pipeReached();
  void shower();
  void waterDropRubbed();
  void dropsClosing();
  void bottleReached();
  void glassReached();

  // --- sub-scene 4 (germ_shooting.cpp) ---
  void buildGermGame();
  void cannonTouchBegan(eng::Vec2 p);
  void cannonTouchMoved(eng::Vec2 p);
  void cannonTouchEnded();
  void gameWon();
};
