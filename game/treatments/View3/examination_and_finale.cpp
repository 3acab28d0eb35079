// Sub-scenes 1 and 5 of the ear patient: the sad boy whose ear the magnifier finds, and the healed
// boy who puts on his headphones and dances before the next button comes.
#include "engine/actions.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View3/View3.h"
#include "game/treatments/View3/view3_tables.h"

using namespace eng;
using namespace view3;

void View3::buildExamination() {
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_V3Boy", kPatientAt, "Idel_eb_sad");
  patient->setSlotAlpha("Head_phon", 0);
  // The magnifier is its own tray item: taken, it jumps to the finger; let go, it glides home.
  magnifier = Gen.GetSprite(this, 1, "PX_080520_V3MGlassU.png", kOffScreen, 5);
  magnifier->setRotation(kMagnifierTurn);
  targetArea = buildTargetArea(kEarArea);
  Gen.ObjEntryEffect(magnifier, kMagnifierRest, 2, 0.5f, 1, true);
  armAfter(2);
}

void View3::magnifierReached() {
  stepDone1 = true;
  magnifier->runAction(sequence(moveTo(0.5, kMagnifierOnEar),
                                call([this] { Gen.PlayCompPar(this, kEarHint, true); }), delay(1),
                                call([this] { changePhase(0.5f); })));
}

void View3::buildFinale() {
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_V3Boy", kPatientAt, "Idel_eb_happy");
  patient->setSlotAlpha("Head_phon", 0);
  patient->setSlotAlpha("Red_path", 0);  // the ear is well again
  headphonesInTray = Gen.GetSprite(this, 0.7f, "PX_080520_V3HeadPhnP.png", kOffScreen, 5);
  headphonesInHand = Gen.GetSprite(this, 1, "PX_080520_V3HeadPhnU.png", kOffScreen, 5);
  targetArea = buildTargetArea(kHeadArea);
  Gen.ObjEntryEffect(headphonesInTray, kHeadphonesRest, 2, 0.5f, 1, true);
  armAfter(2);
}

void View3::headphonesReached() {
  stepDone1 = true;
  headphonesInHand->runAction(sequence(moveTo(0.5, kHeadphonesOnHead), call([this] {
                                         Gen.PlayCompPar(this, headphonesInHand->position(), true);
                                         // The skeleton's own headphones take over, in the
                                         // same place, and he dances to the music.
                                         patient->setSlotAlpha("Head_phon", 1);
                                         patient->setAnimation(1, "Music", true);
                                         headphonesInHand->setPosition(kOffScreen);
                                       }),
                                       delay(1), call([this] { startFinale(); })));
}
