// The inside of the boy's stomach (screen 2) and its first step: seven germs bob in the dirty
// water; each tap on one turns the injection at the bottom towards the tap and fires a bullet of
// medicine that kills it. The seventh kill sends the injection away and brings the suction tool.
#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/random.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View5/View5.h"
#include "game/treatments/View5/view5_tables.h"

using namespace eng;
using namespace view5;

namespace {

// A bob or pulse leg: 0.5 to 0.7 s, drawn once per leg and sprite when the screen is built.
double legSeconds() {
  return 0.5 + 0.2 * randomReal(0, 1);
}

std::string numbered(const char* stem, int n) {
  return stem + std::to_string(n) + ".png";
}

}  // namespace

void View5::buildStomachScreen() {
  buildBackground("PX_080520_V5_BG2.png");
  Gen.PlayParAny(this, "PX_080520_V5_BloodCell.plist", kBloodCellsAt, false, 0, -1, 0);
  stomach = Gen.GetSprite(this, 1, "PX_080520_V5_Stomach.png", kStomachAt);
  for (int i = 0; i < 6; ++i)
    ulcers[i] = Gen.GetSprite(this, 1, numbered("PX_080520_V5_Ulcers", i + 1), kUlcers[i]);
  dirtyWater = Gen.GetSprite(this, 1, "PX_080520_V5_DirtyWater.png", kStomachAt);
  for (int i = 0; i < 8; ++i) {
    bubbles[i] = Gen.GetSprite(this, 1, i < 4 ? "PX_080520_V5_Bubble1.png" : "PX_080520_V5_Bubble2.png",
                               kBubbles[i]);
    double in = legSeconds(), out = legSeconds();
    bubbles[i]->runAction(repeatForever(sequence(scaleTo(in, 0.9f), scaleTo(out, 1))));
  }
  for (int i = 0; i < 7; ++i)
    yellowSpots[i] = Gen.GetSprite(this, 1, numbered("PX_080520_V5_Yellow", i + 1), kStomachAt);
  for (int i = 0; i < 7; ++i) {
    germs[i] = Gen.GetSprite(this, 1, numbered("PX_080520_V5_Germs", i + 1), kGerms[i]);
    double up = legSeconds(), down = legSeconds();
    germs[i]->runAction(repeatForever(sequence(moveBy(up, {0, kBob}), moveBy(down, {0, -kBob}))));
  }
  injection = Gen.GetSprite(this, 1, "PX_080520_V5_InjecA1.png", kInjectionAt);
  // It turns about its base, below the screen's bottom edge.
  injection->setAnchorPoint({0.5f, 0});
  injectionBase = convertToWorldSpace(injection->position());
  suctionTool = Gen.GetSprite(this, 1, "PX_080520_V5_PanTool2.png", kSuctionStart);
  suctionTool->setAnchorPoint(kSuctionAnchor);
  drainTool = Gen.GetSprite(this, 1, "PX_080520_V5_PanTool3.png", kDrainStart);
  drainTool->setAnchorPoint(kDrainAnchor);
  // The dropper in its parts: the glass and the medicine behind the bulb, the drop under the
  // nozzle until a tap lets it fall.
  dropper = Gen.GetSprite(this, 1, "PX_080520_V2_Use7U.png", kDropperStart);
  Gen.GetSprite(dropper, 1, "PX_080520_V2_Use7B.png", Gen.GetCenter(dropper), -1);
  Gen.GetSprite(dropper, 1, "PX_080520_V2_Use7M1.png", Gen.GetCenter(dropper), -1);
  drop = Gen.GetSprite(dropper, 1, "PX_080520_V2_Use7Drop.png", kDropAt, -1);
  drop->setVisible(false);
}

void View5::shootGerm(int k, Vec2 p) {
  germs[k - 1]->setOpacity(254);
  germIndex = k;
  updateAngle(p);
}

void View5::updateAngle(Vec2 p) {
  // The base is in world space and the tap in the layer's: under the tall layout the aim follows
  // the two points as they are, which is where the bullet starts were measured.
  float angle = std::atan2(p.y - injectionBase.y, p.x - injectionBase.x);
  injection->setRotation(angle * -57.29578f + 90);
  Sprite* bullet =
      Gen.GetSprite(this, 1, "PX_080520_V5_Bullet.png", bulletStarts[size_t(germIndex - 1)]);
  bullet->runAction(
      sequence(moveTo(0.5, p), place(kOffScreen), call([this] { killGerm(); })));
}

void View5::killGerm() {
  Sprite* germ = germs[size_t(germIndex - 1)];
  germ->stopAllActions();
  PlayAtMusicVolume("PX_080520_Comn_GermKillSnd.mp3");
  Gen.PlayCompPar(this, germ->position(), true);
  germ->runAction(easeBackIn(scaleTo(0.5, 0)));
  // The injection empties a little with each kill.
  injection->setTexture(numbered("PX_080520_V5_InjecA", stepCount + 1));
  ++stepCount;
  if (stepCount < 7) {
    handOver(1, 0.7f);
    return;
  }
  stepCount = 0;
  injection->runAction(moveTo(0.5, {injection->position().x, kInjectionAwayY}));
  suctionTool->runAction(easeBackOut(moveTo(0.5, kSuctionRest)));
  handOver(2, 0.7f);
}
