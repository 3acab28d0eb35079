// The ear patient's own shell: creation, the step table that orders every step of every
// sub-scene, the stage's touch routing through it, AllTouchSet and MoveBack, and the pieces the
// cleaning sub-scenes share (the tray and its box, popping items up, the bar, rubbing).
// Buttons, the popup, leaving, arming and the finale's celebration are the treatment shell's.
#include "game/treatments/View3/View3.h"

#include <optional>

#include "engine/actions.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View3/view3_tables.h"

using namespace eng;
using namespace view3;
using steps::Kind;

namespace {

using Row = steps::Step<View3>;
using steps::at;
using steps::inBox;

// Scans in array order and gives the position of the first spot still showing, or nullopt once all
// are hidden. Because rubSpots hides a spot when it is finished, a hint built on this moves to the
// next spot by itself.
template <size_t N>
std::optional<Vec2> firstVisible(Sprite* const (&spots)[N]) {
  for (Sprite* s : spots)
    if (s->isVisible()) return s->position();
  return std::nullopt;
}
// The step rows are static and shared by every instance, so they hold this function instead of a
// node. It reads targetArea when called, and each sub-scene that uses it must have stored its own
// rectangle there.
const Node* area(const View3& v) {
  return v.targetArea;
}
// Shared by the three box taps. Only the first point counts; the second is there to fit the
// signature of a row's hit test.
bool boxHit(const View3& v, Vec2 p, Vec2) {
  return inBox(v.budBox, p);
}

constexpr const char* kRubSound = "PX_080520_V1EarbudSnd.mp3";

}  // namespace

// Every step of the five sub-scenes, in the order the child plays them. A step is taken only
// when it is the first one not done, so a second tap on the box, or a tool lying hidden under
// another, can never run a later step early. Offsets are from the finger to where the tool is
// drawn (hand) and to its working end (probe).
const Row View3::kStepRows[] = {
    // --- 1: the magnifier finds the sore ear ---
    {.phase = 1,
     .done = &View3::stepDone1,
     .kind = Kind::Drag,
     .hintAt = [](const View3&) { return at(kEarHint); },
     .hold = &View3::holdingMagnifier,
     .source = [](const View3& v) -> const Node* { return v.magnifier; },
     .tool = [](const View3& v) { return v.magnifier; },
     .hand = kMagnifierHand,
     .probe = kMagnifierProbe,
     .target = area,
     .reached = &View3::magnifierReached,
     .staysAtSource = true,
     .rest = kMagnifierRest},

    // --- 2: the outer ear ---
    {.phase = 2,
     .done = &View3::stepDone1,
     .kind = Kind::Drag,
     .hintAt = [](const View3& v) { return at(v.water); },
     .hold = &View3::holdingPipe,
     .source = [](const View3& v) -> const Node* { return v.pipeInTray; },
     .tool = [](const View3& v) { return v.pipeInHand; },
     .trayItem = &View3::pipeInTray,
     .probe = kPipeProbe,
     .target = [](const View3& v) -> const Node* { return v.water; },
     .reached = &View3::waterReached},
    {.phase = 2,
     .done = &View3::stepDone2,
     .kind = Kind::Rub,
     .hintAt = [](const View3& v) { return at(v.dust[0]->isVisible() ? v.dust[0] : v.dust[1]); },
     .hold = &View3::holdingCotton,
     .source = [](const View3& v) -> const Node* { return v.cottonInTray; },
     .tool = [](const View3& v) { return v.cottonInHand; },
     .trayItem = &View3::cottonInTray,
     .reached = &View3::cottonRubbed,
     .stopsLoopSound = true},
    {.phase = 2,
     .done = &View3::stepDone3,
     .kind = Kind::Tap,
     .hintAt = [](const View3&) { return at(kBoxHint); },
     .hit = boxHit,
     .tapped = &View3::openBox},
    {.phase = 2,
     .done = &View3::stepDone4,
     .kind = Kind::Rub,
     .hintAt = [](const View3& v) { return firstVisible(v.yellowDust); },
     .hold = &View3::holdingBud,
     .source = [](const View3& v) -> const Node* { return v.budInTray; },
     .tool = [](const View3& v) { return v.budInHand; },
     .trayItem = &View3::budInTray,
     .probe = kBudProbe,
     .reached = &View3::budRubbed,
     .stopsLoopSound = true},
    // The tweezers are picked up where they lie (first the hidden pair over the tray spot) and
    // make one trip per bit; AllTouchSet shows their two-legged hint itself.
    {.phase = 2,
     .done = &View3::stepDone5,
     .kind = Kind::Drag,
     .hintAt = [](const View3& v) {
       // Opacity doubles as state here: exactly 254 sends the hint to the dish instead of to a
       // bit. Fading or resetting the opacity of these tweezers therefore also changes which hint
       // is shown.
       if (v.tweezersInHand->opacity() == 254) return at(kDishHint);
       const Sprite* bit = v.nextBit();
       // nextBit gives null when no bit is left, and the step then has no hint point.
       return bit ? at(bit) : std::nullopt;
     },
     .hold = &View3::holdingTweezers,
     .source = [](const View3& v) -> const Node* { return v.tweezersInHand; },
     .tool = [](const View3& v) { return v.tweezersInHand; },
     .trayItem = &View3::tweezersInTray,
     .hand = kTweezersHand,
     .probe = kTweezersProbe,
     .reached = &View3::tweezersMoved},
    {.phase = 2,
     .done = &View3::stepDone6,
     .kind = Kind::Drag,
     .hintAt = [](const View3& v) { return firstVisible(v.pimpleFront); },
     .hold = &View3::holdingPimpleTool,
     .source = [](const View3& v) -> const Node* { return v.pimpleToolInTray; },
     .tool = [](const View3& v) { return v.pimpleToolInHand; },
     .trayItem = &View3::pimpleToolInTray,
     .hand = kPimpleToolHand,
     .probe = kPimpleToolProbe,
     .reached = &View3::pimpleToolMoved},
    {.phase = 2,
     .done = &View3::stepDone7,
     .kind = Kind::Drag,
     .hintAt = [](const View3& v) { return at(v.pimpleBack[0]); },
     .hold = &View3::holdingOintment,
     .source = [](const View3& v) -> const Node* { return v.ointmentInTray; },
     .tool = [](const View3& v) { return v.ointmentInHand; },
     .trayItem = &View3::ointmentInTray,
     .hand = kOintmentHand,
     .probe = kOintmentProbe,
     .target = [](const View3& v) -> const Node* { return v.pimpleBack[0]; },
     .reached = &View3::ointmentReached},
    {.phase = 2,
     .done = &View3::stepDone8,
     .kind = Kind::Tap,
     // where the tube is going for this squeeze (it may still be on its way there)
     .hintAt = [](const View3& v) { return at(kPimples[v.stepCount - 1] + kTubeFromSpot); },
     .hit = [](const View3& v, Vec2 p, Vec2) { return inBox(v.ointmentInHand, p); },
     .tapped = &View3::squeeze},
    {.phase = 2,
     .done = &View3::stepDone9,
     .kind = Kind::Drag,
     .hintAt = [](const View3&) { return at(kDropperHint); },
     .hold = &View3::holdingDropper,
     .source = [](const View3& v) -> const Node* { return v.dropperInTray; },
     .tool = [](const View3& v) { return v.dropperInHand; },
     .trayItem = &View3::dropperInTray,
     .hand = kDropperHand,
     .probe = kDropperProbe,
     .target = area,
     .reached = &View3::dropperReached},

    // --- 3: the ear canal ---
    {.phase = 3,
     .done = &View3::stepDone1,
     .kind = Kind::Tap,
     .hintAt = [](const View3&) { return at(kBoxHint); },
     .hit = boxHit,
     .tapped = &View3::openBox},
    {.phase = 3,
     .done = &View3::stepDone2,
     .kind = Kind::Rub,
     .hintAt = [](const View3& v) { return firstVisible(v.greenDust); },
     .hold = &View3::holdingBud,
     .source = [](const View3& v) -> const Node* { return v.budInTray; },
     .tool = [](const View3& v) { return v.budInHand; },
     .trayItem = &View3::budInTray,
     .probe = kBudProbe,
     .reached = &View3::greenDustRubbed,
     .stopsLoopSound = true},
    {.phase = 3,
     .done = &View3::stepDone3,
     .kind = Kind::Drag,
     .hintAt = [](const View3&) { return at(kCanalHint); },
     .hold = &View3::holdingPipe,
     .source = [](const View3& v) -> const Node* { return v.pipeInTray; },
     .tool = [](const View3& v) { return v.pipeInHand; },
     .trayItem = &View3::pipeInTray,
     .probe = kShowerPipeProbe,
     .target = area,
     .reached = &View3::pipeReached},
    {.phase = 3,
     .done = &View3::stepDone4,
     .kind = Kind::Tap,
     .hintAt = [](const View3&) { return at(kShowerHint); },
     .hit = [](const View3& v, Vec2 p, Vec2) { return inBox(v.pipeInHand, p); },
     .tapped = &View3::shower},
    {.phase = 3,
     .done = &View3::stepDone5,
     .kind = Kind::Tap,
     .hintAt = [](const View3&) { return at(kBoxHint); },
     .hit = boxHit,
     .tapped = &View3::openBox},
    {.phase = 3,
     .done = &View3::stepDone6,
     .kind = Kind::Rub,
     .hintAt = [](const View3& v) { return firstVisible(v.waterDrop); },
     .hold = &View3::holdingBudAgain,
     .source = [](const View3& v) -> const Node* { return v.budInTray; },
     .tool = [](const View3& v) { return v.budInHand; },
     .trayItem = &View3::budInTray,
     .probe = kBudProbe,
     .reached = &View3::waterDropRubbed,
     .stopsLoopSound = true},
    {.phase = 3,
     .done = &View3::stepDone7,
     .kind = Kind::Drag,
     .hintAt = [](const View3&) { return at(kCanalHint); },
     .hold = &View3::holdingBottle,
     .source = [](const View3& v) -> const Node* { return v.bottleInTray; },
     .tool = [](const View3& v) { return v.bottleInHand; },
     .trayItem = &View3::bottleInTray,
     .hand = kBottleHand,
     .probe = kBottleProbe,
     .target = area,
     .reached = &View3::bottleReached},
    {.phase = 3,
     .done = &View3::stepDone8,
     .kind = Kind::Drag,
     .hintAt = [](const View3&) { return at(kCanalHint); },
     .hold = &View3::holdingGlass,
     .source = [](const View3& v) -> const Node* { return v.glassInTray; },
     .tool = [](const View3& v) { return v.glassInHand; },
     .trayItem = &View3::glassInTray,
     .hand = kMagnifierHand,
     .probe = kMagnifierProbe,
     .target = area,
     .reached = &View3::glassReached},

    // --- 5: the headphones ---
    {.phase = 5,
     .done = &View3::stepDone1,
     .kind = Kind::Drag,
     .hintAt = [](const View3&) { return at(kHeadHint); },
     .hold = &View3::holdingHeadphones,
     .source = [](const View3& v) -> const Node* { return v.headphonesInTray; },
     .tool = [](const View3& v) { return v.headphonesInHand; },
     .trayItem = &View3::headphonesInTray,
     .target = area,
     .reached = &View3::headphonesReached},
};

// Must stay below kStepRows, which it is built from. One table serves all instances, so progress
// lives in the View3 flags the rows point to and never in the rows.
const steps::StepTable<View3> View3::kSteps{kStepRows};

// The scene is returned even when create() fails; it is then empty, so callers get no null to test
// for.
Ref<Scene> View3::createScene() {
  Ref<Scene> scene = Scene::create();
  if (Ref<View3> layer = create()) scene->addChild(layer);
  return scene;
}

Ref<View3> View3::create() {
  Ref<View3> v = make<View3>();
  if (!v->init()) return nullptr;
  return v;
}

// The common nodes are built before the sub-scene adds its own. stepCount starts at 1 because the
// counting steps compare it with the number of spots plus one.
bool View3::init() {
  if (!initTreatment()) return false;
  stepCount = 1;
  buildCommonNodes();
  switch (RSCENENO) {
    case 1:
      buildExamination();
      break;
    case 2:
      buildOuterEar();
      break;
    case 3:
      buildCanal();
      break;
    case 4:
      buildGermGame();
      break;
    case 5:
      buildFinale();
      break;
    default:
      // An unlisted number adds nothing to the common nodes, yet init still succeeds.
      break;
  }
  return true;
}

// --- the stage ---

void View3::stageTouchBegan(Vec2 p, Vec2 world) {
  // The germ game has no rows in the step table, so its touches must branch off before the table
  // is asked.
  if (RSCENENO == 4) {
    cannonTouchBegan(p);
    return;
  }
  // Has to run before the test below, since taking the tool here is what raises holdingTweezers.
  kSteps.touchBegan(*this, p, world);
  // The tweezers wait hidden over their tray spot; taken, they show in the finger.
  if (RSCENENO == 2 && holdingTweezers && !stepDone5) tweezersInHand->setVisible(true);
}

void View3::stageTouchMoved(Vec2 p) {
  if (RSCENENO == 4)
    cannonTouchMoved(p);
  else
    kSteps.touchMoved(*this, p);
}

void View3::stageTouchEnded(Vec2 p) {
  // Unlike began and moved, a release outside the germ game goes to the shell's handler and not
  // straight to the table.
  if (RSCENENO == 4)
    cannonTouchEnded();
  else
    TreatmentScene::stageTouchEnded(p);
}

// --- arming ---

void View3::AllTouchSet() {
  // The result is tested for null before use, as there may be no step left. A flag alone does not
  // identify a step: stepDone5 is the tweezers in sub-scene 2 but the second box tap in sub-scene
  // 3, hence the check of RSCENENO as well.
  const Row* step = kSteps.current(*this);
  if (RSCENENO == 2 && step && step->done == &View3::stepDone5) {
    tweezersHint();
    // This branch does not go through arm(), so it has to unlock the stage and reset moveBackDone
    // itself.
    isBusy = false;
    moveBackDone = false;
  } else {
    kSteps.arm(*this);
  }
}

void View3::MoveBack() {
  const Row* step = kSteps.held(*this);
  // Needs the same pair of scene number and flag as AllTouchSet. With no held row the table's own
  // moveBack runs.
  if (RSCENENO == 2 && step && step->done == &View3::stepDone5)
    tweezersBack();
  else
    kSteps.moveBack(*this);
}

// --- the tray and its box (sub-scenes 2 and 3) ---

Sprite* View3::buildTargetArea(Rect r) {
  // The anchor is moved to the corner so that the position can be the rectangle's origin. A 100 by
  // 60 rectangle at (200, 300) then covers x 200 to 300 and y 300 to 360; with a centred anchor it
  // would be off by half its size.
  Sprite* a = Gen.GetSprite(this);
  a->setAnchorPoint({0, 0});
  a->setContentSize(r.size);
  a->setPosition(r.origin);
  a->setVisible(false);
  return a;
}

void View3::buildTray() {
  tray = Gen.GetSprite(this, 1, "PX_080520_V3S2Tray.png", kTrayStart, 5);
}

// Made at scale 0, so several items can share one tray spot and stay unseen until popUp or openBox
// brings them to full size. The position also matters later, as tools in hand fly back to it.
Sprite* View3::trayItem(const char* file, Vec2 pos) {
  return Gen.GetSprite(this, 0, file, pos, 5);
}

// Made at full size but parked off screen, and ordered at 7 to lie above the tray items at 5.
// Steps park the tool again with place(kOffScreen) when it has flown home.
Sprite* View3::inHand(const char* file) {
  return Gen.GetSprite(this, 1, file, kOffScreen, 7);
}

// The parts are children of the box, so one popUp or shrinkAway scales them all. The stick at -1
// sits between the box's own picture and the second copy at -2, which makes it seem to stand
// inside.
void View3::buildBudBox() {
  budBox = trayItem("PX_080520_V3S2BudF.png", kBoxAt);
  Vec2 mid = Gen.GetCenter(budBox);
  Gen.GetSprite(budBox, 1, "PX_080520_V3S2BudF.png", mid, -2);
  budBoxStick = Gen.GetSprite(budBox, 1, "PX_080520_V3S2BudStik.png", mid, -1);
  budBoxCap = Gen.GetSprite(budBox, 1, "PX_080520_V3S2BudCap.png", mid);
  Gen.GetSprite(budBox, 1, "PX_080520_V3S2BudShd.png", mid, -3);
}

void View3::buildProgress() {
  buildProgressBar(kOffScreen, 6);
}

// The three effects run side by side, all timed from this call. With the defaults, the old item
// shrinks from 0.5 to 1 s and the next one grows from 1 to 1.5 s, so an armIn of 2 arms the step
// half a second after the new tool is full size. A shorter armIn could arm it while the tool is
// still growing.
void View3::nextTool(Sprite* done, float armIn, Sprite* next, Sprite* alsoAway, float awayAfter,
                     float nextAfter) {
  done->setVisible(true);
  armAfter(armIn);
  shrinkAway(done, awayAfter);
  if (alsoAway) shrinkAway(alsoAway, awayAfter);
  popUp(next, nextAfter);
}

void View3::popUp(Node* item, float after) {
  item->runAction(sequence(delay(after), call([] { PlayAtMusicVolume("ZoomIn2.mp3"); }),
                           easeBackOut(scaleTo(0.5, 1.0f))));
}

// Leaves the item at scale 0 but neither hidden nor removed, so popUp can bring it back. The
// cotton-bud box in sub-scene 3 relies on this.
void View3::shrinkAway(Node* item, float after) {
  item->runAction(sequence(delay(after), call([] { PlayAtMusicVolume("ZoomOut1.mp3"); }),
                           easeBackIn(scaleTo(0.5, 0.0f))));
}

void View3::barIn(float after) {
  Gen.ObjEntryEffect(progressBack, kBarHome, 3, 0.5f, after, true);
}

void View3::barOut() {
  Gen.ObjExitEffect(progressBack, 2, 0.5f, 0, true);
}

// Runs only as the tap of the current row, so current() is not null here. The flag must be set
// through that row before anything else looks up the current step, because setting it makes the
// next row current.
void View3::openBox() {
  // Both box steps open it the same way; the step being played says which flag this is.
  this->*(kSteps.current(*this)->done) = true;
  isBusy = true;
  Gen.ClearInstruction(this);
  Gen.ObjExitEffect(budBoxCap, 2, 1, 0, true);
  // The stick's moves end at 3 s, when the bud appears on the tray; arming follows half a second
  // later.
  armAfter(3.5f);
  PlaySwitchGated("Tap Button.mp3");
  // The stick rises behind the box front for a second and comes to the front only once it is up.
  // It ends hidden, displaced by (-300, 390) and at order 5, so shower() has to restore position,
  // order and visibility before the box can open again.
  budBoxStick->runAction(sequence(delay(1), moveBy(1, {0, 300}),
                                  call([this] { budBoxStick->setLocalZOrder(5); }),
                                  moveBy(1, {-300, 90}), hide()));
  // Set to full size at once, without popUp, because the stick vanishes at the same moment and the
  // bud takes its place.
  budInTray->runAction(sequence(delay(3), call([this] { budInTray->setScale(1); })));
  barIn(3);
  // Zeroed while the bar is still waiting out its delay, so the last step's full bar is not seen
  // coming in.
  progressBar->setPercentage(0);
}

// Expects stepCount to be 1 when the step starts, so finalCount is the number of spots plus one: 4
// for three spots of green dust, 6 for five drops. From full opacity 255 a spot takes 50 contacts,
// and the increments are chosen to match: 3 x 50 x 2/3 = 100 and 5 x 50 x 0.4 = 100. Changing the
// fade or the number of spots means changing these too.
View3::RubResult View3::rubSpots(std::span<Sprite* const> spots, const RubStep& step) {
  RubResult result;
  for (Sprite* spot : spots) {
    // Skipping hidden spots keeps a finished one from being counted twice. One move may work on
    // several spots if the probe overlaps them.
    if (!spot->isVisible() || !touchProbe->boundingBox().intersectsRect(spot->boundingBox()))
      continue;
    startLoopSound(kRubSound);
    uint8_t left = spot->opacity();
    // Without the test, an opacity under 5 would wrap round: 3 - 5 stored in a uint8_t is 254, and
    // the spot would be back.
    spot->setOpacity(left > 5 ? left - 5 : 0);
    raiseBar(step.increment);
    rubFeedback(spot->position());
    ++result.rubs;
    // A spot counts as finished at 5, not 0: going from 10 to 5 ends it.
    if (spot->opacity() > 5) continue;
    ++stepCount;
    ++result.cleaned;
    spot->setVisible(false);
    Gen.PlayCompPar(this, spot->position(), true);
    if (stepCount < step.finalCount) continue;
    // The last spot: the step is done and the tool goes home.
    this->*step.done = true;
    stopLoopSound();
    // Set outright, since contacts adding fractions such as 2/3 may not sum to exactly 100.
    progressBar->setPercentage(100);
    // Later steps count from 1 again; the ointment hint even indexes kPimples with stepCount - 1.
    stepCount = 1;
    barOut();
    // Any motion still running on the tool would compete with the flight home. The closing below
    // does not wait for that flight.
    step.tool->stopAllActions();
    step.tool->runAction(sequence(moveTo(0.5, step.home->position()), place(kOffScreen)));
    (this->*step.closing)();
    // stepCount already belongs to the next step, so no further spot may be counted in this pass.
    break;
  }
  return result;
}
