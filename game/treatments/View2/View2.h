// The skin patient: a girl with a dirty, spotty face. One class builds five screens chosen by
// RSCENENO and moves on by replacing itself with a fresh instance:
//   1 the girl, sad; the magnifier is dragged onto her face
//   2 her face close up: twelve steps with the tools of a tray (openers, towel, shower, laser,
//     dropper, blackhead kit, trimmer, scanner)
//   3 the falling-box game
//   4 the clean face, tapped to go on
//   5 the girl, happy; the finale and the next button
// Every stage touch, tool and target is numbered by stepNumber: AllTouchSet arms the step it
// holds from one table (its rows in View2.cpp), and a tool's opacity says whether a touch may
// take it (254 armed, 253 taken, 255 idle, 250 the bone once the game is won).
//
// Files: View2.cpp (set-up, the arming table, touch routing, screens 1, 4 and 5),
// zoomed_face.cpp (screen 2's nodes, the bar, the rubbing rule, openers, towel and shower),
// face_tools.cpp (laser, dropper, blackhead kit, trimmer, scanner), box_game.cpp (screen 3).
// view2_tables.h holds the fixed positions and offsets as data.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/clipping_node.h"
#include "engine/particles/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/treatments/common/armed_steps.h"
#include "game/treatments/common/treatment_scene.h"

namespace eng {
class SkeletonNode;
}  // namespace eng

class View2 : public TreatmentScene {
 public:
  View2() : TreatmentScene(2) {}
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<View2> create();

  // Arms stepNumber: unlocks the stage, marks its tool, moves the target zone, shows the hint.
  void AllTouchSet() override;
  // The box game: one box falls (every 1.5 s); every box is tested against the bone (every frame).
  void RandGen(float);
  void BoneIntersect(float);

  // --- state (tests and tools read it) ---
  int stepNumber = 0;
  bool inHandTool1 = false;
  bool inHandTool2 = false;
  bool inHandTool21 = false;
  bool inHandTool3 = false;
  bool inHandTool4 = false;
  bool inHandTool5 = false;
  bool inHandTool6 = false;
  bool inHandTweezers = false;
  bool inHandTool8 = false;
  bool inHandTool9 = false;
  bool draggingBone = false;
  // Spots finished in the running step, dropper taps, blackheads dropped in the bin.
  int stepCount = 0;
  // The tweezers carry a picked blackhead, from the pick until the drop in the bin.
  int holdingDirt = 0;

  // --- nodes (the scene graph owns them) ---
  eng::SkeletonNode* patient = nullptr;
  eng::Sprite* holder = nullptr;  // carries the picture of a tool that has no in-hand sprite
  eng::Sprite* tool1 = nullptr;

  // screen 2 (and the clean face of screen 4)
  eng::Sprite* zoomFace = nullptr;
  eng::Sprite* nose = nullptr;
  std::array<eng::Sprite*, 2> redDirt{};
  std::array<eng::Sprite*, 2> hair{};
  std::array<eng::Sprite*, 4> yellowDirt{};
  std::array<eng::Sprite*, 2> greenDirt{};
  std::array<eng::Sprite*, 4> pimple{};
  std::array<eng::Sprite*, 4> greenPimple{};
  std::array<eng::Sprite*, 4> driedPimple{};
  std::array<eng::Sprite*, 4> blackhead{};
  std::array<eng::Sprite*, 2> placedOpener{};  // [0] the right one ("Use2"), [1] the left
  eng::Sprite* tray = nullptr;
  eng::Sprite* tool2 = nullptr;
  eng::Sprite* tool21 = nullptr;
  eng::Sprite* tool3 = nullptr;
  eng::Sprite* tool4 = nullptr;
  eng::Sprite* tool5 = nullptr;
  eng::Sprite* tool6 = nullptr;
  eng::Sprite* tool7 = nullptr;
  eng::Sprite* tweezersPart = nullptr;  // the tweezers standing in the kit
  eng::Sprite* cap = nullptr;
  eng::Sprite* tool8 = nullptr;
  eng::Sprite* tool9 = nullptr;
  eng::Sprite* dustbin = nullptr;
  eng::Sprite* shower = nullptr;
  eng::ParticleSystem* showerParticle = nullptr;  // the latest spray
  eng::Sprite* laser = nullptr;
  eng::ParticleSystem* laserBeam = nullptr;
  eng::Sprite* dropper = nullptr;
  eng::Sprite* drop = nullptr;
  eng::Sprite* tweezers = nullptr;
  eng::Sprite* tipDirt = nullptr;
  eng::Sprite* trimmer = nullptr;
  eng::ParticleSystem* trimmerHairs = nullptr;
  eng::Sprite* scannerTop = nullptr;
  eng::Sprite* scannerBack = nullptr;
  eng::ClippingNode* xray = nullptr;
  eng::Node* xrayStencil = nullptr;  // the window's corner; the clip follows it

  // screen 3
  eng::Sprite* bone = nullptr;
  std::vector<eng::Sprite*> boxes;  // in the order they fell; never shortened
  int boxKind = 0;
  int boxX = 0;

  // The spots each rubbing tool works, in the order they are tested and shown.
  std::array<eng::Sprite*, 2> towelSpots() const { return redDirt; }
  std::array<eng::Sprite*, 6> showerSpots() const {
    return {yellowDirt[0], yellowDirt[1], yellowDirt[2], yellowDirt[3], greenDirt[0], greenDirt[1]};
  }
  std::array<eng::Sprite*, 2> trimmerSpots() const { return hair; }

 private:
  static const steps::Arming<View2> kArmingRows[];
  static const steps::ArmingTable<View2> kArming;

  bool init();
  void buildOverlay();
  void buildPatient(const char* animation);
  void buildGirlScreen();
  eng::Vec2 buildFace();
  void buildCleanFace();
  void buildHappyScreen();

  // --- the stage ---
  void stageTouchBegan(eng::Vec2 p, eng::Vec2 world) override;
  void stageTouchMoved(eng::Vec2 p) override;
  void stageTouchEnded(eng::Vec2 p) override;
  // Re-arms `step` after the usual pause (the scene's one arming timer).
  void handOver(int step, float seconds = 0.7f);

  // screen 1 (View2.cpp)
  void takeMagnifier(eng::Vec2 p);
  void moveMagnifier(eng::Vec2 p);
  void dropMagnifier();

  // screen 2 set-up, bar and rubbing (zoomed_face.cpp)
  void buildZoomedFace();
  void barIn();
  void barOut();
  void bringToTray(eng::Sprite* tool);
  void sendFromTray(eng::Sprite* tool);
  // One rubbing move over a group: works every spot under the probe (a little less dirt, a
  // little more bar). `worked` runs for each worked spot, `finishing` for a spot about to be
  // done, before it is cleared. Returns how many spots this move finished.
  int rubSpots(std::span<eng::Sprite* const> spots, double increment,
               const std::function<void(eng::Sprite*)>& worked,
               const std::function<void()>& finishing = {});
  void faceTouchBegan(eng::Vec2 p, eng::Vec2 world);
  void faceTouchMoved(eng::Vec2 p);
  void faceTouchEnded(eng::Vec2 p);
  // steps 1 to 4
  void takeOpener(int side, eng::Vec2 p);
  void moveOpener(int side, eng::Vec2 p);
  void returnOpener(int side);
  void showSpots();
  void takeTowel(eng::Vec2 p);
  void moveTowel(eng::Vec2 p);
  void returnTowel();
  void takeShower(eng::Vec2 p);
  void moveShower(eng::Vec2 p);
  void returnShower();
  void stopShowerSpray();

  // steps 5 to 12 (face_tools.cpp)
  void takeLaser(eng::Vec2 p);
  void moveLaser(eng::Vec2 p);
  void returnLaser();
  void takeDropper(eng::Vec2 p);
  void moveDropper(eng::Vec2 p);
  void returnDropper();
  void tapDropper();
  void tapCap();
  void takeTweezers(eng::Vec2 p, bool fromKit);
  void moveTweezers(eng::Vec2 p);
  void liftTweezers();
  void binnedBlackhead();
  void takeTrimmer(eng::Vec2 p);
  void moveTrimmer(eng::Vec2 p);
  void returnTrimmer();
  void takeScanner(eng::Vec2 p);
  void moveScanner(eng::Vec2 p);
  void returnScanner();
  void placeScanner(eng::Vec2 p);

  // screen 3 (box_game.cpp)
  void buildBoxGame();
  void grabBone(eng::Vec2 p);
  void slideBone(eng::Vec2 p);
  void releaseBone(eng::Vec2 p);
  void gameWon(eng::Sprite* box);
};
