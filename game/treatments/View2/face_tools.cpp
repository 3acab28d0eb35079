// Steps 5 to 12 of the skin patient's face: the laser on the pimples, the dropper on the green
// pimples, the blackhead kit (cap, tweezers, bin), the trimmer on the two hairs and the scanner
// that finds the spot under the skin and opens the box game.
#include <algorithm>

#include "engine/actions.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View2/View2.h"
#include "game/treatments/View2/view2_tables.h"

using namespace eng;
using namespace view2;

// --- step 5: the laser zaps the four pimples ---

void View2::takeLaser(Vec2 p) {
  inHandTool5 = true;
  tool5->setVisible(false);
  laser->setPosition(p);
}

void View2::moveLaser(Vec2 p) {
  laser->setPosition(p);
  touchProbe->setPosition(p + kLaserProbe);
  Rect probe = touchProbe->boundingBox();
  for (Sprite* spot : pimple) {
    if (!spot->isVisible() || !probe.intersectsRect(spot->boundingBox())) continue;
    laserBeam->setVisible(true);
    spot->setVisible(false);
    PlayAtMusicVolume("PX_080520_V2_LaserSfx.mp3");
    Gen.PlayCompPar(this, spot->position(), true);
    // The zap counts at once, and the last one lets go of the laser at once: a finger lifted
    // while the beam still shows must not send the laser home and re-arm a step with nothing
    // left to zap.
    bool last = ++stepCount == 4;
    if (last) inHandTool5 = false;
    spot->runAction(sequence(delay(0.2), call([this, last] {
                               laserBeam->setVisible(false);
                               if (!last) return;
                               stepCount = 0;
                               laser->runAction(sequence(moveTo(0.5, tool5->position()),
                                                         place(kOffScreen),
                                                         call([this] { tool5->setVisible(true); }),
                                                         delay(0.2), call([this] {
                                                           sendFromTray(tool5);
                                                           bringToTray(tool6);
                                                           handOver(6);
                                                         })));
                             })));
  }
}

void View2::returnLaser() {
  inHandTool5 = false;
  backToTray(laser, tool5->position());
  showTrayItemLater(tool5);
  handOver(5);
}

// --- steps 6 and 7: the dropper above the green pimples, one drop each ---

void View2::takeDropper(Vec2 p) {
  inHandTool6 = true;
  tool6->setVisible(false);
  dropper->setPosition(p);
}

void View2::moveDropper(Vec2 p) {
  dropper->setPosition(p);
  touchProbe->setPosition(p);
  if (!dropper->boundingBox().intersectsRect(greenPimple[0]->boundingBox())) return;
  inHandTool6 = false;
  dropper->runAction(sequence(moveTo(0.5, kDropperAbove[0]), call([this] { handOver(7); })));
}

void View2::returnDropper() {
  inHandTool6 = false;
  backToTray(dropper, tool6->position());
  showTrayItemLater(tool6);
  handOver(6);
}

void View2::tapDropper() {
  int k = stepCount++;
  if (k > 3) return;
  dropper->setTexture("PX_080520_V2_Use7U1.png");  // the bulb squeezed
  dropper->runAction(
      sequence(delay(0.2), call([this] { dropper->setTexture("PX_080520_V2_Use7U.png"); })));
  Sprite* dried = driedPimple[k];
  Sprite* green = greenPimple[k];
  drop->setVisible(true);
  drop->runAction(sequence(
      moveBy(0.5, {0, -10}), call([this, dried, green] {
        PlayAtMusicVolume("PX_080520_V2_DropSfx.mp3");
        drop->setVisible(false);
        drop->setPosition(kDropAt);
        dried->setVisible(true);
        dried->runAction(sequence(
            fadeOut(0.5), call([this, green] { Gen.PlayCompPar(this, green->position(), true); })));
        green->runAction(fadeOut(0.5));
      })));
  if (k < 3) {
    dropper->runAction(sequence(delay(0.6), moveTo(0.5, kDropperAbove[k + 1]),
                                call([this] { handOver(7, 0.2f); })));
    return;
  }
  dropper->runAction(
      sequence(delay(0.6), moveTo(0.5, tool6->position()), place(kOffScreen), call([this] {
                 stepCount = 0;
                 tool6->setVisible(true);
                 sendFromTray(tool6);
                 bringToTray(tool7);
                 handOver(8);
               })));
}

// --- steps 8 to 10: the blackhead kit ---

void View2::tapCap() {
  Gen.ClearInstruction(tool7);  // the cap's hint is the kit's own child
  cap->runAction(sequence(moveBy(0.5, {500, 0}), hide()));
  dustbin->runAction(moveBy(0.5, kDustbinSlide));
  handOver(9);
}

void View2::takeTweezers(Vec2 p, bool fromKit) {
  if (fromKit) tweezersPart->setVisible(false);
  inHandTweezers = true;
  tweezers->stopAllActions();
  tweezers->setPosition(p);
}

void View2::moveTweezers(Vec2 p) {
  tweezers->setPosition(p);
  touchProbe->setPosition(p + kTweezersProbe);
  Rect probe = touchProbe->boundingBox();
  for (Sprite* spot : blackhead) {
    if (probe.intersectsRect(spot->boundingBox()) && spot->isVisible() && holdingDirt == 0) {
      PlayAtMusicVolume("PX_080520_PluckerPut.mp3");
      spot->setVisible(false);
      tipDirt->setVisible(true);
      holdingDirt = 1;
    } else if (probe.intersectsRect(dustbin->boundingBox()) && holdingDirt == 1) {
      tipDirt->setVisible(false);
      PlayAtMusicVolume("PX_080520_PluckerPut.mp3");
      inHandTweezers = false;
      holdingDirt = 0;
      tweezers->runAction(sequence(moveTo(0.5, tool7->position()), place(kOffScreen),
                                   call([this] { binnedBlackhead(); })));
    }
  }
}

void View2::binnedBlackhead() {
  if (stepCount++ < 3) {
    tweezersPart->setVisible(true);
    handOver(9);
    return;
  }
  // The fourth: the kit goes and the trimmer comes. The step-9 hand-over is skipped here, so no
  // arming of the emptied kit races the trimmer's.
  Gen.PlayCompPar(this, dustbin->position(), true);
  dustbin->runAction(moveBy(0.5, {-kDustbinSlide.x, -kDustbinSlide.y}));
  stepCount = 0;
  tweezersPart->runAction(sequence(delay(0.5), show(), delay(0.2), call([this] {
                                     sendFromTray(tool7);
                                     tool8->runAction(sequence(easeBackOut(scaleTo(0.5, 1.0f)),
                                                               call([this] { barIn(); })));
                                     handOver(11);
                                   })));
}

void View2::liftTweezers() {
  inHandTweezers = false;
  if (holdingDirt == 1) {
    // Put down with a blackhead on its tips: it waits on the face to be taken again.
    handOver(10);
    return;
  }
  tweezers->runAction(sequence(moveTo(0.5, tool7->position()), place(kOffScreen),
                               call([this] { tweezersPart->setVisible(true); })));
  handOver(9);
}

// --- step 11: the trimmer on the two hairs ---

void View2::takeTrimmer(Vec2 p) {
  inHandTool8 = true;
  tool8->setVisible(false);
  trimmer->setPosition(p.x, std::min(p.y, kTrimmerHighest));
}

void View2::moveTrimmer(Vec2 p) {
  // Held no higher than 824, so its head stays on screen; the probe follows the finger still.
  trimmer->setPosition(p.x, std::min(p.y, kTrimmerHighest));
  touchProbe->setPosition(p + kTrimmerProbe);
  rubSpots(
      trimmerSpots(), kTrimmerIncrement,
      [this](Sprite*) {
        startLoopSound("PX_080520_Cmn_TrimmerSnd.mp3");
        trimmerHairs->setVisible(true);
      },
      [this] {
        trimmerHairs->setVisible(false);
        stopLoopSound();
      });
  if (stepCount < 2) return;
  trimmerHairs->setVisible(false);
  progressBar->setPercentage(100);
  barOut();
  inHandTool8 = false;
  stepCount = 0;
  nose->setVisible(false);
  placedOpener[0]->setVisible(false);
  placedOpener[1]->setVisible(false);
  trimmer->runAction(sequence(moveTo(0.5, tool8->position()), place(kOffScreen),
                              call([this] { tool8->setVisible(true); }), delay(0.2), call([this] {
                                sendFromTray(tool8);
                                bringToTray(tool9);
                                handOver(12);
                              })));
}

void View2::returnTrimmer() {
  inHandTool8 = false;
  stopLoopSound();
  trimmerHairs->setVisible(false);
  backToTray(trimmer, tool8->position());
  showTrayItemLater(tool8);
  handOver(11);
}

// --- step 12: the scanner ---

void View2::placeScanner(Vec2 p) {
  scannerTop->setPosition(p);
  scannerBack->setPosition(p);
  xrayStencil->setPosition(p + kXrayCorner);
}

void View2::takeScanner(Vec2 p) {
  inHandTool9 = true;
  tool9->setVisible(false);
  placeScanner(p);
}

void View2::moveScanner(Vec2 p) {
  placeScanner(p);
  touchProbe->setPosition(p);
  if (!touchProbe->boundingBox().intersectsRect(targetZone->boundingBox())) return;
  inHandTool9 = false;
  xrayStencil->runAction(moveTo(0.5, kXrayRest));
  scannerBack->runAction(moveTo(0.5, kScannerRest));
  scannerTop->runAction(
      sequence(moveTo(0.5, kScannerRest), call([this] {
                 Sprite* dot = Gen.GetSprite(this, 1, "PX_080520_V2_RedDot.png", kStomachMark, 9);
                 PlayAtMusicVolume("PX_080520_V2_StomatchDetectSnd.mp3");
                 dot->runAction(repeat(sequence(scaleTo(0.2, 0.9f), scaleTo(0.2, 1.0f)), 3));
                 dot->runAction(sequence(delay(1.5), call([this, dot] {
                                           dot->removeFromParent();
                                           changePhase(-1);
                                         })));
               })));
}

void View2::returnScanner() {
  inHandTool9 = false;
  xrayStencil->stopAllActions();
  xrayStencil->setPosition(kOffScreen);
  backToTray(scannerBack, tool9->position());
  scannerTop->stopAllActions();
  scannerTop->runAction(sequence(moveTo(0.5, tool9->position()), place(kOffScreen),
                                 call([this] { tool9->setVisible(true); })));
  handOver(12);
}
