// The end of the treatment: each plucker is tapped away, an ice bag goes on each eye, then the
// celebration and the next button that opens the second patient.
#include <string>

#include "engine/actions.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View1/View1.h"
#include "game/treatments/View1/view1_tables.h"

using namespace eng;
using namespace view1;

// Takes the pluckers off, left then right, then has an ice bag put on each eye in the same order,
// and ends in the celebration. sideIndex goes 1, 2 and back to 1 for each of the two rounds. After
// the left eye the step's own flag is cleared again so that the step can repeat for the right eye;
// after the right eye it stays set.
void View1::tapPlucker() {
  pluckerRemoved = true;
  isBusy = true;
  Gen.ClearInstruction(this);
  Gen.PlayCompPar(this, currentEyeball()->position(), true);
  PlayAtMusicVolume("PX_080520_V3PluckerSnd.mp3");
  bool left = sideIndex == 1;
  plucker[side()]->runAction(
      sequence(delay(0.75), moveBy(0.5, {left ? -500.0f : 500.0f, 0}), call([this, left] {
                 if (left) {
                   pluckerRemoved = false;
                   sideIndex = 2;
                   armAfter(1);
                   return;
                 }
                 sideIndex = 1;
                 armAfter(1);
                 iceBagTrayItem->runAction(spawn(call([] { PlayAtMusicVolume("ZoomIn2.mp3"); }),
                                                 easeBackOut(scaleTo(0.5, 1.0f))));
               })));
}

void View1::iceBagReached() {
  // Fetched once and captured, so the callback still works on this bag whatever sideIndex becomes.
  Sprite* bag = currentIceBag();
  iceBagPlaced = true;
  bool left = sideIndex == 1;
  bag->runAction(sequence(moveTo(0.5, kIceBagOnEye[side()]), call([this, bag, left] {
                            Gen.PlayCompPar(this, bag->position(), true);
                            if (left) {
                              // The one tray item serves both bags. It is shown at scale 0, so
                              // nothing is seen until it grows back, mirrored, from 1 s to 1.5 s,
                              // just when the arming falls due.
                              iceBagTrayItem->setVisible(true);
                              iceBagTrayItem->setScale(0);
                              iceBagTrayItem->setFlipX(true);
                              iceBagPlaced = false;
                              holdingIceBag = false;
                              sideIndex = 2;
                              armAfter(1.5f);
                              iceBagTrayItem->runAction(
                                  sequence(delay(1), call([] { PlayAtMusicVolume("ZoomIn2.mp3"); }),
                                           easeBackOut(scaleTo(0.5, 1.0f))));
                              return;
                            }
                            tray->runAction(sequence(delay(1), moveBy(1, {0, -300})));
                            sideIndex = 1;
                            // The tray is down after two of these four seconds, so it is gone
                            // before the bags leave.
                            runAction(sequence(delay(4), call([this] { finale(); })));
                          })));
}

void View1::finale() {
  Gen.ObjExitEffect(iceBag[0], 4, 0.75f, 0, true);
  Gen.ObjExitEffect(iceBag[1], 4, 0.75f, 0, false);
  startFinale();
}
