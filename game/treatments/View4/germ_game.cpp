// The germ-shooting game (phase 3): germs fall through the mouth; a tap high enough turns the
// bubble cannon at the bottom towards it and fires one bubble there. Every germ hit fills the
// bar by 5 %; the hit that fills it moves on to the openers' removal.
#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/label.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View4/View4.h"
#include "game/treatments/View4/view4_tables.h"

using namespace eng;
using namespace view4;

namespace {
const std::string kSpawnKey = "RandGen";
constexpr uint8_t kLive = 255;
constexpr uint8_t kSpent = 254;  // a germ hit, or a bubble that hit or flew its whole way
}  // namespace

void View4::buildGermGame() {
  background = Gen.GetSprite(this, 1, "PX_080520_V4Mini_BGB.png", kCentre, 1);
  Gen.GetSprite(this, 1, "PX_080520_V4Mini_BGU.png", kCentre, 3);
  gun = Gen.GetSprite(this, 1, "PX_080520_V4Mini_GunU.png", kGunPos, 4);
  gun->setAnchorPoint(kGunAnchor);
  gunBase = Gen.GetSprite(gun, 1, "PX_080520_V4Mini_GunB.png", Gen.GetCenter(gun));
  buildProgressBar(kProgressHome, 10);

  Ref<Label> label = Label::create("Tap On The Germs", "fonts/arial.ttf", 40);
  label->setPosition(kInstructionPos);
  addChild(label, 9);
  label->runAction(
      sequence(repeat(sequence(scaleTo(0.3, 1.1f), scaleTo(0.3, 1.0f)), 3), fadeOut(0.2)));
  instruction = label.get();

  gunWorldPos = convertToWorldSpace(gun->position());
  schedule([this](float dt) { RandGen(dt); }, kGermEvery, kSpawnKey);
  scheduleUpdate([this](float dt) { IntersectMeth(dt); });
}

void View4::RandGen(float) {
  int kind = randomInt(1, kGermKinds);
  int x = randomInt(kGermMinX, kGermMaxX);
  Sprite* germ = Gen.GetSprite(this, 1, "PX_080520_V4Mini_Germ" + std::to_string(kind) + ".png",
                               {float(x), kGermStartY}, 2);
  germ->runAction(moveBy(kGermFallSeconds, kGermFall));
  germs.push_back(germ);
}

void View4::shoot(Vec2 p) {
  if (p.y <= kShotFloorY) return;
  isBusy = true;
  PlayAtMusicVolume("PX_080520_V4Mini_CanonSFX.mp3");
  updateAngle(p);
  armAfter(0.5f);
}

void View4::updateAngle(Vec2 p) {
  // The cannon turns in the layer's space, where the bubble flies, so it is aimed from its
  // position there (gunWorldPos brought back into the layer).
  Vec2 g = convertToNodeSpace(gunWorldPos);
  float angle = std::atan2(p.y - g.y, p.x - g.x) * -57.29578f + 90;
  gun->setRotation(angle);
  Sprite* bullet = Gen.GetSprite(this, 1, "PX_080520_V4Mini_Bullet.png", kBulletStart, 1);
  bullet->setRotation(angle);
  bullet->runAction(sequence(moveTo(kBulletSeconds, p), place(kOffScreen),
                             call([bullet] { bullet->setOpacity(kSpent); })));
  bullets.push_back(bullet);
}

void View4::IntersectMeth(float) {
  for (Sprite* germ : germs) {
    if (germ->opacity() != kLive) continue;
    for (Sprite* bullet : bullets) {
      // A bubble hits once: one that has hit a germ, or flown its way, is spent.
      if (bullet->opacity() != kLive) continue;
      if (!bullet->boundingBox().intersectsRect(germ->boundingBox())) continue;
      // The hit that fills the bar ends the game: nothing more is tested, so no second hit
      // can change the phase again.
      if (germHit(germ, bullet)) return;
      break;
    }
  }
}

bool View4::germHit(Sprite* germ, Sprite* bullet) {
  germ->stopAllActions();
  germ->setOpacity(kSpent);
  PlayAtMusicVolume("PX_080520_Comn_GermKillSnd.mp3");
  germ->runAction(easeBackIn(scaleTo(0.5, 0.0f)));
  // Off screen at once, not at the next action step, so it cannot hit a second germ now.
  bullet->stopAllActions();
  bullet->setPosition(kOffScreen);
  bullet->setOpacity(kSpent);
  raiseBar(kHitPercent);
  if (progressBar->percentage() < 100) return false;
  progressBack->runAction(easeBackIn(moveBy(0.5, {0, 700})));
  unschedule(kSpawnKey);
  unscheduleUpdate();
  changePhase(-1);
  return true;
}
