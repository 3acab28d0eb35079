// The stomach patient's own shell: creation, the arming table of every step, AllTouchSet, the
// stage's touch routing and the tools let go early. Buttons, the popup, leaving, the one arming
// timer and the finale are the treatment shell's.
#include "game/treatments/View5/View5.h"

#include <algorithm>
#include <optional>

#include "engine/actions.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View5/view5_tables.h"

using namespace eng;
using namespace view5;
using steps::at;
using steps::HintKind;

namespace {

using Row = steps::Arming<View5>;

// The first of a group still alive (opacity 255), for the hint; none when all are gone.
template <size_t N>
std::optional<Vec2> firstAlive(const std::array<Sprite*, N>& group) {
  for (const Sprite* s : group)
    if (s->opacity() == 255) return s->position();
  return std::nullopt;
}

}  // namespace

// One row per stepNumber, in the order the child plays them: where the target zone goes, what
// a touch may take (254 to take a tool, 252 to tap it), and the hint. Move hints end where the
// finger must go, so the tool's working end lands on the target. A tool that is armed in the
// frame it arrives is shown from where it comes to rest.
const Row View5::kArmingRows[] = {
    // screen 1: the sonography probe onto the tummy
    {.step = 0,
     .zone = kZoneTummy,
     .armed = [](const View5& v) { return v.sonoProbe; },
     .hint = HintKind::Move,
     .from = [](const View5& v) { return at(v.sonoProbe); },
     .to = [](const View5& v) { return at(v.targetZone); }},
    // screen 2: the germs are shot one by one
    {.step = 1,
     .zone = kZoneTummy,
     .armed = nullptr,
     .hint = HintKind::Pulse,
     .to = [](const View5& v) { return firstAlive(v.germs); }},
    // the suction tool to the first yellow spot, then tapped along the seven
    {.step = 2,
     .zone = kZoneFirstSpot,
     .armed = [](const View5& v) { return v.suctionTool; },
     .hint = HintKind::Move,
     .from = [](const View5& v) { return at(v.suctionTool); },
     .to = [](const View5& v) { return at(v.targetZone); },
     .probe = kSuctionProbe},
    {.step = 3,
     .zone = kZoneFirstSpot,
     .armed = [](const View5& v) { return v.suctionTool; },
     .code = 252,
     .hint = HintKind::Pulse,
     .to = [](const View5& v) -> std::optional<Vec2> { return v.suctionPlace(); }},
    // the drain into the dirty water
    {.step = 4,
     .zone = kZoneStomach,
     .armed = [](const View5& v) { return v.drainTool; },
     .hint = HintKind::Move,
     .from = [](const View5&) -> std::optional<Vec2> { return kDrainRest; },
     .to = [](const View5& v) { return at(v.targetZone); },
     .probe = kDrainProbe},
    // the bubbles are popped one by one
    {.step = 5,
     .zone = kZoneStomach,
     .armed = nullptr,
     .hint = HintKind::Pulse,
     .to = [](const View5& v) { return firstAlive(v.bubbles); }},
    // the dropper above the first ulcer, then tapped over each
    {.step = 6,
     .zone = kZoneStomach,
     .armed = [](const View5& v) { return v.dropper; },
     .hint = HintKind::Move,
     .from = [](const View5&) -> std::optional<Vec2> { return kDropperRest; },
     .to = [](const View5& v) { return at(v.ulcers[0]); },
     .probe = kDropperNozzle},
    {.step = 7,
     .zone = kZoneStomach,
     .armed = [](const View5& v) { return v.dropper; },
     .code = 252,
     .hint = HintKind::Pulse,
     .to = [](const View5& v) -> std::optional<Vec2> { return v.dropperPlace(); }},
    // screen 3: the bottle's cap off, then a tablet from the bottle to the mouth
    {.step = 8,
     .zone = kZoneStomach,
     .armed = [](const View5& v) { return v.cap; },
     .hint = HintKind::Pulse,
     .to = [](const View5& v) -> std::optional<Vec2> {
       return v.convertToNodeSpace(v.bottle->convertToWorldSpace(v.cap->position()));
     }},
    {.step = 9,
     .zone = kZoneMouth,
     .armed = [](const View5& v) { return v.bottle; },
     .hint = HintKind::Move,
     .from = [](const View5& v) { return at(v.bottle); },
     .to = [](const View5& v) { return at(v.targetZone); }},
};

const steps::ArmingTable<View5> View5::kArming{kArmingRows};

Ref<Scene> View5::createScene() {
  Ref<Scene> scene = Scene::create();
  if (Ref<View5> layer = create()) scene->addChild(layer);
  return scene;
}

Ref<View5> View5::create() {
  Ref<View5> v = make<View5>();
  if (!v->init()) return nullptr;
  return v;
}

bool View5::init() {
  if (!initTreatment()) return false;
  std::copy(std::begin(kBulletStarts), std::end(kBulletStarts), bulletStarts.begin());
  switch (RSCENENO) {
    case 1:
      buildScanScreen();
      break;
    case 2:
      buildStomachScreen();
      break;
    case 3:
      buildMedicineScreen();
      break;
    default:
      break;
  }
  buildOverlay();
  isBusy = true;
  constexpr int kFirstStep[] = {0, 1, 8};
  if (RSCENENO >= 1 && RSCENENO <= 3) handOver(kFirstStep[RSCENENO - 1], 0.7f);
  return true;
}

void View5::buildOverlay() {
  buildZoneProbes();
  buildLevelButton();
  buildMoreGamesButton();
  buildNextButton();
}

// --- arming ---

void View5::AllTouchSet() {
  kArming.arm(*this, stepNumber);
}

void View5::handOver(int step, float seconds) {
  stepNumber = step;
  armOnce(seconds);
}

// The tool is armed for its next tap in the frame it arrives, so the hint is shown where it stands
// then rather than where it is a frame before.
Vec2 View5::suctionPlace() const {
  return stepCount == 0 ? kSuctionAtFirstSpot : kSuction[stepCount - 1].next;
}

Vec2 View5::dropperPlace() const {
  return stepCount == 0 ? kDropperOverFirstUlcer : kDropperNext[stepCount - 1];
}

float View5::swallowSeconds() const {
  float d = patient && patient->hasAnimation("Medicin") ? patient->animationDuration("Medicin") : 0;
  return d > 0 ? d : kSwallowFallback;
}

// --- the stage ---

void View5::stageTouchBegan(Vec2 p, Vec2 world) {
  switch (RSCENENO) {
    case 1:
      if (takeArmed(sonoProbe, p)) takeTool(sonoProbe, &View5::inHandProbe, p);
      break;
    case 2:
      stomachTouchBegan(p);
      break;
    case 3:
      medicineTouchBegan(p, world);
      break;
    default:
      break;
  }
}

void View5::stageTouchMoved(Vec2 p) {
  switch (RSCENENO) {
    case 1:
      moveProbe(p);
      break;
    case 2:
      stomachTouchMoved(p);
      break;
    case 3:
      moveTablet(p);
      break;
    default:
      break;
  }
}

void View5::stageTouchEnded(Vec2) {
  if (inHandProbe) letGo(sonoProbe, &View5::inHandProbe, kProbeRest, 0);
  if (inHandSuction) letGo(suctionTool, &View5::inHandSuction, kSuctionRest, 2);
  if (inHandDrain) letGo(drainTool, &View5::inHandDrain, kDrainRest, 4);
  if (inHandDropper) letGo(dropper, &View5::inHandDropper, kDropperRest, 6);
  if (inHandTablet) {
    // The tablet goes back into the bottle.
    inHandTablet = false;
    backToTray(holder, bottle->position());
    handOver(9, 0.7f);
  }
}

void View5::takeTool(Sprite* tool, bool View5::*inHand, Vec2 p) {
  tool->setPosition(p);
  this->*inHand = true;
}

void View5::letGo(Sprite* tool, bool View5::*inHand, Vec2 rest, int step) {
  this->*inHand = false;
  tool->stopAllActions();
  tool->runAction(moveTo(0.5, rest));
  handOver(step, 0.7f);
}
