// The first and the last screen: the boy holding his aching tummy, where the sonography probe is
// brought onto it and scans; and the boy well again, where the medicine bottle is opened and a
// tablet goes into his mouth, before the celebration and the next button.
#include "engine/actions.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View5/View5.h"
#include "game/treatments/View5/view5_tables.h"

using namespace eng;
using namespace view5;

// --- screen 1: the scan ---

void View5::buildScanScreen() {
  buildBackground("PX_080520_V5_BG.png");
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_Boy_2", kPatientAt, "Pain_tummy");
  patient->setSlotAlpha("Shadddo", 0);
  sonoProbe = Gen.GetSprite(this, 1, "PX_080520_V5_SonoTool.png", kProbeStart);
  sonoProbe->setAnchorPoint(kProbeAnchor);
  sonoProbe->runAction(easeBackOut(moveTo(0.5, kProbeRest)));
}

void View5::moveProbe(Vec2 p) {
  if (!inHandProbe) return;
  sonoProbe->setPosition(p);
  touchProbe->setPosition(p);
  if (!touchProbe->boundingBox().intersectsRect(targetZone->boundingBox())) return;
  // On the tummy: the probe settles and sweeps to and fro three times, then the stomach shows.
  // The finger has nothing to let go of any more.
  inHandProbe = false;
  ActionPtr sweep = sequence(moveBy(0.5, {-kSweep, 0}), moveBy(0.5, {kSweep, 0}));
  sonoProbe->runAction(sequence(moveTo(0.5, kProbeOnTummy), repeat(sweep, 3),
                                call([this] { changePhase(-1); })));
}

// --- screen 3: the medicine ---

void View5::buildMedicineScreen() {
  buildBackground();
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_Boy_2", kPatientAt, "Idel_eb_happy");
  tray = Gen.GetSprite(this, 1, "PX_080520_V2_Tray.png", kTrayAt);
  bottle = Gen.GetSprite(this, 1, "PX_080520_V5_MedBottle.png", kBottleAt);
  cap = Gen.GetSprite(bottle, 1, "PX_080520_V5_MedBottleCap.png", Gen.GetCenter(bottle));
  Gen.GetSprite(bottle, 1, "PX_080520_V5_MedBottleShad.png", kBottleShadowAt, -1);
  holder = Gen.GetSprite(this);
}

void View5::medicineTouchBegan(Vec2 p, Vec2 world) {
  if (stepNumber == 8) {
    // The cap is a piece of the bottle: the touch is tested in the bottle's own space.
    if (!takeArmed(cap, bottle->convertToNodeSpace(world))) return;
    cap->runAction(easeBackOut(moveTo(0.5, cap->position() + kCapAway)));
    handOver(9, 0.7f);
  } else if (stepNumber == 9 && takeArmed(bottle, p)) {
    // A tablet comes out of the bottle into the finger.
    holder->stopAllActions();
    holder->setTexture("PX_080520_V5_Med.png");
    holder->setScale(1);
    takeTool(holder, &View5::inHandTablet, p);
  }
}

void View5::moveTablet(Vec2 p) {
  if (!inHandTablet) return;
  holder->setPosition(p);
  if (!holder->boundingBox().intersectsRect(targetZone->boundingBox())) return;
  inHandTablet = false;
  holder->runAction(sequence(moveTo(0.5, kZoneMouth), call([this] { swallow(); })));
}

void View5::swallow() {
  patient->setAnimation(1, "Medicin", true);
  PlayAtMusicVolume("PX_080520_Cmn_TabletEatSFX.mp3");
  // The stage stays locked from here on: only the buttons answer.
  holder->runAction(sequence(scaleTo(swallowSeconds(), 0), call([this] {
                               patient->setAnimation(1, "Idel_eb_happy", true);
                               startFinale();
                             })));
}
