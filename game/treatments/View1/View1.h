// The eye patient: a boy with red, dusty eyes. One class builds three phases chosen by RSCENENO
// (intro, examination, treatment) and moves on by replacing itself with a fresh instance. What
// every patient shares (listeners, buttons, popup, arming, tool returns) is the treatment shell.
//
// Files: View1.cpp (set-up, the step table, AllTouchSet, MoveBack), intro_and_examination.cpp
// (phases 1 and 2), drops_tissue_earbud.cpp (phase 3 set-up and its first four steps),
// zoom_and_injection.cpp, glass_game.cpp (glass and tapping game), plucker_ice_finale.cpp,
// magnifier_lens.cpp (the face seen larger through the magnifier).
// view1_tables.h holds the fixed positions and looks as data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/treatments/common/step_table.h"
#include "game/treatments/common/treatment_scene.h"

namespace eng {
class ClippingNode;
class SkeletonNode;
}  // namespace eng

class View1 : public TreatmentScene {
 public:
  View1() : TreatmentScene(1) {}
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<View1> create();

  // Shows the next step's hint and unlocks the stage; always run once after a delay.
  void AllTouchSet() override;
  // Returns a released tool to the tray.
  void MoveBack() override;
  // Spawns one object of the tapping game.
  void MiniObComes();

  // Read by tests and tools (the autoplayer's strategy).
  struct EyeNodes {
    eng::Sprite* back = nullptr;
    eng::Sprite* white = nullptr;
    eng::Sprite* ball = nullptr;
    eng::Sprite* red1 = nullptr;
    eng::Sprite* red2 = nullptr;
  };

  // 1 = the patient's left eye (screen left), 2 = the right.
  int sideIndex = 0;
  // Drops given so far, 0 to 4: two in the left eye, then two in the right.
  int dropCount = 0;

  // Step flags, phase 2 then phase 3, in the order the steps run.
  bool lampOn = false;
  bool pluckingDone = false;
  bool eyeExamined = false;
  bool dropperPlaced = false;
  bool dropsDone = false;
  bool wipeDone = false;
  bool dustDone = false;
  bool zoomShown = false;
  bool syringePlaced = false;
  bool injectionsDone = false;
  bool glassPlaced = false;
  bool gameStarted = false;
  bool pluckerRemoved = false;
  bool iceBagPlaced = false;

  // Hold flags: from pick-up until the tool reaches its target or is let go.
  bool holdingMagnifier = false;
  bool holdingDropper = false;
  bool holdingTissue = false;
  bool holdingEarbud = false;
  bool holdingSyringe = false;
  bool holdingIceBag = false;

  // Every object the tapping game spawned, in spawn order, across both games.
  std::vector<eng::Sprite*> miniObjects;

  // --- nodes (the scene graph owns them) ---
  eng::SkeletonNode* patient = nullptr;

  eng::Sprite* character = nullptr;
  eng::Sprite* lips = nullptr;
  eng::Sprite* eyeDetail = nullptr;
  EyeNodes eyes[2];  // [0] the patient's left eye (screen left), [1] the right
  eng::Sprite* plucker[2] = {nullptr, nullptr};
  eng::Sprite* tray = nullptr;

  // phase 2
  eng::Sprite* lampArm = nullptr;
  eng::Sprite* lamp = nullptr;
  eng::Sprite* lampSwitch = nullptr;
  eng::Sprite* lampLight = nullptr;
  eng::Sprite* magnifierTrayItem = nullptr;
  eng::Sprite* magnifierInHand = nullptr;
  // What the magnifier's clear lens shows: the face under it, larger (magnifier_lens.cpp).
  eng::ClippingNode* lensView = nullptr;
  static constexpr float kLensZoom = 1.6f;

  // phase 3
  eng::Sprite* dust[2][4] = {};
  eng::Sprite* eyeDrop[2] = {nullptr, nullptr};
  eng::Sprite* dimmer = nullptr;
  eng::Sprite* zoomView = nullptr;
  eng::Sprite* zoomTarget[2] = {nullptr, nullptr};
  eng::Sprite* dropperTrayItem = nullptr;
  eng::Sprite* earbudTrayItem = nullptr;
  eng::Sprite* tissueTrayItem = nullptr;
  eng::Sprite* syringeTrayItem = nullptr;
  eng::Sprite* glassTrayItem = nullptr;
  eng::Sprite* iceBagTrayItem = nullptr;
  eng::Sprite* dropperInHand = nullptr;
  eng::Sprite* tissueInHand = nullptr;
  eng::Sprite* earbudInHand = nullptr;
  eng::Sprite* glass = nullptr;
  eng::Sprite* syringe = nullptr;
  eng::Sprite* syringeShotFrame = nullptr;
  eng::Sprite* syringePlunger = nullptr;
  eng::Sprite* syringeFront = nullptr;
  eng::Sprite* iceBag[2] = {nullptr, nullptr};
  eng::Sprite* miniPanel = nullptr;

  // Spots cleaned on the current side during the earbud step.
  int dustRemoved = 0;

  // Current-side helpers: sideIndex 1 is the left eye, 2 the right.
  int side() const { return sideIndex == 2 ? 1 : 0; }
  eng::Sprite* currentEyeball() const { return eyes[side()].ball; }
  eng::Sprite* currentIceBag() const { return iceBag[side()]; }

 private:
  // The treatment's steps in the order they run, phase 2 then phase 3.
  static const steps::StepTable<View1> kSteps;
  static const steps::Step<View1> kStepRows[];

  bool init();

  // the stage
  void stageTouchBegan(eng::Vec2 p, eng::Vec2 world) override;
  void stageTouchMoved(eng::Vec2 p) override;

  // sprite helpers
  eng::Sprite* trayItem(const char* file, eng::Vec2 pos, float scale);
  void swapTrayItems(eng::Sprite* from, eng::Sprite* to);
  void progressEnter(float delay);
  void progressExit();

  // phase 1 and 2 (intro_and_examination.cpp)
  void buildIntro();
  void buildExamination();
  void tapLamp();
  void tapExamPlucker();
  void magnifierReached();
  void secondLook(int s);
  // magnifier_lens.cpp: the lens's magnified view, built with the examination and kept in step
  // with the face and the magnifier every frame.
  void buildMagnifierLens();
  void updateMagnifierLens();
  eng::Node* lensFace_ = nullptr;  // the copies, in the layer's space before the zoom
  std::vector<std::pair<const eng::Sprite*, eng::Sprite*>> lensCopies_;

  // phase 3 (drops_tissue_earbud.cpp and the files after it)
  void buildTreatment();
  void dropperReached();
  void giveDrop();
  void dropLanded(eng::Sprite* drop, int dropNo);
  void dropFollowUp(int dropNo);
  void tissueRubbed();
  void tissueEnding();
  void earbudRubbed();
  void earbudEnding();

  // zoom_and_injection.cpp
  void tapMagnifier();
  void syringeReached();
  void giveShot();

  // glass_game.cpp
  void tapGlassTrayItem();
  void tapEyeball();
  void startGame();
  void miniGameTap(eng::Vec2 p);
  void endGame();

  // plucker_ice_finale.cpp
  void tapPlucker();
  void iceBagReached();
  void finale();
};
