// The mouth patient: a girl with a sore mouth. One class builds five phases chosen by RSCENENO
// (intro, mouth treatment, germ game, openers out, finale) and moves on by replacing itself at
// once with a fresh instance. The stage is driven by one step number; which tray tool a touch
// may take is marked by its opacity (254 armed, 252 armed for its second use, 253 taken, 255
// idle), and one invisible target zone is moved to each step's drop area. What every patient
// shares (listeners, buttons, popup, leaving, arming timers, finale) is the treatment shell.
//
// Files: View4.cpp (set-up, phases, the arming and tool-step tables, touch routing, AllTouchSet,
// the return of a released tool, the finale), intro_and_openers.cpp (phase 1, the phase 2 and 4
// set-ups, the openers and their removal), tonsils.cpp (scissors, laser and cutter on each
// tonsil), suction_and_cream.cpp (blood, pimples and the entry tool that starts the game),
// germ_game.cpp (phase 3). view4_tables.h holds the fixed positions as data.
#pragma once

#include <vector>

#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/treatments/common/armed_steps.h"
#include "game/treatments/common/treatment_scene.h"

namespace eng {
class Label;
class ParticleSystem;
class SkeletonNode;
}  // namespace eng

class View4 : public TreatmentScene {
 public:
  View4() : TreatmentScene(4) {}
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<View4> create();

  // Arms stepNumber: moves the target zone, marks the step's tool and shows its hint; unlocks.
  void AllTouchSet() override;
  // The germ game: spawns one germ; tests every germ against every bullet; turns the cannon
  // towards a point and fires at it.
  void RandGen(float dt);
  void IntersectMeth(float dt);
  void updateAngle(eng::Vec2 p);

  // The bounding box of a node in the layer's space, whatever parents it sits in.
  eng::Rect boxInLayer(const eng::Node* n) const;

  // 0..14: 0 the intro, 1..12 the mouth, 13 the germ game, 14 the openers' removal.
  int stepNumber = 0;
  // Suction taps in step 10, creamed pimples in step 11.
  int actionCount = 0;

  // Hold flags, one per drag step: true while that step's tool is in the finger.
  bool holdingEntryTool = false;       // step 0
  bool holdingRightOpener = false;     // step 1
  bool holdingLeftOpener = false;      // step 2
  bool holdingLeftScissors = false;    // step 3
  bool holdingLeftLaser = false;       // step 4
  bool holdingLeftCutter = false;      // step 5
  bool holdingRightScissors = false;   // step 6
  bool holdingRightLaser = false;      // step 7
  bool holdingRightCutter = false;     // step 8
  bool holdingSuction = false;         // step 9
  bool holdingCreamTube = false;       // step 11
  bool holdingEntryToolAgain = false;  // step 12

  // The germ game's pieces in creation order; spent ones stay (opacity 254), never removed.
  std::vector<eng::Sprite*> germs;
  std::vector<eng::Sprite*> bullets;
  eng::Vec2 gunWorldPos;

  // --- nodes (the scene graph owns them) ---
  eng::SkeletonNode* patient = nullptr;
  eng::Sprite* entryTool = nullptr;   // phase 1, its own tray item
  eng::Sprite* toolInHand = nullptr;  // phases 1 and 2: takes the texture of what is picked

  // phases 2 and 4
  eng::Sprite* closeUp = nullptr;
  eng::Sprite* mouth = nullptr;
  eng::Sprite* mouthTop = nullptr;
  eng::Sprite* teeth = nullptr;
  eng::Sprite* rightOpenerSet = nullptr;
  eng::Sprite* leftOpenerSet = nullptr;

  // phase 2: [0] the girl's left side (screen left), [1] the right
  eng::Sprite* blood[2] = {nullptr, nullptr};
  eng::Sprite* tonsil[2] = {nullptr, nullptr};
  eng::Sprite* treatedTonsil[2] = {nullptr, nullptr};
  eng::Sprite* pimple[4] = {nullptr, nullptr, nullptr, nullptr};
  eng::Sprite* setScissors[2] = {nullptr, nullptr};
  eng::Sprite* cutterStroke[2] = {nullptr, nullptr};
  eng::Sprite* tray = nullptr;
  eng::Sprite* rightOpenerTrayItem = nullptr;
  eng::Sprite* leftOpenerTrayItem = nullptr;
  eng::Sprite* scissorsTrayItem = nullptr;
  eng::Sprite* laserTrayItem = nullptr;
  eng::Sprite* cutterTrayItem = nullptr;
  eng::Sprite* suctionTrayItem = nullptr;
  eng::Sprite* creamTubeTrayItem = nullptr;
  eng::Sprite* entryTrayItem = nullptr;
  eng::Sprite* leftScissorsInHand = nullptr;
  eng::Sprite* rightScissorsInHand = nullptr;
  eng::Sprite* laserInHand = nullptr;
  eng::ParticleSystem* laserBeam = nullptr;
  eng::Sprite* cutterInHand = nullptr;
  eng::Sprite* suctionInHand = nullptr;
  eng::Sprite* creamTubeInHand = nullptr;
  eng::Sprite* cream = nullptr;
  eng::Sprite* entryToolInHand = nullptr;

  // every phase
  eng::Sprite* creamDrop[4] = {nullptr, nullptr, nullptr, nullptr};

  // phase 3
  eng::Sprite* gun = nullptr;
  eng::Sprite* gunBase = nullptr;
  eng::Label* instruction = nullptr;

 private:
  // One drag step: the tray item pressed to take the tool, the code it must carry, what the
  // finger then carries and how, what the working end must reach, and what happens there.
  struct ToolStep {
    enum class Test {
      ProbeOnZone,   // touchProbe against the target zone
      ToolOnTarget,  // the tool's own box against the target's box
      ProbeOnCream,  // touchProbe against each cream drop still to be used
    };
    int step;
    eng::Sprite* View4::*trayItem;
    uint8_t code = 254;
    eng::Sprite* View4::*tool;
    const char* texture = nullptr;  // given to the tool at pick-up; null: it has its own picture
    eng::Vec2 hand{};               // the tool is drawn here from the finger
    eng::Vec2 probe{};              // touchProbe is held here from the finger
    Test test;
    const eng::Node* (*target)(const View4&) = nullptr;  // ToolOnTarget
    bool View4::*hold;
    void (View4::*reached)();
  };
  static const ToolStep* toolStep(int step);

  static const steps::Arming<View4> kArmingRows[];
  static const steps::ArmingTable<View4> kArming;
  static const ToolStep kToolSteps[];

  bool init();
  void buildCommonNodes();

  // the stage
  void stageTouchBegan(eng::Vec2 p, eng::Vec2 world) override;
  void stageTouchMoved(eng::Vec2 p) override;
  void stageTouchEnded(eng::Vec2 p) override;
  void pickUp(const ToolStep& s, eng::Vec2 p);
  void drag(const ToolStep& s, eng::Vec2 p);
  // The finger let go of a tool short of its target: it goes home and its step is armed again.
  void returnTool(const ToolStep& s);
  // The held step, or null.
  const ToolStep* held() const;

  // helpers shared by the steps
  eng::Sprite* trayItemAt(const char* file, eng::Vec2 pos);
  // Pops in: scales to 1 over 0.5 s with a back-out ease; goes away: the same to 0.
  void popIn(eng::Node* n);
  void goAway(eng::Node* n);
  void nextStep(int step, float after);

  // phase 1, 2 and 4 set-up, openers (intro_and_openers.cpp)
  void buildIntro();
  void buildMouth();
  void buildClosing();
  void buildSetOpeners(eng::Vec2 right, eng::Vec2 left);
  void buildFinale();
  void entryToolReached();
  void rightOpenerReached();
  void leftOpenerReached();
  void tapOpener();

  // tonsils.cpp
  void scissorsReached(int side);
  void leftScissorsReached() { scissorsReached(0); }
  void rightScissorsReached() { scissorsReached(1); }
  void laserReached(int side);
  void leftLaserReached() { laserReached(0); }
  void rightLaserReached() { laserReached(1); }
  void cutterReached(int side);
  void leftCutterReached() { cutterReached(0); }
  void rightCutterReached() { cutterReached(1); }

  // suction_and_cream.cpp
  void suctionReached();
  void tapSuction();
  void creamMoved();
  void entryToolAgainReached();
  // The tool in the finger goes back to its tray item's spot and off screen; then the item
  // shows and goes away, `next` pops in, the count starts again and `step` is armed.
  eng::ActionPtr handOver(eng::Sprite* item, eng::Sprite* next, int step);

  // germ_game.cpp
  void buildGermGame();
  void shoot(eng::Vec2 p);
  // Returns true when the hit filled the bar and the game is over.
  bool germHit(eng::Sprite* germ, eng::Sprite* bullet);
};
