// The mouth patient's own shell: creation and the phases, the arming table (what each step
// number arms and shows), the tool-step table (what each drag step carries and tests), the
// stage's touch routing through them, and the return of a tool let go short of its target.
// Buttons, the popup, leaving and the arming timers are the treatment shell's.
#include "game/treatments/View4/View4.h"

#include "engine/actions.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/app/scene_flow.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View4/view4_tables.h"

using namespace eng;
using namespace view4;
using steps::at;
using steps::HintKind;

namespace {

using Row = steps::Arming<View4>;

// The first cream drop still to be used, or none when every pimple is creamed.
std::optional<Vec2> firstFreshDrop(const View4& v) {
  // Full opacity is the only mark of an unused drop. Visibility is not looked at, so the drops
  // count as fresh even while they are still hidden, and using one up has to lower its opacity.
  // The lowest index wins, which makes the hint for step 11 lead through the drops in array order.
  for (Sprite* d : v.creamDrop)
    if (d->opacity() == 255) return d->position();
  return std::nullopt;
}

}  // namespace

// What AllTouchSet arms for each step number: the target zone's spot, the tool a touch may take
// and with which code, and the hint. A move hint ends where the finger must be for the tool's
// working end to reach the target (the target minus the tool's probe offset).
const Row View4::kArmingRows[] = {
    {.step = 0,
     .zone = kZoneMouth,
     .armed = [](const View4& v) { return v.entryTool; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.entryTool); },
     .to = [](const View4& v) { return at(v.targetZone); },
     .probe = kEntryToolProbe},
    {.step = 1,
     .zone = kZoneRightCorner,
     .armed = [](const View4& v) { return v.rightOpenerTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.rightOpenerTrayItem); },
     .to = [](const View4& v) { return at(v.targetZone); },
     .probe = kRightOpenerProbe},
    {.step = 2,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.leftOpenerTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.leftOpenerTrayItem); },
     .to = [](const View4& v) { return at(v.targetZone); },
     .probe = kLeftOpenerProbe},
    {.step = 3,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.scissorsTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.scissorsTrayItem); },
     .to = [](const View4&) { return at(kLeftTonsilHint); }},
    {.step = 4,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.laserTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.laserTrayItem); },
     .to = [](const View4&) { return at(kLeftTonsilHint); }},
    {.step = 5,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.cutterTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.cutterTrayItem); },
     .to = [](const View4&) { return at(kLeftTonsilHint); }},
    {.step = 6,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.scissorsTrayItem; },
     .code = 252,
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.scissorsTrayItem); },
     .to = [](const View4&) { return at(kRightTonsilHint); }},
    {.step = 7,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.laserTrayItem; },
     .code = 252,
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.laserTrayItem); },
     .to = [](const View4&) { return at(kRightTonsilHint); }},
    {.step = 8,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.cutterTrayItem; },
     .code = 252,
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.cutterTrayItem); },
     .to = [](const View4&) { return at(kRightTonsilHint); }},
    {.step = 9,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.suctionTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.suctionTrayItem); },
     .to = [](const View4&) { return at(kLeftTonsilHint); }},
    {.step = 10,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.suctionInHand; },
     .hint = HintKind::Pulse,
     .to = [](const View4& v) { return at(v.suctionInHand); }},
    {.step = 11,
     .zone = kZoneLeftCorner,
     .armed = [](const View4& v) { return v.creamTubeTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.suctionTrayItem); },
     .to = firstFreshDrop,
     .probe = kCreamProbe},
    {.step = 12,
     .zone = kZoneGame,
     .armed = [](const View4& v) { return v.entryTrayItem; },
     .hint = HintKind::Move,
     .from = [](const View4& v) { return at(v.suctionTrayItem); },
     .to = [](const View4& v) { return at(v.targetZone); },
     .probe = kEntryToolProbe},
    // The germ game only unlocks the stage.
    {.step = 13},
    {.step = 14,
     .zone = kZoneGame,
     .armed = [](const View4& v) { return v.rightOpenerSet; },
     .hint = HintKind::Pulse,
     .to = [](const View4&) { return at(kOpenerHint); }},
};

// Static objects in one file are built in the order they are defined, so this has to stay below
// the rows it is built from.
const steps::ArmingTable<View4> View4::kArming{kArmingRows};

namespace {
// The tool-step table is static and exists before any scene does, so it cannot hold a node. It
// holds these small functions instead, and drag calls them with the live scene on each move.
const Node* leftTonsil(const View4& v) {
  return v.tonsil[0];
}
const Node* rightTonsil(const View4& v) {
  return v.tonsil[1];
}
// Step 9 is finished by the first blood spot alone; passing over another spot with the tool does
// not count.
const Node* firstBloodSpot(const View4& v) {
  return v.blood[0];
}
}  // namespace

// The drag steps in the order they run. A tool is taken from its tray item, drawn at `hand`
// from the finger with touchProbe at `probe`, and tested as `test` says on every move.
const View4::ToolStep View4::kToolSteps[] = {
    {.step = 0,
     .trayItem = &View4::entryTool,
     .code = 254,
     .tool = &View4::toolInHand,
     .texture = "PX_080520_V2_Tool1.png",
     .hand = kEntryToolHand,
     .probe = kEntryToolProbe,
     .test = ToolStep::Test::ProbeOnZone,
     .hold = &View4::holdingEntryTool,
     .reached = &View4::entryToolReached},
    {.step = 1,
     .trayItem = &View4::rightOpenerTrayItem,
     .code = 254,
     .tool = &View4::toolInHand,
     .texture = "PX_080520_V2_Use2.png",
     .probe = kRightOpenerProbe,
     .test = ToolStep::Test::ProbeOnZone,
     .hold = &View4::holdingRightOpener,
     .reached = &View4::rightOpenerReached},
    {.step = 2,
     .trayItem = &View4::leftOpenerTrayItem,
     .code = 254,
     .tool = &View4::toolInHand,
     .texture = "PX_080520_V2_Use21.png",
     .probe = kLeftOpenerProbe,
     .test = ToolStep::Test::ProbeOnZone,
     .hold = &View4::holdingLeftOpener,
     .reached = &View4::leftOpenerReached},
    {.step = 3,
     .trayItem = &View4::scissorsTrayItem,
     .code = 254,
     .tool = &View4::leftScissorsInHand,
     .test = ToolStep::Test::ToolOnTarget,
     .target = leftTonsil,
     .hold = &View4::holdingLeftScissors,
     .reached = &View4::leftScissorsReached},
    {.step = 4,
     .trayItem = &View4::laserTrayItem,
     .code = 254,
     .tool = &View4::laserInHand,
     .test = ToolStep::Test::ToolOnTarget,
     .target = leftTonsil,
     .hold = &View4::holdingLeftLaser,
     .reached = &View4::leftLaserReached},
    {.step = 5,
     .trayItem = &View4::cutterTrayItem,
     .code = 254,
     .tool = &View4::cutterInHand,
     .test = ToolStep::Test::ToolOnTarget,
     .target = leftTonsil,
     .hold = &View4::holdingLeftCutter,
     .reached = &View4::leftCutterReached},
    {.step = 6,
     .trayItem = &View4::scissorsTrayItem,
     .code = 252,
     .tool = &View4::rightScissorsInHand,
     .test = ToolStep::Test::ToolOnTarget,
     .target = rightTonsil,
     .hold = &View4::holdingRightScissors,
     .reached = &View4::rightScissorsReached},
    {.step = 7,
     .trayItem = &View4::laserTrayItem,
     .code = 252,
     .tool = &View4::laserInHand,
     .test = ToolStep::Test::ToolOnTarget,
     .target = rightTonsil,
     .hold = &View4::holdingRightLaser,
     .reached = &View4::rightLaserReached},
    {.step = 8,
     .trayItem = &View4::cutterTrayItem,
     .code = 252,
     .tool = &View4::cutterInHand,
     .test = ToolStep::Test::ToolOnTarget,
     .target = rightTonsil,
     .hold = &View4::holdingRightCutter,
     .reached = &View4::rightCutterReached},
    {.step = 9,
     .trayItem = &View4::suctionTrayItem,
     .code = 254,
     .tool = &View4::suctionInHand,
     .test = ToolStep::Test::ToolOnTarget,
     .target = firstBloodSpot,
     .hold = &View4::holdingSuction,
     .reached = &View4::suctionReached},
    {.step = 11,
     .trayItem = &View4::creamTubeTrayItem,
     .code = 254,
     .tool = &View4::creamTubeInHand,
     .probe = kCreamProbe,
     .test = ToolStep::Test::ProbeOnCream,
     .hold = &View4::holdingCreamTube,
     .reached = &View4::creamMoved},
    {.step = 12,
     .trayItem = &View4::entryTrayItem,
     .code = 254,
     .tool = &View4::entryToolInHand,
     .hand = kEntryToolHand,
     .probe = kEntryToolProbe,
     .test = ToolStep::Test::ProbeOnZone,
     .hold = &View4::holdingEntryToolAgain,
     .reached = &View4::entryToolAgainReached},
};

// Finds the drag row for a step by its number, not by its index: the numbers skip 10, so step 11
// sits at index 10. Steps 10, 13 and 14 have no row and give null, which callers must check before
// use.
const View4::ToolStep* View4::toolStep(int step) {
  for (const ToolStep& s : kToolSteps)
    if (s.step == step) return &s;
  return nullptr;
}

// If the layer fails to initialise, the caller still gets a valid scene, only an empty one.
Ref<Scene> View4::createScene() {
  Ref<Scene> scene = Scene::create();
  if (Ref<View4> layer = create()) scene->addChild(layer);
  return scene;
}

// Gives null when init fails, so a half-built layer is never handed out.
Ref<View4> View4::create() {
  Ref<View4> v = make<View4>();
  if (!v->init()) return nullptr;
  return v;
}

// Builds one sub-scene per layer, chosen by RSCENENO. The touch handlers read the same global
// again on each touch, so it must keep its value for as long as this layer takes input.
bool View4::init() {
  // The shared shell comes first; if it fails, nothing of the sub-scene is built.
  if (!initTreatment()) return false;
  switch (RSCENENO) {
    case 1:
      buildIntro();
      break;
    case 2:
      buildMouth();
      break;
    case 3:
      buildGermGame();
      break;
    case 4:
      buildClosing();
      break;
    default:
      buildFinale();
      break;
  }
  buildCommonNodes();

  // The step each sub-scene starts on, indexed by RSCENENO - 1: sub-scene 2 takes entry 1 and
  // starts at step 1, sub-scene 3 takes entry 2 and starts at step 13. The gap is there because
  // steps 1 to 12 follow one another inside the mouth. A new sub-scene or a renumbered step has to
  // be matched here and in both step tables.
  static constexpr int kFirstStep[] = {0, 1, 13, 14};
  // The check keeps the index inside the four entries. Any other number, 0 as well as 5, has
  // already fallen to the default case above and goes on as the finale.
  if (RSCENENO >= 1 && RSCENENO <= 4) {
    stepNumber = kFirstStep[RSCENENO - 1];
    armAfter(0.7f);
  } else {
    // The finale stays busy: only the buttons and the back key answer.
    startFinale();
  }
  return true;
}

// Runs after the builder of whichever sub-scene was chosen, so these nodes exist in each of them,
// including those without a cream step.
void View4::buildCommonNodes() {
  buildZoneProbes();
  for (int i = 0; i < 4; ++i) {
    creamDrop[i] = Gen.GetSprite(this, 1, "PX_080520_V4_TDrop.png", kCreamDrops[i]);
    // Hidden through the visible flag and not by fading, because firstFreshDrop takes a lowered
    // opacity to mean that the drop has been used.
    creamDrop[i]->setVisible(false);
  }
  buildLevelButton();
  buildMoreGamesButton();
}

// --- the stage ---

void View4::stageTouchBegan(Vec2 p, Vec2) {
  // While the scene is busy a touch takes nothing. Moves and releases are not stopped by this
  // flag; they depend on a hold flag, which only a successful pick-up raises.
  if (isBusy) return;
  switch (RSCENENO) {
    case 1:
    case 2:
      // Step 10 is a tap on the suction tool already in place, not a drag, so it is handled before
      // the lookup, which has no row for it.
      if (stepNumber == 10) {
        if (takeArmed(suctionInHand, p)) tapSuction();
      } else if (const ToolStep* s = toolStep(stepNumber)) {
        pickUp(*s, p);
      }
      break;
    case 3:
      shoot(p);
      break;
    case 4:
      if (takeArmed(rightOpenerSet, p)) tapOpener();
      break;
    default:
      break;
  }
}

// Starts a drag if the touch takes the armed tray item. The tray item and the tool in the hand are
// separate sprites: one is hidden and the other is put at the finger.
void View4::pickUp(const ToolStep& s, Vec2 p) {
  Sprite* item = this->*s.trayItem;
  // The code tells two uses of one tray item apart. The scissors serve step 3 with 254 and step 6
  // with 252, so a row's code here must agree with what the arming table gives for the same step.
  if (!takeArmed(item, p, s.code)) return;
  item->setVisible(false);
  Sprite* tool = this->*s.tool;
  // Steps 0 to 2 share one sprite, toolInHand, and dress it anew at each pick-up. The other tools
  // have sprites of their own and leave the texture null.
  if (s.texture) tool->setTexture(s.texture);
  // A tool let go a moment ago may still be moving back to the tray; that action would pull it
  // away from the finger.
  tool->stopAllActions();
  tool->setPosition(p + s.hand);
  // From here on held() finds this row, which is what routes the following moves and the release
  // to it.
  this->*s.hold = true;
}

void View4::stageTouchMoved(Vec2 p) {
  // Only the first two sub-scenes have drag steps; the germ game and the closing answer to the
  // start of a touch alone.
  if (RSCENENO != 1 && RSCENENO != 2) return;
  // Nothing is held when the touch missed the tool, or when the target was reached earlier in the
  // same touch. The rest of that touch is then ignored.
  if (const ToolStep* s = held()) drag(*s, p);
}

// Moves the tool and the probe with the finger, then applies the row's test. Nothing is tested at
// pick-up, so a target can be reached only once the finger has moved.
void View4::drag(const ToolStep& s, Vec2 p) {
  Sprite* tool = this->*s.tool;
  tool->setPosition(p + s.hand);
  // The move hints rely on the same offset: a hint ends at the target minus the probe offset, so a
  // finger there puts the probe exactly on the target.
  touchProbe->setPosition(p + s.probe);
  switch (s.test) {
    case ToolStep::Test::ProbeOnZone:
      if (touchProbe->boundingBox().intersectsRect(targetZone->boundingBox())) {
        // The flag drops before the handler runs. Further moves then find nothing held, so the
        // handler runs once per pick-up, and lifting the finger does not send the tool back
        // through returnTool. From here the handler is in charge of the tool.
        this->*s.hold = false;
        (this->*s.reached)();
      }
      break;
    case ToolStep::Test::ToolOnTarget:
      // The tonsils and blood spots sit inside the mouth: their boxes are compared in the
      // layer's space, where the tool's box is.
      if (tool->boundingBox().intersectsRect(boxInLayer(s.target(*this)))) {
        this->*s.hold = false;
        (this->*s.reached)();
      }
      break;
    // The cream differs from the other tests: its handler is called on every move and the hold
    // flag is left up, since one drag can serve several drops. Deciding whether a drop was
    // touched, and ending the hold, is left to the handler.
    case ToolStep::Test::ProbeOnCream:
      (this->*s.reached)();
      break;
  }
}

void View4::stageTouchEnded(Vec2) {
  if (RSCENENO != 1 && RSCENENO != 2) return;
  if (const ToolStep* s = held()) returnTool(*s);
}

// Undoes a pick-up that did not finish its step. The tray item was only hidden, never moved, so
// its position still tells where the tool has to go.
void View4::returnTool(const ToolStep& s) {
  this->*s.hold = false;
  Sprite* item = this->*s.trayItem;
  backToTray(this->*s.tool, item->position());
  showTrayItemLater(item);
  // Passing the row's own number repeats the same step, armed again after 0.7 seconds.
  nextStep(s.step, 0.7f);
}

// Each row has a flag of its own, because the tool alone would not tell the step: the laser serves
// both 4 and 7, the cutter both 5 and 8. If several flags were up, the earliest row would win.
const View4::ToolStep* View4::held() const {
  for (const ToolStep& s : kToolSteps)
    if (this->*s.hold) return &s;
  return nullptr;
}

// --- arming ---

void View4::AllTouchSet() {
  kArming.arm(*this, stepNumber);
}

// --- helpers shared by the steps ---

Rect View4::boxInLayer(const Node* n) const {
  // Starts with the step from the node to its parent, then puts each ancestor's transform on the
  // left, so the innermost is applied first. For a tonsil inside the mouth that gives mouth *
  // tonsil. The walk stops before this layer, whose own transform must stay out, as the tool's box
  // does not include it either. For a direct child the loop does not run.
  Affine t = n->nodeToParentTransform();
  for (const Node* p = n->parent(); p && p != this; p = p->parent())
    t = p->nodeToParentTransform() * t;
  Size s = n->contentSize();
  return t.applyRect({0, 0, s.width, s.height});
}

// Made at scale 0, the item is in its place but cannot be seen until popIn grows it. Its position
// can be read from the start, by the hints for example.
Sprite* View4::trayItemAt(const char* file, Vec2 pos) {
  Sprite* s = Gen.GetSprite(this, 1, file, pos);
  s->setScale(0);
  return s;
}

// The back-out easing carries the scale a little past 1 before it settles there.
void View4::popIn(Node* n) {
  n->runAction(easeBackOut(scaleTo(0.5, 1.0f)));
}

// Shrinks the node to nothing but neither removes nor hides it, so popIn can bring it back.
void View4::goAway(Node* n) {
  n->runAction(easeBackOut(scaleTo(0.5, 0.0f)));
}

// The number changes at once while the arming waits, so code that reads stepNumber during the
// pause already sees the new step.
void View4::nextStep(int step, float after) {
  stepNumber = step;
  armAfter(after);
}

// --- the finale ---

void View4::buildFinale() {
  buildBackground();
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_Girl_2", kPatientPos, "Idel_eb_happy");
  patient->setSlotAlpha("Red_path", 0);
  // The button has to exist before init goes on to startFinale.
  buildNextButton();
}
