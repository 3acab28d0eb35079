// The sad girl of the intro and the entry tool brought to her mouth; the close-up of her face
// with the two mouth openers set at the corners of her mouth, which then open it wide; and, back
// from the germ game, one tap that takes the openers out.
#include "engine/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View4/View4.h"
#include "game/treatments/View4/view4_tables.h"

using namespace eng;
using namespace view4;

namespace {
constexpr const char* kClipSound = "PX_080520_PluckerPut.mp3";
}

void View4::buildIntro() {
  buildBackground();
  background->setScale(2);
  patient = Gen.GetSpineAnimation(this, 1, "PX_080520_Girl_2", kPatientPos, "Idel_eb_sad");
  entryTool = Gen.GetSprite(this, 1, "PX_080520_V2_Tool1.png", kEntryToolStart);
  entryTool->runAction(easeBackOut(moveBy(0.5, kEntryToolSlide)));
  toolInHand = Gen.GetSprite(this);
}

// The face close up and the open mouth with what is in it, the openers, the tray and every tool
// of the treatment, in the order they are drawn.
void View4::buildMouth() {
  buildBackground();
  closeUp = Gen.GetSprite(this, 1, "PX_080520_V4_ZoomCh.png", kCentre);
  mouth = Gen.GetSprite(closeUp, 1, "PX_080520_V4_MouthB.png", Gen.GetCenter(closeUp));
  mouth->setVisible(false);
  for (int i = 0; i < 2; ++i) {
    blood[i] = Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthBlood" + std::to_string(i + 1) + ".png",
                             kBloodPos[i]);
    blood[i]->setVisible(false);
  }
  for (int i = 0; i < 2; ++i)
    tonsil[i] = Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthTonsils.png", kTonsilPos[i]);
  mouthTop = Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthU.png", Gen.GetCenter(mouth));
  teeth = Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthTeeth.png", Gen.GetCenter(mouth));
  treatedTonsil[0] =
      Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthTonsils12.png", kTreatedTonsilPos[0]);
  treatedTonsil[1] =
      Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthTonsils22.png", kTreatedTonsilPos[1]);
  for (Sprite* t : treatedTonsil) t->setVisible(false);
  for (int i = 0; i < 4; ++i) {
    pimple[i] = Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthPimple.png", kPimples[i].pos);
    pimple[i]->setRotation(kPimples[i].rotation);
  }

  buildSetOpeners(kRightOpenerSet, kLeftOpenerSet);
  rightOpenerSet->setVisible(false);
  leftOpenerSet->setVisible(false);
  for (int i = 0; i < 2; ++i) {
    setScissors[i] = Gen.GetSprite(this, 1, "PX_080520_V4_Scissor1.png", kSetScissors[i]);
    setScissors[i]->setVisible(false);
  }
  setScissors[0]->setFlipX(true);
  cutterStroke[0] = Gen.GetSprite(this, 1, "PX_080520_V4_Use41.png", kCutterStroke[0]);
  cutterStroke[1] = Gen.GetSprite(this, 1, "PX_080520_V4_Use42.png", kCutterStroke[1]);
  for (Sprite* c : cutterStroke) c->setVisible(false);

  tray = Gen.GetSprite(this, 1, "PX_080520_V2_Tray.png", kTrayPos);
  rightOpenerTrayItem = trayItemAt("PX_080520_V2_Tool2.png", kRightOpenerTray);
  leftOpenerTrayItem = trayItemAt("PX_080520_V2_Tool21.png", kLeftOpenerTray);
  scissorsTrayItem = trayItemAt("PX_080520_V4_Tool1.png", kScissorsTray);
  laserTrayItem = trayItemAt("PX_080520_V4_Tool2.png", kLaserTray);
  cutterTrayItem = trayItemAt("PX_080520_V4_Tool3.png", kCutterTray);
  suctionTrayItem = trayItemAt("PX_080520_V4_Tool4.png", kSuctionTray);
  creamTubeTrayItem = trayItemAt("PX_080520_V4_Tool5.png", kCreamTubeTray);
  entryTrayItem = trayItemAt("PX_080520_V4_Tool6.png", kEntryTray);

  toolInHand = Gen.GetSprite(this);
  leftScissorsInHand = Gen.GetSprite(this, 1, "PX_080520_V4_Scissor.png", kOffScreen);
  leftScissorsInHand->setFlipX(true);
  rightScissorsInHand = Gen.GetSprite(this, 1, "PX_080520_V4_Scissor.png", kOffScreen);
  laserInHand = Gen.GetSprite(this, 1, "PX_080520_V4_Use3.png", kOffScreen);
  laserInHand->setAnchorPoint(kLaserAnchor);
  Ref<ParticleSystem> beam = ParticleSystem::create("PX_080520_V2_LaserParticle.plist");
  beam->setPosition(kLaserBeamPos);
  beam->setPositionType(ParticlePositionType::Relative);
  beam->setVisible(false);
  laserInHand->addChild(beam, -1);
  laserBeam = beam.get();
  cutterInHand = Gen.GetSprite(this, 1, "PX_080520_V4_Use4.png", kOffScreen);
  suctionInHand = Gen.GetSprite(this, 1, "PX_080520_V4_Use5.png", kOffScreen);
  suctionInHand->setAnchorPoint(kSuctionAnchor);
  creamTubeInHand = Gen.GetSprite(this, 1, "PX_080520_V4_Use6.png", kOffScreen);
  cream =
      Gen.GetSprite(creamTubeInHand, 1, "PX_080520_V4_Tube.png", Gen.GetCenter(creamTubeInHand));
  cream->setVisible(false);
  entryToolInHand = Gen.GetSprite(this, 1, "PX_080520_V2_Tool1.png", kOffScreen);

  popIn(rightOpenerTrayItem);
  popIn(leftOpenerTrayItem);
}

void View4::buildClosing() {
  buildBackground();
  closeUp = Gen.GetSprite(this, 1, "PX_080520_V4_ZoomCh.png", kCentre);
  mouth = Gen.GetSprite(closeUp, 1, "PX_080520_V4_MouthB.png", Gen.GetCenter(closeUp));
  mouthTop = Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthU.png", Gen.GetCenter(mouth));
  teeth = Gen.GetSprite(mouth, 1, "PX_080520_V4_MouthTeeth.png", Gen.GetCenter(mouth));
  buildSetOpeners(kRightOpenerOpen, kLeftOpenerOpen);
}

// The set openers carry a pull knob on their necks: once the mouth is open the right one stands
// mostly off screen, and the knob is what a finger reaches at its hint point.
void View4::buildSetOpeners(Vec2 right, Vec2 left) {
  rightOpenerSet = Gen.GetSprite(this, 1, "PX_080520_V2_Use2.png", right);
  leftOpenerSet = Gen.GetSprite(this, 1, "PX_080520_V2_Use21.png", left);
  for (Sprite* opener : {rightOpenerSet, leftOpenerSet}) {
    Sprite* knob = Gen.GetSprite(opener, 1, "PX_080520_V4_OpenerGrip.png", Gen.GetCenter(opener));
    knob->setFlipX(opener == leftOpenerSet);
  }
}

// --- step 0: the entry tool on her mouth opens the close-up ---

void View4::entryToolReached() {
  toolInHand->runAction(
      sequence(moveTo(0.5, kEntryToolOnMouth), call([this] { changePhase(-1); })));
}

// --- steps 1 and 2: the openers at the corners of the mouth ---

void View4::rightOpenerReached() {
  toolInHand->runAction(sequence(moveTo(0.5, kRightOpenerSet), place(kOffScreen), call([this] {
                                   PlayAtMusicVolume(kClipSound);
                                   rightOpenerSet->setVisible(true);
                                 })));
  nextStep(2, 0.7f);
}

void View4::leftOpenerReached() {
  toolInHand->runAction(sequence(moveTo(0.5, kLeftOpenerSet), place(kOffScreen), call([this] {
                                   PlayAtMusicVolume(kClipSound);
                                   leftOpenerSet->setVisible(true);
                                 }),
                                 delay(0.2), call([this] {
                                   // Both openers hold the corners: they pull, the mouth opens.
                                   mouth->setVisible(true);
                                   rightOpenerSet->setPosition(kRightOpenerOpen);
                                   leftOpenerSet->setPosition(kLeftOpenerOpen);
                                   popIn(scissorsTrayItem);
                                   nextStep(3, 0.7f);
                                 })));
}

// --- step 14: one tap takes both openers out ---

void View4::tapOpener() {
  rightOpenerSet->runAction(
      sequence(moveTo(0.5, {kRightOpenerGone, rightOpenerSet->positionY()}), call([this] {
                 mouth->setVisible(false);
                 changePhase(-1);
               })));
  leftOpenerSet->runAction(moveTo(0.5, {kLeftOpenerGone, leftOpenerSet->positionY()}));
}
