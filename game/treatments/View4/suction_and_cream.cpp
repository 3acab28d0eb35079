// After the tonsils: the suction takes up the two spots of blood (a tap each), cream goes on the
// four pimples, and the entry tool brought to the mouth again starts the germ game.
#include "engine/actions.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View4/View4.h"
#include "game/treatments/View4/view4_tables.h"

using namespace eng;
using namespace view4;

// Step 9: the suction stays in the mouth, over the first spot.
void View4::suctionReached() {
  suctionInHand->runAction(moveTo(0.5, kSuctionOnBlood[0]));
  nextStep(10, 0.7f);
}

// Step 10, one tap per spot (the shell has taken the armed tool already).
void View4::tapSuction() {
  int spot = actionCount++;
  PlayAtMusicVolume("PX_080520_Comn_WaterSuckSFX.mp3");
  blood[spot]->runAction(fadeOut(0.5));
  Vec2 reward = convertToNodeSpace(mouth->convertToWorldSpace(blood[spot]->position()));
  if (spot == 0) {
    suctionInHand->runAction(sequence(delay(0.5),
                                      call([this, reward] { Gen.PlayCompPar(this, reward, true); }),
                                      moveTo(0.5, kSuctionOnBlood[1])));
    // The pulse hint follows the tool to the second spot.
    nextStep(10, 1.1f);
    return;
  }
  suctionInHand->runAction(sequence(delay(0.5),
                                    call([this, reward] { Gen.PlayCompPar(this, reward, true); }),
                                    handOver(suctionTrayItem, creamTubeTrayItem, 11)));
}

// Step 11, on every move of the tube: each drop under the nozzle still to be used is creamed
// once; the fourth ends the step.
void View4::creamMoved() {
  for (int i = 0; i < 4; ++i) {
    Sprite* drop = creamDrop[i];
    if (drop->opacity() != 255 || !touchProbe->boundingBox().intersectsRect(drop->boundingBox()))
      continue;
    drop->setOpacity(254);
    drop->setVisible(true);
    cream->setVisible(true);
    Gen.PlayCompPar(this, drop->position(), true);
    PlayAtMusicVolume("PX_080520_Comn_TubeSFX.mp3");
    cream->runAction(sequence(delay(0.2), hide()));
    ++actionCount;
    drop->runAction(fadeOut(1));
    pimple[i]->runAction(fadeOut(1));
  }
  if (actionCount < 4 || !holdingCreamTube) return;
  holdingCreamTube = false;
  creamTubeInHand->runAction(sequence(delay(0.5), handOver(creamTubeTrayItem, entryTrayItem, 12)));
}

ActionPtr View4::handOver(Sprite* item, Sprite* next, int step) {
  return sequence(moveTo(0.5, item->position()), place(kOffScreen), call([this, item, next, step] {
                    actionCount = 0;
                    item->setVisible(true);
                    goAway(item);
                    popIn(next);
                    nextStep(step, 0.7f);
                  }));
}

// Step 12: the entry tool on the mouth again opens the germ game.
void View4::entryToolAgainReached() {
  entryToolInHand->runAction(
      sequence(moveTo(0.5, kEntryToolToGame), call([this] { changePhase(-1); })));
}
