// Screen 3 of the skin patient: the falling-box game. The child slides a bone along the bottom
// of the screen; good boxes caught fill the bar by 5, the grumpy one empties it by 5. At 100 the
// bone grows strong and the clean face follows.
#include <algorithm>
#include <string>

#include "engine/actions.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View2/View2.h"
#include "game/treatments/View2/view2_tables.h"

using namespace eng;
using namespace view2;

namespace {
constexpr const char* kSpawnKey = "RandGen";
}  // namespace

void View2::buildBoxGame() {
  buildBackground("PX_080520_V2_MiniBG.png");
  bone = Gen.GetSprite(this, 1, "PX_080520_V2_MiniBone1.png", kBoneAt);
  Gen.SetDoubleMoveInstruction(this, bone->position(), bone->position() - Vec2{100, 0},
                               bone->position() + Vec2{100, 0}, 0);
  buildProgressBar(kBarShown, 0);
  schedule([this](float dt) { RandGen(dt); }, 1.5f, kSpawnKey);
  scheduleUpdate([this](float dt) { BoneIntersect(dt); });
}

void View2::RandGen(float) {
  boxKind = randomInt(1, 7);
  boxX = randomInt(81, 700);
  Sprite* box = Gen.GetSprite(this, 1, "PX_080520_V2_MiniBox" + std::to_string(boxKind) + ".png",
                              {float(boxX), kBoxTop});
  box->runAction(moveBy(3, {0, -kBoxFall}));
  boxes.push_back(box);
  box->setTag(boxKind);
}

void View2::BoneIntersect(float) {
  Rect catcher = bone->boundingBox();
  for (size_t i = 0; i < boxes.size(); ++i) {
    Sprite* box = boxes[i];
    if (box->opacity() != 255 || !box->boundingBox().intersectsRect(catcher)) continue;
    box->setOpacity(254);
    box->stopAllActions();
    box->setVisible(false);
    if (box->tag() == kBadBox) {
      PlayAtMusicVolume("PX_080520_Cmn_PowerDownSFX.mp3");
      raiseBar(-5);
    } else {
      PlayAtMusicVolume("PX_080520_Cmn_PowerUpSFX.mp3");
      raiseBar(5);
    }
    if (progressBar->percentage() == 100) {
      gameWon(box);
      return;
    }
  }
}

void View2::gameWon(Sprite* box) {
  // Won once: no box is caught any more, so the bar cannot move and the win cannot repeat.
  unschedule(kSpawnKey);
  unscheduleUpdate();
  box->setVisible(false);
  PlaySwitchGated("exit_sfx.mp3");
  progressBack->runAction(easeBackIn(moveBy(0.5, {0, 400})));
  bone->setTexture("PX_080520_V2_MiniBone2.png");
  Gen.PlayCompPar(this, bone->position(), true);
  isBusy = false;
  bone->setOpacity(250);
  draggingBone = false;
  background->runAction(sequence(delay(0.7), call([this] { changePhase(-1); })));
}

// --- the bone: it slides along the bottom, only ever sideways ---

void View2::grabBone(Vec2 p) {
  if (!takeArmed(bone, p)) return;
  bone->setPositionX(p.x);
  draggingBone = true;
}

void View2::slideBone(Vec2 p) {
  if (!draggingBone) return;
  bone->setPositionX(std::clamp(p.x, kBoneLeftmost, kBoneRightmost));
}

void View2::releaseBone(Vec2 p) {
  if (!draggingBone) return;
  draggingBone = false;
  // Let go where the finger is, even outside the band; the next slide brings it back.
  bone->setPositionX(p.x);
  handOver(13, 0.2f);
}
