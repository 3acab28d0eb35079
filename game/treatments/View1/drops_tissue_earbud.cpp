// Phase 3 of the eye patient: every node of the treatment, the state-by-state touch list, and
// its first four steps: dropper onto the eye, four drops, tissue wipes and earbud dust cleaning.
#include <string>

#include "engine/actions.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View1/View1.h"
#include "game/treatments/View1/view1_tables.h"

using namespace eng;
using namespace view1;

// Creates the tools for later steps now and leaves them at kOffScreen, so the steps move or show
// existing nodes; the falling drop is the exception, made per tap. buildCommonNodes must run
// first, as the background is used at once. Index 0 is the left eye and 1 the right, matching
// side(), which turns sideIndex 1 or 2 into 0 or 1.
void View1::buildTreatment() {
  background->setTexture("PX_080520_V1S3_BG3.png");
  character = Gen.GetSprite(this, 1, "PX_080520_V1S3_Character.png", {384, 512});
  lips = Gen.GetSprite(character, 1, "PX_080520_V1S3_CharacterLip1.png", Gen.GetCenter(character));
  eyeDetail = Gen.GetSprite(this, 1, "PX_080520_V1S3_CharacterEyeB.png", {368, 666});
  const char* sideLetter[2] = {"L", "R"};
  for (int s = 0; s < 2; ++s) {
    std::string pre = std::string("PX_080520_V1S3_") + sideLetter[s] + "Eye";
    eyes[s].back = Gen.GetSprite(this, 1, pre + "Back.png", {384, 512});
    eyes[s].white = Gen.GetSprite(this, 1, pre + "White.png", {384, 512});
    eyes[s].ball = Gen.GetSprite(this, 1, pre + "Ball.png", kEyeballPos[s]);
    eyes[s].red1 = Gen.GetSprite(this, 1, pre + "Red1.png", {384, 512});
    eyes[s].red2 = Gen.GetSprite(this, 1, pre + "Red2.png", {384, 512});
  }
  for (int k = 0; k < 4; ++k) {
    for (int s = 0; s < 2; ++s) {
      std::string file = std::string("PX_080520_V1S3_") + sideLetter[s] + "EyeDust" +
                         std::to_string(k + 1) + ".png";
      dust[s][k] = Gen.GetSprite(this, 1, file, kDust[s][k]);
    }
  }
  for (int s = 0; s < 2; ++s) {
    eyeDrop[s] = Gen.GetSprite(
        this, 1, std::string("PX_080520_V1S3_") + sideLetter[s] + "EyeDrop1.png", kEyeDropPos[s]);
    eyeDrop[s]->setVisible(false);
  }
  plucker[0] = Gen.GetSprite(this, 1, "PX_080520_V1S3_PluckerU.png", kTreatPluckerPos[0]);
  plucker[1] = Gen.GetSprite(this, 1, "PX_080520_V1S3_PluckerU.png", kTreatPluckerPos[1]);
  plucker[1]->setFlipX(true);
  dimmer = Gen.GetSprite(this, 1, "BlackBg.png", background->position(), 5, 0);
  dimmer->setScaleY(kBackgroundStretch);  // as tall as the background
  zoomView = Gen.GetSprite(this, 1, "PX_080520_V1S4_MGlassZoom.png", kZoomViewPos, 5, 0);
  zoomTarget[0] = Gen.GetSprite(this, 1, "PX_080520_V1S4_MGlassZoom1.png", kZoomTargetPos[0], 5, 0);
  zoomTarget[1] = Gen.GetSprite(this, 1, "PX_080520_V1S4_MGlassZoom2.png", kZoomTargetPos[1], 5, 0);
  tray = Gen.GetSprite(this, 1, "PX_080520_V1S2_Tray.png", kTrayStart, 5);
  Vec2 mid = Gen.GetCenter(tray);
  // Only the dropper starts at full size. The others start at scale 0 because swapTrayItems brings
  // an item in by growing it to 1, as it does with the tissue after the fourth drop.
  dropperTrayItem = trayItem("PX_080520_V1S3_DropperP.png", {160, 160}, 1);
  earbudTrayItem = trayItem("PX_080520_V1S3_EarbudP.png", mid, 0);
  tissueTrayItem = trayItem("PX_080520_V1S3_TissueP.png", {160, 140}, 0);
  magnifierTrayItem = trayItem("PX_080520_V1S3_MGlassP.png", mid, 0);
  syringeTrayItem = trayItem("PX_080520_V1S4_InjectionP.png", mid, 0);
  glassTrayItem = trayItem("PX_080520_V1S5_GlassP.png", mid, 0);
  iceBagTrayItem = trayItem("PX_080520_V1S5_IceBagP.png", mid, 0);
  dropperInHand = Gen.GetSprite(this, 1, "PX_080520_V1S3_DropperU.png", kOffScreen, 7);
  tissueInHand = Gen.GetSprite(this, 1, "PX_080520_V1S3_TissueU.png", kOffScreen, 7);
  earbudInHand = Gen.GetSprite(this, 1, "PX_080520_V1S3_Earbud2U.png", kOffScreen, 7);
  glass = Gen.GetSprite(this, 1, "PX_080520_V1S5_Glass1U.png", kOffScreen, 1);
  syringe = Gen.GetSprite(this, 1, "PX_080520_V1S4_InjectionT.png", kOffScreen, 7);
  syringe->setRotation(45);
  syringeShotFrame = Gen.GetSprite(syringe, 1, {76, 175}, 7);
  syringePlunger = Gen.GetSprite(syringe, 1, "PX_080520_V1S4_InjectionB.png", {76, 50}, 7);
  syringeFront = Gen.GetSprite(syringe, 1, "PX_080520_V1S4_InjectionF.png", {76, 175}, 7);
  iceBag[0] = Gen.GetSprite(this, 1, "PX_080520_V1S5_IceBagU.png", kOffScreen, 7);
  iceBag[1] = Gen.GetSprite(this, 1, "PX_080520_V1S5_IceBagU.png", kOffScreen, 7);
  iceBag[1]->setFlipX(true);
  miniPanel = Gen.GetSprite(this, 1, "PX_080520_V1S5_MiniBG.png", kPanelStart, 5);
  miniPanel->setTag(0);
  progressBack = Gen.GetSprite(this, 1, "PX_080520_Cmn_PBBack.png", kOffScreen, 6);
  progressBar = Gen.GetHorizontalProgress(progressBack, 1, "PX_080520_Cmn_PBFrnt.png",
                                          Gen.GetCenter(progressBack));

  tray->runAction(sequence(delay(1), moveBy(1, {0, 300})));
  armAfter(2);
}

void View1::dropperReached() {
  // The flag is set at contact, but arming is requested only when the 0.5 s turn ends, so the
  // stage arms about 1.5 s after contact. The rotateTo(0) after the last drop undoes the turn of
  // -110.
  dropperPlaced = true;
  dropperInHand->runAction(
      sequence(spawn(moveTo(0.5, kDropperOnEye), rotateBy(0.5, -110)), call([this] {
                 Gen.PlayCompPar(this, eyes[0].ball->position(), true);
                 armAfter(1);
               })));
}

// --- drops: dropCount counts them, 1 to 4 ---

void View1::giveDrop() {
  // Holds back further taps until dropFollowUp has the stage armed again; otherwise quick taps
  // could raise dropCount past 4 before dropsDone is set.
  isBusy = true;
  Gen.ClearInstruction(this);
  PlayAtMusicVolume("PX_080520_V1DropperSound.mp3");
  int dropNo = ++dropCount;
  Sprite* drop = Gen.GetSprite(this, 0.5f, "PX_080520_V1S3_WaterDrop.png",
                               dropperInHand->position() + kDropOffset, 1);
  drop->runAction(sequence(spawn(moveBy(0.5, {0, -85}), scaleTo(0.5, 1.0f)),
                           call([this, drop, dropNo] { dropLanded(drop, dropNo); }), delay(0.25),
                           call([this, dropNo] { dropFollowUp(dropNo); })));
}

void View1::dropLanded(Sprite* drop, int dropNo) {
  // The spent drop stays in the scene, invisible.
  drop->runAction(fadeOut(0.25));
  // Rows are in drop order, so drop 3 reads kDrops[2]. The first drop in an eye shows that eye's
  // drop sprite and the second swaps its picture; both red layers fade to the row's redness.
  const DropRow& row = kDrops[dropNo - 1];
  if (row.firstOfEye)
    eyeDrop[row.eye]->setVisible(true);
  else
    eyeDrop[row.eye]->setTexture(kEyeDropSecond[row.eye]);
  eyes[row.eye].red1->runAction(fadeTo(0.5, row.redness));
  eyes[row.eye].red2->runAction(fadeTo(0.5, row.redness));
}

void View1::dropFollowUp(int dropNo) {
  // Drops 1 and 3 only re-arm, as the same eye still needs its second. Drop 2 sends the dropper to
  // the right eye during the 1 s before arming. Drop 4 ends the step and sets sideIndex back to 1,
  // so that wiping starts on the left.
  if (dropNo == 4) {
    sideIndex = 1;
    dropsDone = true;
    Gen.PlayCompPar(this, eyes[1].ball->position(), true);
    dropperInHand->runAction(sequence(spawn(moveTo(0.5, tray->position()), rotateTo(0.5, 0)),
                                      place(kOffScreen), call([this] {
                                        dropperTrayItem->setVisible(true);
                                        // Counted from here, the swap ends at 1.5 s, the bar
                                        // starts to enter at 2 s and takes 0.5 s, and arming at
                                        // 2.5 s meets its end.
                                        armAfter(2.5f);
                                        progressEnter(2);
                                        swapTrayItems(dropperTrayItem, tissueTrayItem);
                                      })));
  } else if (dropNo == 2) {
    Gen.PlayCompPar(this, eyes[0].ball->position(), true);
    dropperInHand->runAction(moveTo(1, kDropperOnRightEye));
    armAfter(1);
    sideIndex = 2;
  } else {
    armAfter(0);
  }
}

// --- tissue: 250 strokes over the drop wipe it (opacity 255 to 5, bar 0 to 100) ---

void View1::tissueRubbed() {
  Sprite* drop = eyeDrop[side()];
  // The drop's own opacity counts the strokes, so a move that misses the drop must leave it, the
  // bar and the sound untouched.
  if (!touchProbe->boundingBox().intersectsRect(drop->boundingBox())) return;
  startLoopSound("PX_080520_V1TissueRubbing.mp3");
  drop->setOpacity(static_cast<uint8_t>(drop->opacity() - 1));
  rubFeedback(touchProbe->position());
  raiseBar(0.4f);
  if (drop->opacity() > 5) return;
  wipeDone = true;
  drop->setOpacity(0);
  stopLoopSound();
  Gen.PlayCompPar(this, drop->position(), true);
  // Sets the end value outright, since 250 float steps of 0.4 need not add up to exactly 100.
  progressBar->setPercentage(100);
  progressExit();
  tissueInHand->runAction(
      sequence(moveTo(0.5, tray->position()), place(kOffScreen), call([this] { tissueEnding(); })));
}

void View1::tissueEnding() {
  progressBar->setPercentage(0);
  if (sideIndex == 1) {
    progressEnter(0);
    // Taking the flag back makes the same step row run again for the right eye, and clearing the
    // hold makes it start with a new pick-up. After the right eye wipeDone stays true, which lets
    // the table go on to the earbud.
    wipeDone = false;
    holdingTissue = false;
    sideIndex = 2;
    armAfter(0.5f);
  } else {
    sideIndex = 1;
    armAfter(2);
    progressEnter(1.5f);
    swapTrayItems(tissueTrayItem, earbudTrayItem);
  }
}

// --- earbud: 50 strokes clean a spot and add 25 to the bar; four spots a side ---

void View1::earbudRubbed() {
  Rect probe = touchProbe->boundingBox();
  // One move can clean several spots: each visible spot the probe overlaps loses 5 opacity and
  // adds its own 0.5 to the bar.
  for (Sprite* spot : dust[side()]) {
    if (dustDone || !spot->isVisible() || !probe.intersectsRect(spot->boundingBox())) continue;
    startLoopSound("PX_080520_V1EarbudSnd.mp3");
    spot->setOpacity(static_cast<uint8_t>(spot->opacity() - 5));
    rubFeedback(touchProbe->position());
    raiseBar(0.5f);
    // Ends the spot before its unsigned opacity could wrap: 10 goes to 5, which is under 6, and
    // the spot is hidden. This loop skips hidden spots, and the step row's hint points at the
    // first one still visible.
    if (spot->opacity() >= 6) continue;
    spot->setVisible(false);
    if (++dustRemoved < 4) continue;
    progressBar->setPercentage(100);
    progressExit();
    dustDone = true;
    stopLoopSound();
    Gen.PlayCompPar(this, currentEyeball()->position(), true);
    dustRemoved = 0;
    earbudInHand->runAction(sequence(moveTo(0.5, tray->position()), place(kOffScreen),
                                     call([this] { earbudEnding(); })));
  }
}

void View1::earbudEnding() {
  earbudTrayItem->setVisible(true);
  progressBar->setPercentage(0);
  if (sideIndex == 1) {
    progressEnter(0);
    dustDone = false;
    holdingEarbud = false;
    sideIndex = 2;
    armAfter(0.5f);
  } else {
    // The bar stays away because the next step is a single tap on the tray, with no strokes to
    // count. dustDone stays true so the table moves on, and the swap finishes at 1.5 s, before
    // arming at 2 s.
    sideIndex = 1;
    armAfter(2);
    swapTrayItems(earbudTrayItem, magnifierTrayItem);
  }
}
