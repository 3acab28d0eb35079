// Sub-scene 4 of the ear patient: the germ-shooting game. Rows of germs of one of two kinds fall
// from above; the cannon, held and slid along the bottom, fires while held, and letting go turns
// it half a turn to the other kind. A bullet pops only a germ of its own kind; twenty pops fill
// the bar and the finale follows.
//
// The cannon's opacity is its state: 255 idle, 254 held and firing, 253 turning, 250 game over.
#include <algorithm>
#include <string>

#include "engine/actions.h"
#include "engine/random.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View3/View3.h"
#include "game/treatments/View3/view3_tables.h"

using namespace eng;
using namespace view3;

namespace {
constexpr uint8_t kIdle = 255;
constexpr uint8_t kFiring = 254;
constexpr uint8_t kTurning = 253;
constexpr uint8_t kOver = 250;
constexpr const char* kShootKey = "BulletShoot";
constexpr const char* kSpawnKey = "MiniObSpawns";

// Takes the oldest piece off its list (every entry that is it).
void dropOldest(std::vector<Sprite*>& pieces) {
  if (pieces.empty()) return;
  Sprite* oldest = pieces.front();
  std::erase(pieces, oldest);
}
}  // namespace

void View3::buildGermGame() {
  miniBackground = Gen.GetSprite(this, 1, "PX_080520_V3MiniBG.png", {384, 512});
  miniBackground->setScaleY(kBackgroundStretch);  // covers the screen like the background
  buildProgressBar(kOffScreen, 6);
  cannon = Gen.GetSprite(this, 1, "PX_080520_V3Cannon.png", kCannonAt, 6);
  cannon->setTag(1);
  barIn(1);
  schedule([this](float) { MiniObSpawns(); }, 5, kRepeatForever, 2, kSpawnKey);
  scheduleUpdate([this](float) { CheckCrashes(); });
}

void View3::MiniObSpawns() {
  int pattern = randomInt(1, 4);
  int kind = randomInt(1, 2);
  const Wave& wave = kWaves[pattern - 1];
  // A fresh bound before each germ: the row stops as soon as it has reached one.
  for (int i = 0; i < randomInt(wave.minBound, wave.maxBound); ++i) {
    Sprite* germ = Gen.GetSprite(this, 1, "PX_080520_V3Germ" + std::to_string(kind) + ".png",
                                 kOffScreen);
    germ->setTag(kind);
    float x = i == 0 ? wave.firstX : germs.back()->positionX() + wave.step * kGermSpacing;
    germ->setPosition(x, kGermStartY);
    germs.push_back(germ);
    germ->runAction(sequence(moveTo(kGermFall, {x, kGermEndY}), call([this] { dropOldest(germs); })));
  }
}

void View3::BulletShoot() {
  Sprite* bullet = Gen.GetSprite(this, 1, "PX_080520_V3Bullet.png", cannon->position());
  bullet->runAction(sequence(moveBy(0.75, {0, 1000}), place(kOffScreen), hide(),
                             call([this] { dropOldest(bullets); })));
  bullets.push_back(bullet);
  bullet->setTag(cannon->tag());
  bullet->setColor(kKindColour[cannon->tag()]);
}

void View3::CheckCrashes() {
  for (Sprite* germ : germs) {
    for (Sprite* bullet : bullets) {
      if (!germ->boundingBox().containsPoint(bullet->position())) continue;
      if (germ->tag() != bullet->tag() || !germ->isVisible() || !bullet->isVisible()) {
        // The wrong kind, or a piece already spent: the bullet is absorbed.
        bullet->stopAllActions();
        bullet->setPosition(kOffScreen);
        bullet->setVisible(false);
        continue;
      }
      progressBar->setPercentage(std::min(100.0f, progressBar->percentage() + kHitFill));
      for (Sprite* hit : {germ, bullet}) {
        hit->stopAllActions();
        hit->setVisible(false);
        hit->setPosition(kOffScreen);
      }
      if (progressBar->percentage() >= 100) {
        // Won: nothing after this hit may count again, in this pass or any other.
        gameWon();
        return;
      }
    }
  }
}

void View3::gameWon() {
  cannon->setOpacity(kOver);
  unschedule(kShootKey);
  unscheduleUpdate();
  unschedule(kSpawnKey);
  Gen.PlayCompPar(this, cannon->position(), true);
  changePhase(0.5f);
}

// --- the cannon ---

void View3::cannonTouchBegan(Vec2 p) {
  if (cannon->opacity() != kIdle || !cannon->boundingBox().containsPoint(p)) return;
  touchAnswered();
  cannon->setOpacity(kFiring);
  cannon->setPositionX(p.x);
  schedule([this](float) { BulletShoot(); }, kShotEvery, kRepeatForever, kShotEvery, kShootKey);
}

void View3::cannonTouchMoved(Vec2 p) {
  if (cannon->opacity() != kFiring) return;
  cannon->setPositionX(std::clamp(p.x, kCannonMinX, kCannonMaxX));
}

void View3::cannonTouchEnded() {
  if (cannon->opacity() != kFiring) return;
  cannon->setOpacity(kTurning);
  unschedule(kShootKey);
  cannon->runAction(sequence(easeBackOut(rotateBy(0.25, 180)), call([this] {
                               // Won while turning: the cannon stays over.
                               if (cannon->opacity() != kTurning) return;
                               cannon->setOpacity(kIdle);
                               cannon->setTag(cannon->tag() == 1 ? 2 : 1);
                             })));
}
