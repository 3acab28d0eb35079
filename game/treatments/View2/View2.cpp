// The skin patient's own shell: creation, the arming table of every step, AllTouchSet, the
// stage's touch routing and the three short screens (the girl before and after, the clean
// face). Buttons, the popup, leaving and the one arming timer are the treatment shell's.
#include "game/treatments/View2/View2.h"

#include <optional>

#include "engine/actions.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View2/view2_tables.h"

using namespace eng;
using namespace view2;
using steps::at;
using steps::HintKind;

namespace {

using Row = steps::Arming<View2>;

// The first spot of a group with something left on it, for the hint.
template <size_t N>
std::optional<Vec2> firstLeft(const std::array<Sprite*, N>& spots) {
  for (const Sprite* s : spots)
    if (s->opacity() != 0) return s->position();
  return std::nullopt;
}
template <size_t N>
std::optional<Vec2> firstShown(const std::array<Sprite*, N>& spots) {
  for (const Sprite* s : spots)
    if (s->isVisible()) return s->position();
  return std::nullopt;
}

}  // namespace

// One row per stepNumber, in the order the child plays them: where the target zone goes, what
// a touch may take, and the hint. Move and rub hints end where the finger must go, so the
// tool's working end (its probe offset) lands on the target.
const Row View2::kArmingRows[] = {
    // screen 1: the magnifier onto the girl's face
    {.step = 0,
     .zone = kZoneMagnifier,
     .armed = [](const View2& v) { return v.tool1; },
     .hint = HintKind::Move,
     .from = [](const View2& v) { return at(v.tool1); },
     .to = [](const View2& v) { return at(v.targetZone); },
     .probe = kMagnifierProbe},
    // screen 2: the two openers, each onto its side of the face
    {.step = 1,
     .zone = kZoneRightOpener,
     .armed = [](const View2& v) { return v.tool2; },
     .hint = HintKind::Move,
     .from = [](const View2& v) { return at(v.tool2); },
     .to = [](const View2& v) { return at(v.targetZone); },
     .probe = kOpenerProbe[0]},
    {.step = 2,
     .zone = kZoneFace,
     .armed = [](const View2& v) { return v.tool21; },
     .hint = HintKind::Move,
     .from = [](const View2& v) { return at(v.tool21); },
     .to = [](const View2& v) { return at(v.targetZone); },
     .probe = kOpenerProbe[1]},
    // the towel rubs the red dirt, the shower the yellow and green dirt
    {.step = 3,
     .zone = kZoneFace,
     .armed = [](const View2& v) { return v.tool3; },
     .hint = HintKind::Rub,
     .from = [](const View2& v) { return at(v.tool3); },
     .to = [](const View2& v) { return firstLeft(v.towelSpots()); },
     .probe = kTowelProbe},
    {.step = 4,
     .zone = kZoneFace,
     .armed = [](const View2& v) { return v.tool4; },
     .hint = HintKind::Rub,
     .from = [](const View2& v) { return at(v.tool4); },
     .to = [](const View2& v) { return firstLeft(v.showerSpots()); },
     .probe = kShowerProbe},
    // the laser zaps the pimples
    {.step = 5,
     .zone = kZoneFace,
     .armed = [](const View2& v) { return v.tool5; },
     .hint = HintKind::Move,
     .from = [](const View2& v) { return at(v.tool5); },
     .to = [](const View2& v) { return firstShown(v.pimple); },
     .probe = kLaserProbe},
    // the dropper is brought above the first green pimple, then tapped over each
    {.step = 6,
     .zone = kZoneFace,
     .armed = [](const View2& v) { return v.tool6; },
     .hint = HintKind::Move,
     .from = [](const View2& v) { return at(v.tool6); },
     .to = [](const View2& v) { return at(v.greenPimple[0]); },
     .probe = kDropperNozzle},
    {.step = 7,
     .zone = kZoneFace,
     .armed = [](const View2& v) { return v.dropper; },
     .hint = HintKind::Pulse,
     .to = [](const View2& v) { return at(v.dropper); }},
    // the blackhead kit: open its cap, then tweezers to each blackhead and into the bin
    {.step = 8,
     .armed = [](const View2& v) { return v.cap; },
     .hint = HintKind::Pulse,
     // in the kit's own space: the hand is the kit's child, so taking the cap clears it there
     .to = [](const View2& v) { return at(v.cap); },
     .on = [](const View2& v) -> Node* { return v.tool7; }},
    {.step = 9,
     .armed = [](const View2& v) { return v.tweezersPart; },
     .hint = HintKind::DoubleMove,
     .from = [](const View2& v) { return at(v.tool7); },
     .to = [](const View2& v) -> std::optional<Vec2> {
       if (!firstShown(v.blackhead)) return std::nullopt;
       return v.dustbin->position();
     },
     .via = [](const View2& v) { return firstShown(v.blackhead); },
     .probe = kTweezersProbe},
    {.step = 10,
     .armed = [](const View2& v) { return v.tweezers; },
     .hint = HintKind::Move,
     .from = [](const View2& v) { return at(v.tweezers); },
     .to = [](const View2& v) { return at(v.dustbin); },
     .probe = kTweezersProbe},
    // the trimmer over the two hairs, then the scanner onto the marked spot
    {.step = 11,
     .armed = [](const View2& v) { return v.tool8; },
     .hint = HintKind::Rub,
     .from = [](const View2& v) { return at(v.tool8); },
     .to = [](const View2& v) { return firstLeft(v.trimmerSpots()); },
     .probe = kTrimmerProbe},
    {.step = 12,
     .zone = kZoneScanner,
     .armed = [](const View2& v) { return v.tool9; },
     .hint = HintKind::Move,
     .from = [](const View2& v) { return at(v.tool9); },
     .to = [](const View2& v) { return at(v.targetZone); }},
    // screen 3: the bone (its hint runs from the start of the game); screen 4: the clean face
    {.step = 13, .zone = kZoneScanner, .armed = [](const View2& v) { return v.bone; }},
    {.step = 14,
     .zone = kZoneScanner,
     .armed = [](const View2& v) { return v.zoomFace; },
     .hint = HintKind::Pulse,
     .to = [](const View2& v) { return at(v.zoomFace); }},
};

const steps::ArmingTable<View2> View2::kArming{kArmingRows};

Ref<Scene> View2::createScene() {
  Ref<Scene> scene = Scene::create();
  if (Ref<View2> layer = create()) scene->addChild(layer);
  return scene;
}

Ref<View2> View2::create() {
  Ref<View2> v = make<View2>();
  if (!v->init()) return nullptr;
  return v;
}

bool View2::init() {
  if (!initTreatment()) return false;
  switch (RSCENENO) {
    case 1:
      buildGirlScreen();
      break;
    case 2:
      buildZoomedFace();
      break;
    case 3:
      buildBoxGame();
      break;
    case 4:
      buildCleanFace();
      break;
    case 5:
      buildHappyScreen();
      break;
    default:
      break;
  }
  buildOverlay();
  isBusy = true;
  constexpr int kFirstStep[] = {0, 1, 13, 14};
  if (RSCENENO >= 1 && RSCENENO <= 4) handOver(kFirstStep[RSCENENO - 1]);
  return true;
}

void View2::buildOverlay() {
  buildZoneProbes();
  buildLevelButton();
  buildMoreGamesButton();
}

void View2::buildPatient(const char* animation) {
  buildBackground();
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_Girl_1", kPatientAt, animation);
}

// --- arming ---

void View2::AllTouchSet() {
  // A re-arming still pending when the box game is won must not wake the bone again.
  if (stepNumber == 13 && bone && bone->opacity() == 250) return;
  kArming.arm(*this, stepNumber);
}

void View2::handOver(int step, float seconds) {
  stepNumber = step;
  armOnce(seconds);
}

// --- the stage ---

void View2::stageTouchBegan(Vec2 p, Vec2 world) {
  switch (RSCENENO) {
    case 1:
      if (takeArmed(tool1, p)) takeMagnifier(p);
      break;
    case 2:
      faceTouchBegan(p, world);
      break;
    case 3:
      grabBone(p);
      break;
    case 4:
      if (takeArmed(zoomFace, p)) changePhase(-1);
      break;
    default:
      break;
  }
}

void View2::stageTouchMoved(Vec2 p) {
  switch (RSCENENO) {
    case 1:
      moveMagnifier(p);
      break;
    case 2:
      faceTouchMoved(p);
      break;
    case 3:
      slideBone(p);
      break;
    default:
      break;
  }
}

void View2::stageTouchEnded(Vec2 p) {
  switch (RSCENENO) {
    case 1:
      dropMagnifier();
      break;
    case 2:
      faceTouchEnded(p);
      break;
    case 3:
      releaseBone(p);
      break;
    default:
      break;
  }
}

// --- screen 1: the girl, and the magnifier brought to her face ---

void View2::buildGirlScreen() {
  buildPatient("Idel_eb_sad");
  tool1 = Gen.GetSprite(this, 1, "PX_080520_V2_Tool1.png", kMagnifierStart);
  tool1->runAction(easeBackOut(moveBy(0.5, kMagnifierSlide)));
  holder = Gen.GetSprite(this);
}

void View2::takeMagnifier(Vec2 p) {
  inHandTool1 = true;
  tool1->setVisible(false);
  holder->setTexture("PX_080520_V2_Tool1.png");
  holder->setPosition(p + kMagnifierHand);
}

void View2::moveMagnifier(Vec2 p) {
  if (!inHandTool1) return;
  holder->setPosition(p + kMagnifierHand);
  touchProbe->setPosition(p + kMagnifierProbe);
  if (!touchProbe->boundingBox().intersectsRect(targetZone->boundingBox())) return;
  inHandTool1 = false;
  holder->runAction(sequence(moveTo(0.5, kMagnifierOnFace), call([this] { changePhase(-1); })));
}

void View2::dropMagnifier() {
  if (!inHandTool1) return;
  inHandTool1 = false;
  holder->runAction(sequence(moveTo(0.5, tool1->position()), place(kOffScreen),
                             call([this] { tool1->setVisible(true); })));
  handOver(0);
}

// --- screen 4: the clean face, tapped to go on ---

// The face close up with its eyes, as screens 2 and 4 show it; returns its centre, where the
// overlays of each screen go.
Vec2 View2::buildFace() {
  buildBackground();
  zoomFace = Gen.GetSprite(this, 1, "PX_080520_V2_ZoomCh.png", {384, 512});
  Vec2 mid = Gen.GetCenter(zoomFace);
  Gen.GetSprite(zoomFace, 1, "PX_080520_V2_ZoomWEye.png", mid, -1);
  Gen.GetSprite(zoomFace, 1, "PX_080520_V2_ZoomEball.png", mid, -1);
  Gen.GetSprite(zoomFace, 1, "PX_080520_V2_ZoomEball.png", mid);
  return mid;
}

void View2::buildCleanFace() {
  Vec2 mid = buildFace();
  Gen.GetSprite(zoomFace, 1, "PX_080520_V2_ZoomLips1.png", mid);
}

// --- screen 5: the girl happy, the finale ---

void View2::buildHappyScreen() {
  buildPatient("Idel_eb_happy");
  patient->setSlotAlpha("Red_path", 0);  // the red patches are gone
  buildNextButton();
  startFinale();
}
