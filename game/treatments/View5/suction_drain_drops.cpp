// The cleaning of the stomach, steps 2 to 7 of screen 2: the suction tool is brought to the
// first yellow spot and tapped seven times, going from spot to spot; the drain empties the dirty
// water; the eight bubbles are popped; the dropper is brought above the first ulcer and tapped
// once per ulcer. Then the medicine screen follows.
//
// Each kind of touch counts only in its own step: the germs and the bubbles share stepCount, so
// a bubble popped while the germs are armed (or a germ shot later) would end the wrong step and
// leave the screen unable to finish.
#include "engine/actions.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View5/View5.h"
#include "game/treatments/View5/view5_tables.h"

using namespace eng;
using namespace view5;

void View5::stomachTouchBegan(Vec2 p) {
  switch (stepNumber) {
    case 1:
      for (int k = 1; k <= 7; ++k) {
        if (takeArmed(germs[size_t(k - 1)], p, 255)) {
          shootGerm(k, p);
          return;
        }
      }
      break;
    case 2:
      if (takeArmed(suctionTool, p)) takeTool(suctionTool, &View5::inHandSuction, p);
      break;
    case 3:
      if (takeArmed(suctionTool, p, 252)) suctionTap();
      break;
    case 4:
      if (takeArmed(drainTool, p)) takeTool(drainTool, &View5::inHandDrain, p);
      break;
    case 5:
      for (int k = 1; k <= 8; ++k) {
        if (takeArmed(bubbles[size_t(k - 1)], p, 255)) {
          popBubble(k);
          return;
        }
      }
      break;
    case 6:
      if (takeArmed(dropper, p)) takeTool(dropper, &View5::inHandDropper, p);
      break;
    case 7:
      if (takeArmed(dropper, p, 252)) dropperTap();
      break;
    default:
      break;
  }
}

void View5::stomachTouchMoved(Vec2 p) {
  if (inHandSuction) {
    suctionTool->setPosition(p);
    touchProbe->setPosition(p + kSuctionProbe);
    if (!touchProbe->boundingBox().intersectsRect(targetZone->boundingBox())) return;
    inHandSuction = false;
    suctionTool->runAction(moveTo(0.5, kSuctionAtFirstSpot));
    handOver(3, 0.7f);
  } else if (inHandDrain) {
    drainTool->setPosition(p);
    touchProbe->setPosition(p + kDrainProbe);
    if (!touchProbe->boundingBox().intersectsRect(targetZone->boundingBox())) return;
    inHandDrain = false;
    drainTool->runAction(sequence(moveTo(0.5, kDrainInStomach), call([this] { drain(); })));
  } else if (inHandDropper) {
    dropper->setPosition(p);
    if (!dropper->boundingBox().intersectsRect(ulcers[0]->boundingBox())) return;
    inHandDropper = false;
    dropper->runAction(moveTo(0.5, kDropperOverFirstUlcer));
    handOver(7, 0.7f);
  }
}

void View5::suctionTap() {
  suctionTool->setOpacity(251);  // ignored until it has reached the next spot and is armed again
  int n = ++stepCount;
  const SuctionRow& row = kSuction[n - 1];
  PlayAtMusicVolume("PX_080520_Comn_WaterSuckSFX.mp3");
  Vec2 reward = row.spot;
  yellowSpots[size_t(n - 1)]->runAction(
      sequence(fadeOut(0.5), call([this, reward] { Gen.PlayCompPar(this, reward, true); })));
  suctionTool->runAction(sequence(delay(0.5), moveTo(0.5, row.next)));
  if (n < 7) {
    handOver(3, 1);
    return;
  }
  stepCount = 0;
  drainTool->runAction(sequence(delay(1), easeBackOut(moveTo(0.5, kDrainRest))));
  handOver(4, 1.5f);
}

void View5::drain() {
  // The stage stays locked while the water runs out.
  PlayAtMusicVolume("PX_080520_Cmn_WaterOutSFX.mp3");
  dirtyWater->runAction(fadeOut(kDrainSeconds));
  drainTool->runAction(sequence(delay(kDrainSeconds),
                                call([this] { Gen.PlayCompPar(this, kZoneStomach, true); }),
                                moveTo(0.5, {kDrainAwayX, kDrainInStomach.y}),
                                call([this] { handOver(5, 0.2f); })));
}

void View5::popBubble(int k) {
  Sprite* bubble = bubbles[size_t(k - 1)];
  bubble->setOpacity(254);
  PlayAtMusicVolume("PX_080520_Cmn_BubBlast.mp3");
  // Its pulse stops, or the popped bubble would spring back up while it fades.
  bubble->stopAllActions();
  bubble->runAction(sequence(easeBackIn(scaleTo(0.3, 0)), fadeOut(0.1), call([this, bubble] {
                               Gen.PlayCompPar(this, bubble->position(), true);
                               if (stepCount++ < 7) {
                                 handOver(5, 0.2f);
                                 return;
                               }
                               stepCount = 0;
                               dropper->runAction(
                                   sequence(delay(1), easeBackOut(moveTo(0.5, kDropperRest))));
                               handOver(6, 1.5f);
                             })));
}

void View5::dropperTap() {
  dropper->setOpacity(251);
  int k = stepCount;
  if (k > 5) return;
  ++stepCount;
  // The bulb is squeezed and a drop falls onto the ulcer below.
  dropper->setTexture("PX_080520_V2_Use7U1.png");
  dropper->runAction(
      sequence(delay(0.2), call([this] { dropper->setTexture("PX_080520_V2_Use7U.png"); })));
  drop->setVisible(true);
  drop->runAction(sequence(moveBy(0.5, {0, -10}), hide(), call([this] {
                             PlayAtMusicVolume("PX_080520_V2_DropSfx.mp3");
                             drop->setPosition(kDropAt);
                           })));
  Sprite* ulcer = ulcers[size_t(k)];
  if (k < 5) {
    ulcer->runAction(sequence(delay(0.5), fadeOut(0.5)));
    dropper->runAction(sequence(delay(1), moveTo(0.5, kDropperNext[k])));
    handOver(7, 1.5f);
    return;
  }
  // The last ulcer: a reward once it has healed, then the dropper goes and the medicine screen
  // follows.
  ulcer->runAction(sequence(delay(0.5), fadeOut(0.5),
                            call([this] { Gen.PlayCompPar(this, kZoneStomach, true); })));
  dropper->runAction(sequence(delay(1), moveTo(0.5, kDropperAway),
                              call([this] { changePhase(-1); })));
}
