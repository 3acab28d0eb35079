// Sub-scene 2 of the ear patient: the outer ear in close-up and its nine steps in order: the
// water sucked out with the pipe, two dust spots wiped with cotton, the cotton-bud box opened,
// the wax cleaned with a cotton bud, four dirt bits carried to the dish with tweezers, four
// pimples popped, cream put on each spot with four squeezes of the tube, and a drop in the ear.
#include <string>

#include "engine/actions.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View3/View3.h"
#include "game/treatments/View3/view3_tables.h"

using namespace eng;
using namespace view3;

namespace {
constexpr const char* kPluckerSound = "PX_080520_V3PluckerSnd.mp3";
constexpr const char* kTweezersEmpty = "PX_080520_V3S2Plucker1U.png";
constexpr const char* kTweezersLoaded = "PX_080520_V3S2Plucker2U.png";
// The tweezers carry their load in their opacity.
constexpr uint8_t kEmpty = 255;
constexpr uint8_t kLoaded = 254;
}  // namespace

void View3::buildOuterEar() {
  background->setTexture("PX_080520_V3S2DarkBG.png");
  earView = Gen.GetSprite(this, 1, "PX_080520_V3S2EarPop.png", kEarViewAt);
  for (int i = 0; i < 2; ++i)
    dust[i] = Gen.GetSprite(this, 1, "PX_080520_V3S2Dust" + std::to_string(i + 1) + ".png", kDust[i]);
  for (int i = 0; i < 3; ++i)
    yellowDust[i] = Gen.GetSprite(
        this, 1, "PX_080520_V3S2YlwDst" + std::to_string(i + 1) + ".png", kYellowDust[i]);
  water = Gen.GetSprite(this, 1, "PX_080520_V3S2Water.png", kWaterAt);
  for (int i = 0; i < 4; ++i)
    earBit[i] = Gen.GetSprite(this, 1, "PX_080520_V3S2PluckerDust.png", kEarBits[i]);
  for (int i = 0; i < 4; ++i)
    pimpleBack[i] = Gen.GetSprite(this, 1, "PX_080520_V3S2PimlpeB.png", kPimples[i]);
  for (int i = 0; i < 4; ++i)
    pimpleFront[i] = Gen.GetSprite(this, 1, "PX_080520_V3S2PimlpeF.png", kPimples[i]);
  for (int i = 0; i < 4; ++i)
    cream[i] = Gen.GetSprite(this, 0, "PX_080520_V3S2OintmentTube.png", kPimples[i]);
  buildTray();
  pipeInTray = trayItem("PX_080520_V3S2WaterPipeP.png", kTrayLow);
  cottonInTray = trayItem("PX_080520_V3S2CottonP.png", kTrayLow);
  budInTray = trayItem("PX_080520_V3S2BudStik.png", kTrayHigh);
  tweezersInTray = trayItem("PX_080520_V3S2TwizzerP.png", kTrayHigh);
  pimpleToolInTray = trayItem("PX_080520_V3S2PimpleP.png", kTrayHigh);
  ointmentInTray = trayItem("PX_080520_V3S2OintmentP.png", kTrayHigh);
  dropperInTray = trayItem("PX_080520_V3S2DropperP.png", kTrayHigh);
  buildBudBox();
  pipeInHand = inHand("PX_080520_V3S2WaterPipeU.png");
  pipeInHand->setAnchorPoint({0.15f, 0.93f});
  cottonInHand = inHand("PX_080520_V3S2Cotton1U.png");
  cottonDirt = Gen.GetSprite(cottonInHand, 1, "PX_080520_V3S2Cotton2U.png",
                             Gen.GetCenter(cottonInHand));
  cottonDirt->setOpacity(0);
  budInHand = inHand("PX_080520_V3S2CottonBud.png");
  budInHand->setAnchorPoint({0.5f, 0.3f});
  // Hidden over the tray spot, its box is where the tweezers are picked up.
  tweezersInHand = Gen.GetSprite(this, 1, kTweezersEmpty, kTrayHigh, 7);
  tweezersInHand->setVisible(false);
  pimpleToolInHand = inHand("PX_080520_V3S2PimpleU.png");
  ointmentInHand = inHand("PX_080520_V3S2OintmentU.png");
  ointmentSqueeze = Gen.GetSprite(ointmentInHand, 1, "PX_080520_V3S2OintmentF.png",
                                  Gen.GetCenter(ointmentInHand));
  ointmentSqueeze->setVisible(false);
  dropperInHand = inHand("PX_080520_V3S2Dropper1F.png");
  Vec2 mid = Gen.GetCenter(dropperInHand);
  Gen.GetSprite(dropperInHand, 1, "PX_080520_V3S2DropperAn1.png", mid, -1);
  Gen.GetSprite(dropperInHand, 1, "PX_080520_V3S2DropperB.png", mid, -2);
  bitTray = Gen.GetSprite(this, 1, "PX_080520_V3S2PluckerTray.png", kOffScreen);
  for (int i = 0; i < 4; ++i)
    bitInTray[i] = Gen.GetSprite(bitTray, 0, "PX_080520_V3S2PluckerDust.png", kBitsInDish[i]);
  buildProgress();
  targetArea = buildTargetArea(kDropperArea);

  tray->runAction(sequence(delay(1), moveBy(1, {0, 300})));
  popUp(pipeInTray, 2);
  armAfter(2.5f);
}

// --- 1: the water ---

void View3::waterReached() {
  stepDone1 = true;
  pipeInHand->runAction(sequence(moveTo(0.5, kPipeOnWater), call([this] {
                                   water->runAction(scaleTo(1, 0.0f));
                                   PlayAtMusicVolume("PX_080520_V3WaterAbsSnd.mp3");
                                 }),
                                 delay(1.5), moveTo(0.5, pipeInTray->position()), place(kOffScreen),
                                 call([this] {
                                   Gen.PlayCompPar(this, water->position(), true);
                                   nextTool(pipeInTray, 2, cottonInTray, nullptr, 1, 1.5f);
                                   barIn(1.5f);
                                 })));
}

// --- 2: the cotton; it gets dirtier with every rub ---

void View3::cottonRubbed() {
  RubResult r = rubSpots(dust, {1, 3, &View3::stepDone2, cottonInHand, cottonInTray,
                                &View3::cottonClosing});
  int dirt = cottonDirt->opacity() + 2 * r.rubs + 25 * r.cleaned;
  cottonDirt->setOpacity(static_cast<uint8_t>(dirt > 255 ? 255 : dirt));
}

void View3::cottonClosing() {
  nextTool(cottonInTray, 2, budBox);
}

// --- 4: the cotton bud on the wax ---

void View3::budRubbed() {
  rubSpots(yellowDust,
           {2.0f / 3, 4, &View3::stepDone4, budInHand, budInTray, &View3::budClosing});
}

void View3::budClosing() {
  nextTool(budInTray, 2.5f, tweezersInTray, budBox);
  budBoxCap->setVisible(false);
  Gen.ObjEntryEffect(bitTray, kDishHome, 1, 0.75f, 1.5f, true);
}

// --- 5: the tweezers, one bit a trip ---

const Sprite* View3::nextBit() const {
  // The nearest bit to the tips as the tweezers are picked up: the way to it crosses no other
  // bit, which the tips would take instead while the hand still shows the one further on.
  Vec2 tips = tweezersInTray->position() + kTweezersProbe;
  const Sprite* next = nullptr;
  for (const Sprite* bit : earBit)
    if (bit->isVisible() &&
        (!next || bit->position().distance(tips) < next->position().distance(tips)))
      next = bit;
  return next;
}

void View3::tweezersHint() {
  // The hand leads the finger, so that the tips (held away from it) go to the bit, then on to
  // the dish. Tweezers holding a bit are picked up where they were let go; empty ones from
  // the tray spot they are gliding back to.
  Vec2 dish = kDishHint - kTweezersProbe;
  if (tweezersInHand->opacity() == kLoaded) {
    Gen.SetMoveInstruction(this, tweezersInHand->position(), dish, 0);
  } else if (const Sprite* bit = nextBit()) {
    Gen.SetDoubleMoveInstruction(this, tweezersInTray->position(),
                                 bit->position() - kTweezersProbe, dish, 0);
  }
}

void View3::tweezersMoved() {
  Rect tips = touchProbe->boundingBox();
  if (tweezersInHand->opacity() == kEmpty) {
    for (Sprite* bit : earBit) {
      if (!bit->isVisible() || !tips.intersectsRect(bit->boundingBox())) continue;
      bit->setVisible(false);
      PlayAtMusicVolume(kPluckerSound);
      tweezersInHand->setTexture(kTweezersLoaded);
      tweezersInHand->setOpacity(kLoaded);
      return;
    }
    return;
  }
  if (tweezersInHand->opacity() != kLoaded || !tips.intersectsRect(kDishArea)) return;
  tweezersInHand->setTexture(kTweezersEmpty);
  tweezersInHand->setOpacity(kEmpty);
  PlayAtMusicVolume(kPluckerSound);
  bitInTray[stepCount - 1]->setScale(1);
  if (stepCount++ < 4) return;
  stepCount = 1;
  stepDone5 = true;
  Gen.PlayCompPar(this, bitTray->position(), true);
  tweezersInHand->runAction(sequence(moveTo(0.5, tweezersInTray->position()), hide()));
  tweezersClosing();
}

void View3::tweezersBack() {
  // Let go, the tweezers are free to be taken again whether or not they hold a bit.
  holdingTweezers = false;
  if (tweezersInHand->opacity() == kLoaded) {
    // Still holding a bit: they stay where they are, and the next pick-up begins on them.
    AllTouchSet();
    return;
  }
  tweezersInHand->stopAllActions();
  tweezersInHand->runAction(sequence(moveTo(0.5, tweezersInTray->position()), hide()));
  showTrayItemLater(tweezersInTray);
  armAfter(0.5f);
}

void View3::tweezersClosing() {
  nextTool(tweezersInTray, 2, pimpleToolInTray);
  Gen.ObjExitEffect(bitTray, 1, 0.75f, 0.5f, true);
}

// --- 6: the pimples, popped one by one ---

void View3::pimpleToolMoved() {
  Rect tip = touchProbe->boundingBox();
  for (Sprite* pimple : pimpleFront) {
    if (!pimple->isVisible() || !tip.containsPoint(pimple->position())) continue;
    pimple->setVisible(false);
    PlaySwitchGated("Tap Button.mp3");
    if (stepCount++ < 4) continue;
    stepCount = 1;
    stepDone6 = true;
    Gen.PlayCompPar(this, pimple->position(), true);
    pimpleToolInHand->runAction(
        sequence(moveTo(0.5, pimpleToolInTray->position()), place(kOffScreen)));
    nextTool(pimpleToolInTray, 2, ointmentInTray);
    return;
  }
}

// --- 7 and 8: the cream tube, then one squeeze per spot ---

void View3::ointmentReached() {
  stepDone7 = true;
  ointmentInHand->runAction(sequence(moveTo(0.5, kPimples[0] + kTubeFromSpot), call([this] {
                                       Gen.PlayCompPar(this, ointmentInHand->position(), true);
                                       armAfter(1);
                                     })));
}

void View3::squeeze() {
  isBusy = true;
  PlayAtMusicVolume("PX_080520_V3TubeCreamSFX.mp3");
  Gen.ClearInstruction(this);
  ointmentSqueeze->runAction(sequence(show(), delay(0.5), hide()));
  int spot = stepCount - 1;
  cream[spot]->runAction(scaleTo(0.5, 1.0f));
  ointmentInHand->runAction(sequence(delay(0.5), call([this, spot] {
    Gen.PlayCompPar(this, cream[spot]->position(), true);
    if (stepCount < 4) {
      ++stepCount;
      ointmentInHand->runAction(moveTo(0.5, kPimples[stepCount - 1] + kTubeFromSpot));
      armAfter(0.5f);
      return;
    }
    stepDone8 = true;
    ointmentInHand->runAction(sequence(moveTo(0.5, ointmentInTray->position()), place(kOffScreen),
                                       call([this] {
                                         for (int i = 0; i < 4; ++i) {
                                           pimpleBack[i]->runAction(fadeOut(2));
                                           pimpleFront[i]->runAction(fadeOut(2));
                                           cream[i]->runAction(fadeOut(2));
                                         }
                                         nextTool(ointmentInTray, 2, dropperInTray, nullptr, 1,
                                                  1.5f);
                                       })));
  })));
}

// --- 9: a drop in the ear, then on to the canal ---

void View3::dropperReached() {
  stepDone9 = true;
  dropperInHand->runAction(sequence(
      moveTo(0.5, kDropperOnEar), call([this] {
        PlayAtMusicVolume("PX_080520_V1DropperSound.mp3");
        Sprite* drop = Gen.GetSprite(this, 1, "PX_080520_V3S2DropperDrop.png", kEarDropStart, 5);
        drop->runAction(sequence(moveBy(0.75, {0, -90}), fadeOut(0.25)));
      }),
      delay(1.5), moveTo(0.5, dropperInTray->position()), place(kOffScreen), call([this] {
        dropperInTray->setVisible(true);
        Gen.PlayCompPar(this, kDropperHint, true);
        shrinkAway(dropperInTray, 0.5f);
      }),
      delay(1), call([this] { changePhase(0.5f); })));
}
