// The zoom view and the two shots: a tap on the magnifier dims the room and opens the magnified
// eye; the syringe goes onto the first target and is tapped once per target.
#include <string>

#include "engine/actions.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View1/View1.h"
#include "game/treatments/View1/view1_tables.h"

using namespace eng;
using namespace view1;

void View1::tapMagnifier() {
  zoomShown = true;
  PlaySwitchGated("Tap Button.mp3");
  isBusy = true;
  Gen.ClearInstruction(this);
  magnifierTrayItem->runAction(
      spawn(call([] { PlayAtMusicVolume("ZoomOut1.mp3"); }), easeBackIn(scaleTo(0.5, 0.0f))));
  dimmer->runAction(fadeIn(1));
  for (Sprite* n : {zoomView, zoomTarget[0], zoomTarget[1]})
    n->runAction(sequence(delay(0.5), fadeIn(0.5)));
  syringeTrayItem->runAction(sequence(delay(1), call([] { PlayAtMusicVolume("ZoomIn2.mp3"); }),
                                      easeBackOut(scaleTo(0.5, 1.0f))));
  armAfter(2);
}

void View1::syringeReached() {
  syringePlaced = true;
  syringe->runAction(sequence(moveTo(0.5, kSyringeOnTarget[0]), call([this] {
                                Gen.PlayCompPar(this, zoomTarget[0]->position(), true);
                                armAfter(1);
                              })));
}

void View1::giveShot() {
  isBusy = true;
  Gen.ClearInstruction(this);
  PlaySwitchGated("Tap Button.mp3");
  int shot = sideIndex;
  // The plunger pushes towards the needle (up in the syringe's own space), so its stopper
  // lines up with the barrel each shot picture empties.
  syringePlunger->setPosition(syringePlunger->position() + Vec2{0, 35});
  syringeShotFrame->setTexture("PX_080520_V1S4_InjectionAn" + std::to_string(shot) + ".png");
  PlayAtMusicVolume("PX_080520_V1InjectionSnd.mp3");
  zoomTarget[shot - 1]->runAction(sequence(
      scaleTo(0.25, 0.0f), call([this, shot] {
        if (shot == 1) {
          syringe->runAction(sequence(delay(0.25), moveTo(0.5, kSyringeOnTarget[1])));
          sideIndex = 2;
          armAfter(1);
          return;
        }
        sideIndex = 1;
        injectionsDone = true;
        Gen.PlayCompPar(this, kShotReward, true);
        Gen.ObjExitEffect(syringe, 2, 0.5f, 1, true);
        dimmer->runAction(sequence(delay(1.5), fadeOut(1)));
        zoomView->runAction(sequence(delay(2), fadeOut(0.5)));
        glassTrayItem->runAction(sequence(delay(3), call([] { PlayAtMusicVolume("ZoomIn2.mp3"); }),
                                          easeBackOut(scaleTo(0.5, 1.0f))));
        armAfter(4);
      })));
}
