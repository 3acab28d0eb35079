// The eye patient: a boy with red, dusty eyes. One class builds three phases chosen by RSCENENO
// (intro, examination, treatment) and moves on by replacing itself with a fresh instance.
//
// Files: View1.cpp (set-up, touch routing, MoveBack, AllTouchSet), intro_and_examination.cpp
// (phases 1 and 2), drops_tissue_earbud.cpp (phase 3 set-up and its first four steps),
// zoom_and_injection.cpp, glass_game.cpp (glass and tapping game), plucker_ice_finale.cpp.
// view1_tables.h holds the fixed positions, looks and hints as data.
#pragma once

#include <string>
#include <vector>

#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace eng {
class SkeletonNode;
struct Touch;
}  // namespace eng

class View1 : public eng::Layer {
 public:
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<View1> create();
  ~View1() override;
  std::string typeName() const override { return "View1"; }

  // Shows the next step's hint and unlocks the stage; always run once after a delay.
  void AllTouchSet();
  // Returns a released tool to the tray.
  void MoveBack();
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

  eng::Size screenSize;
  bool isBusy = false;
  bool isLeaving = false;
  bool moveBackDone = false;
  int sideIndex = 0;
  int loopSoundId = 0;
  bool isLoopSoundOn = false;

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
  eng::Sprite* background = nullptr;
  eng::Sprite* touchProbe = nullptr;
  eng::Sprite* bigProbe = nullptr;
  eng::Sprite* levelButton = nullptr;
  eng::Sprite* moreGamesButton = nullptr;
  eng::Sprite* nextButton = nullptr;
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
  eng::Sprite* progressFrame = nullptr;
  eng::ProgressTimer* progressBar = nullptr;

  // Spots cleaned on the current side during the earbud step.
  int dustRemoved = 0;

  // Current-side helpers: sideIndex 1 is the left eye, 2 the right.
  int side() const { return sideIndex == 2 ? 1 : 0; }
  eng::Sprite* currentEyeball() const { return eyes[side()].ball; }
  eng::Sprite* currentIceBag() { return iceBag[side()]; }

  // True while the level button's push of the exit popup is still to come.
  bool popupPending() const { return popupPending_; }

 private:
  bool init();
  void buildCommonNodes();

  // touch routing
  bool onTouchBegan(eng::Touch& t);
  void onTouchMoved(eng::Touch& t);
  void onTouchEnded(eng::Touch& t);
  void onKeyReleased(int keyCode);
  void pressLevelButton();
  void pressNextButton();
  void pushPopup();
  // Starts leaving the scene: no touch answers from now on, and a popup push still pending from
  // the level button will never come, so the audio it paused is given back here.
  void beginLeaving();
  void changePhase();

  // AllTouchSet's hints
  void showHint();
  // sprite helpers
  eng::Sprite* trayItem(const char* file, eng::Vec2 pos, float scale);
  void swapTrayItems(eng::Sprite* from, eng::Sprite* to);
  void backToTray(eng::Node* tool);
  void showTrayItemLater(eng::Node* item);
  void stopLoopSound();
  void armAfter(float seconds);
  void progressEnter(float delay);
  void progressExit();
  void raiseBar(float by);

  // phase 1 and 2 (intro_and_examination.cpp)
  void buildIntro();
  void buildExamination();
  void examinationTouchBegan(eng::Vec2 p, eng::Vec2 world);
  void examinationTouchMoved(eng::Vec2 p);
  void secondLook(int s);

  // phase 3 (drops_tissue_earbud.cpp and the files after it)
  void buildTreatment();
  void treatmentTouchBegan(eng::Vec2 p);
  void treatmentTouchMoved(eng::Vec2 p);
  void giveDrop();
  void dropLanded(eng::Sprite* drop, int dropNo);
  void dropFollowUp(int dropNo);
  void tissueDrag(eng::Vec2 p);
  void tissueEnding();
  void earbudDrag(eng::Vec2 p);
  void earbudEnding();

  // zoom_and_injection.cpp
  void tapMagnifier();
  void syringeDrag(eng::Vec2 p);
  void giveShot();

  // glass_game.cpp
  void tapGlassTrayItem();
  void tapEyeball();
  void startGame();
  void miniGameTap(eng::Vec2 p);
  void endGame();

  // plucker_ice_finale.cpp
  void tapPlucker();
  void iceBagDrag(eng::Vec2 p);
  void finale();

  bool popupPending_ = false;
  unsigned long long popupPushFrame_ = ~0ull;
};
