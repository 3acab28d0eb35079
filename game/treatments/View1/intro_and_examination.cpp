// Phases 1 and 2 of the eye patient: the sad boy for two seconds, then the examination with the
// lamp, a plucker on each eye and the magnifier over the left eye.
#include "engine/actions.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View1/View1.h"
#include "game/treatments/View1/view1_tables.h"

using namespace eng;
using namespace view1;

// Plays the sad boy, then builds the examination and moves it on one tool at a time. The lamp tap
// brings in the left plucker, its tap brings in the right one, and that one's tap raises the tray
// with the magnifier; once the magnifier reaches the eye, the phase changes. Each handler slides
// the next tool in and calls armAfter() with the time that slide takes. sideIndex tells the two
// plucker taps apart.
void View1::buildIntro() {
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_V1Boy", {385, 0}, "Sad");
  patient->runAction(sequence(delay(2), call([this] { changePhase(0.5f); })));
}

void View1::buildExamination() {
  background->setTexture("PX_080520_V1S2_BG2.png");
  character = Gen.GetSprite(this, 1, "PX_080520_V1S2_Character.png", {384, 512});
  lips = Gen.GetSprite(character, 1, "PX_080520_V1S2_CharacterLip1.png", Gen.GetCenter(character));
  eyeDetail = Gen.GetSprite(this, 1, "PX_080520_V1S2_CharacterEyeB.png", {375, 405});
  for (int s = 0; s < 2; ++s) {
    const EyeLook& look = kExamEyeFirst[s];
    eyes[s].back = Gen.GetSprite(this, 1, look.back.file, look.back.pos);
    eyes[s].white = Gen.GetSprite(this, 1, look.white.file, look.white.pos);
    eyes[s].ball = Gen.GetSprite(this, 1, look.ball.file, look.ball.pos);
    eyes[s].red1 = Gen.GetSprite(this, 1, look.red1.file, look.red1.pos);
    eyes[s].red2 = Gen.GetSprite(this, 1, look.red2.file, look.red2.pos);
  }
  lampArm = Gen.GetSprite(this, 1, "PX_080520_V1S2_LampSpring.png", kLampArmStart);
  lamp = Gen.GetSprite(lampArm, 1, "PX_080520_V1S2_Lamp.png", kLampInArm, -1);
  lampSwitch = Gen.GetSprite(lampArm, 1, "PX_080520_V1S2_LampBtn2.png", kLampInArm);
  lampLight = Gen.GetSprite(lampArm, 1, "PX_080520_V1S2_LampEff.png", kLampLightInArm, -2);
  lampLight->setVisible(false);
  plucker[0] = Gen.GetSprite(this, 1, "PX_080520_V1S2_PluckerU.png", kExamPluckerStart[0]);
  plucker[1] = Gen.GetSprite(this, 1, "PX_080520_V1S2_PluckerU.png", kExamPluckerStart[1]);
  plucker[1]->setFlipX(true);
  tray = Gen.GetSprite(this, 1, "PX_080520_V1S2_Tray.png", kTrayStart);
  magnifierTrayItem = Gen.GetSprite(tray, 1, "PX_080520_V1S2_MGlassP.png", Gen.GetCenter(tray));
  magnifierInHand = Gen.GetSprite(this, 1, "PX_080520_V1S2_MGlassU.png", kOffScreen);
  magnifierInHand->setRotation(-45);
  // Has to come after the face, eyes, pluckers and the magnifier in hand are built: the lens hangs
  // on that magnifier and keeps pointers to the other sprites to copy them.
  buildMagnifierLens();

  // Lamp, switch and light are children of the arm, so this one move from y 1550 to 1050 brings
  // them all. It ends after two seconds, when the arming below falls due.
  lampArm->runAction(sequence(delay(1), moveBy(1, {0, -500})));
  armAfter(2);
}

void View1::secondLook(int s) {
  const EyeLook& look = kExamEyeSecond[s];
  // Must list the parts in the same order as nodes, since the loop pairs them by index. The lens
  // copies pick up the new pictures by themselves on their next update.
  const Look* parts[] = {&look.back, &look.white, &look.ball, &look.red1, &look.red2};
  Sprite* nodes[] = {eyes[s].back, eyes[s].white, eyes[s].ball, eyes[s].red1, eyes[s].red2};
  for (int i = 0; i < 5; ++i) {
    nodes[i]->setTexture(parts[i]->file);
    nodes[i]->setPosition(parts[i]->pos);
  }
}

void View1::tapLamp() {
  lampOn = true;
  isBusy = true;
  Gen.ClearInstruction(this);
  PlaySwitchGated("Tap Button.mp3");
  lampSwitch->runAction(sequence(scaleTo(0.1, 0.85f), scaleTo(0.1, 1.0f)));
  lampLight->setVisible(true);
  Gen.PlayCompPar(this, kLampHint, true);
  plucker[0]->runAction(sequence(delay(1), moveBy(1, {500, 0})));
  armAfter(2);
}

void View1::tapExamPlucker() {
  Gen.ClearInstruction(this);
  isBusy = true;
  if (sideIndex == 1) {
    Gen.PlayCompPar(this, kPluckerReward[0], true);
    // Set before the arming, so the next plucker tap takes the other branch; plucker[1] meanwhile
    // slides from x 1250 to 750.
    sideIndex = 2;
    PlayAtMusicVolume("PX_080520_V3PluckerSnd.mp3");
    secondLook(0);
    plucker[1]->runAction(sequence(delay(1), moveBy(1, {-500, 0})));
    armAfter(2);
  } else {
    Gen.PlayCompPar(this, kPluckerReward[1], true);
    PlayAtMusicVolume("PX_080520_V3PluckerSnd.mp3");
    secondLook(1);
    sideIndex = 1;
    pluckingDone = true;
    armAfter(2);
    tray->runAction(sequence(delay(1), moveBy(1, {0, 300})));
  }
}

void View1::magnifierReached() {
  eyeExamined = true;
  // At a turn of -45 the lens, 91 points above the picture's centre, comes to about (264, 298)
  // from this rest point, over the left eyeball at (265, 307). Changing the turn or the rest point
  // alone would move the lens off the eye.
  magnifierInHand->runAction(sequence(moveTo(0.5, kMagnifierRest), call([this] {
                                        Gen.PlayCompPar(this, eyes[0].ball->position(), true);
                                      }),
                                      delay(1), call([this] { changePhase(0.5f); })));
}
