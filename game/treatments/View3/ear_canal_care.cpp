// Sub-scene 3 of the ear patient: the view into the ear canal and its eight steps in order: the
// box opened, green gunk cleaned with a cotton bud, the shower pipe put in and tapped to rinse
// (five drops of water appear), the box opened again, the drops dried with a second cotton bud,
// ear drops from the bottle, and the magnifier, which finds a germ and starts the germ game.
#include <string>

#include "engine/actions.h"
#include "engine/random.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View3/View3.h"
#include "game/treatments/View3/view3_tables.h"

using namespace eng;
using namespace view3;

void View3::buildCanal() {
  background->setTexture("PX_080520_V3S2DarkBG.png");
  canalView = Gen.GetSprite(this, 1, "PX_080520_V3S3Popup.png", kCanalViewAt);
  germInView = Gen.GetSprite(this, 0.6f, "PX_080520_V3Germ2.png", kGermInViewAt);
  germInView->setRotation(90);
  germInView->setOpacity(0);
  for (int i = 0; i < 3; ++i)
    greenDust[i] = Gen.GetSprite(
        this, 1, "PX_080520_V3S3GreenDust" + std::to_string(i + 1) + ".png", kGreenDust[i]);
  for (int i = 0; i < 5; ++i) {
    waterDrop[i] = Gen.GetSprite(this, 1, "PX_080520_V3S3WaterDrop.png", kWaterDrops[i]);
    waterDrop[i]->setOpacity(0);
  }
  buildTray();
  budInTray = trayItem("PX_080520_V3S2BudStik.png", kTrayHigh);
  buildBudBox();
  pipeInTray = trayItem("PX_080520_V3S3WaterPipe.png", kTrayLow);
  bottleInTray = trayItem("PX_080520_V3S3DropBottleP.png", kTrayHigh);
  glassInTray = trayItem("PX_080520_V3S3MGlassP.png", kTrayHigh);
  budInHand = inHand("PX_080520_V3S2CottonBud.png");
  budInHand->setAnchorPoint({0.5f, 0.3f});
  pipeInHand = inHand("PX_080520_V3S3WaterPipeU.png");
  pipeInHand->setAnchorPoint({0.1f, 0.95f});
  bottleInHand = inHand("PX_080520_V3S3DropBottle1U.png");
  glassInHand = inHand("PX_080520_V3MGlassU.png");
  buildProgress();
  targetArea = buildTargetArea(kCanalArea);

  // The drops tremble a little, each at its own pace, from the start (unseen until the shower).
  for (Sprite* drop : waterDrop) {
    float d = static_cast<float>(randomInt(-7, -3));
    double t = randomReal(0.5, 1.0);
    drop->runAction(repeatForever(sequence(moveBy(t, {0, d}), moveBy(0, {0, -d}))));
  }
  tray->runAction(sequence(delay(1), moveBy(1, {0, 300})));
  popUp(budBox, 2);
  armAfter(2.5f);
}

// --- 2: the green gunk ---

void View3::greenDustRubbed() {
  rubSpots(greenDust,
           {2.0f / 3, 4, &View3::stepDone2, budInHand, budInTray, &View3::greenDustClosing});
}

void View3::greenDustClosing() {
  nextTool(budInTray, 2, pipeInTray, budBox);
}

// --- 3 and 4: the shower pipe, then a tap on it rinses the canal ---

void View3::pipeReached() {
  stepDone3 = true;
  pipeInHand->runAction(sequence(moveTo(0.5, kShowerPipeAt), call([this] {
                                   Gen.PlayCompPar(this, kCanalHint, true);
                                   armAfter(1);
                                 })));
}

void View3::shower() {
  stepDone4 = true;
  isBusy = true;
  Gen.ClearInstruction(this);
  PlaySwitchGated("Tap Button.mp3");
  for (Sprite* drop : waterDrop) drop->runAction(fadeIn(3));
  // The spray follows the pipe's head.
  Gen.PlayParAny(pipeInHand, "PX_080520_V3Shower.plist", kShowerNozzle, true, -1, 2.5f, 0);
  pipeInHand->runAction(sequence(delay(3.5), moveTo(0.5, pipeInTray->position()), place(kOffScreen),
                                 call([this] {
                                   Gen.PlayCompPar(this, kCanalHint, true);
                                   nextTool(pipeInTray, 2, budBox);
                                   // The box is ready to be opened again.
                                   Vec2 mid = Gen.GetCenter(budBox);
                                   budBoxCap->setPosition(mid);
                                   budBoxStick->setPosition(mid);
                                   budBoxStick->setLocalZOrder(-1);
                                   budBoxStick->setVisible(true);
                                 })));
}

// --- 6: drying the drops ---

void View3::waterDropRubbed() {
  rubSpots(waterDrop, {0.4f, 6, &View3::stepDone6, budInHand, budInTray, &View3::dropsClosing});
}

void View3::dropsClosing() {
  nextTool(budInTray, 2, bottleInTray, budBox);
}

// --- 7: ear drops from the bottle ---

void View3::bottleReached() {
  stepDone7 = true;
  auto drop = [this] {
    Sprite* d = Gen.GetSprite(this, 1, "PX_080520_V3S2DropperDrop.png", kCanalDropStart, 5);
    d->setRotation(-60);
    PlayAtMusicVolume("PX_080520_V1DropperSound.mp3");
    d->runAction(sequence(spawn(moveTo(0.75, kCanalDropEnd), rotateTo(0.75, 0)), fadeOut(0.15)));
    bottleInHand->runAction(
        animate({"PX_080520_V3S3DropBottle2U.png", "PX_080520_V3S3DropBottle1U.png"}, 0.25));
  };
  bottleInHand->runAction(sequence(spawn(moveTo(0.5, kBottleOnCanal), rotateTo(0.5, kBottleTurn)),
                                   call(drop), delay(1.5),
                                   spawn(moveTo(0.5, bottleInTray->position()), rotateTo(0.5, 0)),
                                   place(kOffScreen), call([this] {
                                     Gen.PlayCompPar(this, kCanalHint, true);
                                     nextTool(bottleInTray, 2, glassInTray);
                                   })));
}

// --- 8: the magnifier finds the germ; on to the germ game ---

void View3::glassReached() {
  stepDone8 = true;
  germInView->runAction(fadeIn(0.5));
  glassInHand->runAction(sequence(moveTo(0.5, kGlassOnCanal), call([this] {
                                    Gen.PlayCompPar(this, germInView->position(), true);
                                  }),
                                  delay(1), call([this] { changePhase(0.5f); })));
}
