// The eye patient's own shell: creation, the step table that orders every step of phases 2 and
// 3, the stage's touch routing through it, AllTouchSet and MoveBack. Buttons, the popup, leaving
// and arming are the treatment shell's.
#include "game/treatments/View1/View1.h"

#include <string>

#include "engine/actions.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View1/view1_tables.h"

using namespace eng;
using namespace view1;
using steps::Kind;

namespace {

using Row = steps::Step<View1>;
using steps::at;
using steps::inBox;
const Node* theTray(const View1& v) {
  return v.tray;
}

}  // namespace

// Phase 2, then phase 3; within a phase, the order the child plays them. Tools come from the
// tray and go back to it; offsets are from the finger to where the tool is drawn (hand) and to
// its working end (probe).
const Row View1::kStepRows[] = {
    // --- phase 2: examination ---
    {.phase = 2,
     .done = &View1::lampOn,
     .kind = Kind::Tap,
     .hintAt = [](const View1&) { return at(kLampHint); },
     // The lamp is tested in its arm's own space, so a tap finds it wherever the arm has slid to.
     .hit = [](const View1& v, Vec2,
               Vec2 world) { return inBox(v.lamp, v.lampArm->convertToNodeSpace(world)); },
     .tapped = &View1::tapLamp},
    {.phase = 2,
     .done = &View1::pluckingDone,
     .kind = Kind::Tap,
     .hintAt = [](const View1& v) { return at(kExamPluckerHint[v.side()]); },
     .hit = [](const View1& v, Vec2 p, Vec2) { return inBox(v.plucker[v.side()], p); },
     .tapped = &View1::tapExamPlucker},
    {.phase = 2,
     .done = &View1::eyeExamined,
     .kind = Kind::Drag,
     .hintAt = [](const View1&) { return at(kExamEyeHint); },
     .hold = &View1::holdingMagnifier,
     .source = theTray,
     .tool = [](const View1& v) { return v.magnifierInHand; },
     .trayItem = &View1::magnifierTrayItem,
     .hand = {-50, 50},
     .probe = {-100, 100},
     .target = [](const View1& v) -> const Node* { return v.eyes[0].ball; },
     .reached = &View1::magnifierReached},

    // --- phase 3: treatment ---
    {.phase = 3,
     .done = &View1::dropperPlaced,
     .kind = Kind::Drag,
     .hintAt = [](const View1& v) { return at(v.eyes[0].ball); },
     .hold = &View1::holdingDropper,
     .source = theTray,
     .tool = [](const View1& v) { return v.dropperInHand; },
     .trayItem = &View1::dropperTrayItem,
     .hand = {0, 50},
     // The nozzle, 182 points above the dropper's centre (where the drops leave it once it is
     // turned over the eye), is what has to reach the eye.
     .probe = {0, 232},
     .target = [](const View1& v) -> const Node* { return v.eyes[0].ball; },
     .reached = &View1::dropperReached},
    {.phase = 3,
     .done = &View1::dropsDone,
     .kind = Kind::Tap,
     .hintAt = [](const View1& v) { return at(v.dropperInHand); },
     .hit = [](const View1& v, Vec2 p, Vec2) { return inBox(v.dropperInHand, p); },
     .tapped = &View1::giveDrop},
    {.phase = 3,
     .done = &View1::wipeDone,
     .kind = Kind::Rub,
     .hintAt = [](const View1& v) { return at(v.eyeDrop[v.side()]); },
     .hold = &View1::holdingTissue,
     .source = theTray,
     .tool = [](const View1& v) { return v.tissueInHand; },
     .reached = &View1::tissueRubbed,
     .stopsLoopSound = true},
    {.phase = 3,
     .done = &View1::dustDone,
     .kind = Kind::Rub,
     .hintAt = [](const View1& v) -> std::optional<Vec2> {
       for (Sprite* spot : v.dust[v.side()])
         if (spot->isVisible()) return spot->position();
       return std::nullopt;
     },
     .hold = &View1::holdingEarbud,
     .source = theTray,
     .tool = [](const View1& v) { return v.earbudInHand; },
     .trayItem = &View1::earbudTrayItem,
     .hand = {0, 50},
     .probe = {0, 175},
     .reached = &View1::earbudRubbed,
     .stopsLoopSound = true},
    {.phase = 3,
     .done = &View1::zoomShown,
     .kind = Kind::Tap,
     .hintAt = [](const View1& v) { return at(v.tray); },
     .hit = [](const View1& v, Vec2 p, Vec2) { return inBox(v.tray, p); },
     .tapped = &View1::tapMagnifier},
    {.phase = 3,
     .done = &View1::syringePlaced,
     .kind = Kind::Drag,
     .hintAt = [](const View1& v) { return at(v.zoomTarget[0]); },
     .hold = &View1::holdingSyringe,
     .source = theTray,
     .tool = [](const View1& v) { return v.syringe; },
     .trayItem = &View1::syringeTrayItem,
     .hand = {50, 50},
     .probe = {175, 175},
     // Only the first target takes the syringe; the second is reached by the shot that follows.
     .target = [](const View1& v) -> const Node* { return v.zoomTarget[0]; },
     .reached = &View1::syringeReached},
    {.phase = 3,
     .done = &View1::injectionsDone,
     .kind = Kind::Tap,
     .hintAt = [](const View1& v) { return at(v.syringe); },
     .hit = [](const View1& v, Vec2 p, Vec2) { return inBox(v.syringe, p); },
     .tapped = &View1::giveShot},
    {.phase = 3,
     .done = &View1::glassPlaced,
     .kind = Kind::Tap,
     .hintAt = [](const View1& v) { return at(v.tray); },
     .hit = [](const View1& v, Vec2 p, Vec2) { return inBox(v.tray, p); },
     .tapped = &View1::tapGlassTrayItem},
    {.phase = 3,
     .done = &View1::gameStarted,
     .kind = Kind::Tap,
     .hintAt = [](const View1& v) { return at(v.currentEyeball()); },
     .hit = [](const View1& v, Vec2 p, Vec2) { return inBox(v.currentEyeball(), p); },
     .tapped = &View1::tapEyeball},
    {.phase = 3,
     .done = &View1::pluckerRemoved,
     .kind = Kind::Tap,
     .hintAt = [](const View1& v) { return at(kTreatPluckerHint[v.side()]); },
     .hit = [](const View1& v, Vec2 p, Vec2) { return inBox(v.plucker[v.side()], p); },
     .tapped = &View1::tapPlucker},
    {.phase = 3,
     .done = &View1::iceBagPlaced,
     .kind = Kind::Drag,
     .hintAt = [](const View1& v) { return at(v.currentEyeball()); },
     .hold = &View1::holdingIceBag,
     .source = theTray,
     .tool = [](const View1& v) { return v.currentIceBag(); },
     .trayItem = &View1::iceBagTrayItem,
     .target = [](const View1& v) -> const Node* { return v.currentEyeball(); },
     .reached = &View1::iceBagReached},
};

const steps::StepTable<View1> View1::kSteps{kStepRows};

Ref<Scene> View1::createScene() {
  Ref<Scene> scene = Scene::create();
  if (Ref<View1> layer = create()) scene->addChild(layer);
  return scene;
}

Ref<View1> View1::create() {
  Ref<View1> v = make<View1>();
  if (!v->init()) return nullptr;
  return v;
}

bool View1::init() {
  if (!initTreatment()) return false;
  sideIndex = 1;
  buildCommonNodes();
  switch (RSCENENO) {
    case 1:
      buildIntro();
      break;
    case 2:
      buildExamination();
      break;
    case 3:
      buildTreatment();
      break;
    default:
      break;
  }
  return true;
}

// --- the stage ---

void View1::stageTouchBegan(Vec2 p, Vec2 world) {
  kSteps.touchBegan(*this, p, world);
  // The tapping game's objects answer whatever the busy lock says.
  if (RSCENENO == 3) miniGameTap(p);
}

void View1::stageTouchMoved(Vec2 p) {
  kSteps.touchMoved(*this, p);
}

// --- arming ---

void View1::AllTouchSet() {
  kSteps.arm(*this);
}

void View1::MoveBack() {
  kSteps.moveBack(*this);
}

// --- helpers shared by the steps ---

Sprite* View1::trayItem(const char* file, Vec2 pos, float scale) {
  Sprite* s = Gen.GetSprite(tray, 1, file, pos);
  s->setScale(scale);
  return s;
}

void View1::swapTrayItems(Sprite* from, Sprite* to) {
  from->runAction(sequence(delay(0.5), call([] { PlayAtMusicVolume("ZoomOut1.mp3"); }),
                           easeBackIn(scaleTo(0.5, 0.0f))));
  to->runAction(sequence(delay(1.0), call([] { PlayAtMusicVolume("ZoomIn2.mp3"); }),
                         easeBackOut(scaleTo(0.5, 1.0f))));
}

void View1::progressEnter(float delaySeconds) {
  Gen.ObjEntryEffect(progressBack, kProgressHome, 2, 0.5f, delaySeconds, true);
}

void View1::progressExit() {
  Gen.ObjExitEffect(progressBack, 2, 0.5f, 0, true);
}
