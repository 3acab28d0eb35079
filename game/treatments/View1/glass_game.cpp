// The glass and the tapping game: for each eye the child taps the eyeball, a panel slides in and
// objects rise through it; the right kind fills the bar, the wrong kind empties it a little.
#include <string>

#include "engine/actions.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View1/View1.h"
#include "game/treatments/View1/view1_tables.h"

using namespace eng;
using namespace view1;

namespace {
// Runs the tapping game once per eye, left then right. With the glass in place, a tap on the
// eyeball slides the panel in and starts a one-second spawn timer; taps on the rising objects move
// the bar. A full bar stops the timer and leads to endGame(), which either sets up the right eye
// or takes the glass away. The panel's tag says whether a game runs and an object's opacity
// whether it can be tapped, so neither value is free for other uses.
constexpr int kGameOn = 1;      // panel tag while a game runs
constexpr int kPulseArmed = 1;  // progress frame tag: the next kind-1 object pulses
constexpr int kPulseUsed = 2;
constexpr uint8_t kTappable = 255;
constexpr uint8_t kTaken = 254;
const std::string kSpawnKey = "MiniObComes";
}  // namespace

void View1::tapGlassTrayItem() {
  glassPlaced = true;
  PlaySwitchGated("Tap Button.mp3");
  isBusy = true;
  Gen.ClearInstruction(this);
  glassTrayItem->runAction(easeBackIn(scaleTo(0.5, 0.0f)));
  Gen.ObjEntryEffect(glass, kGlassPos, 3, 0.5f, 0.5f, true);
  armAfter(1);
}

void View1::tapEyeball() {
  gameStarted = true;
  PlaySwitchGated("Tap Button.mp3");
  isBusy = true;
  Gen.ClearInstruction(this);
  glass->setTexture("PX_080520_V1S5_Glass" + std::to_string(sideIndex + 1) + "U.png");
  // The panel starts at x 1089 for the left eye and moves to 589; for the right eye it starts at
  // -295 and moves to 205. endGame() applies the opposite shift.
  float dx = sideIndex == 1 ? -500.0f : 500.0f;
  miniPanel->runAction(sequence(delay(0.5), moveBy(0.5, {dx, 0}), call([this] { startGame(); })));
}

void View1::startGame() {
  miniPanel->setTag(kGameOn);
  schedule([this](float) { MiniObComes(); }, 1.0f, kSpawnKey);
  progressBack->setTag(kPulseArmed);
  Gen.ObjEntryEffect(progressBack, kGameProgress[side()], 2, 0.5f, 0, true);
  progressBar->setPercentage(0);
}

void View1::MiniObComes() {
  int kind = randomInt(1, 2);
  int look = randomInt(1, 5);
  const float* band = kSpawnBand[side()];
  float x = static_cast<float>(randomReal(band[0], band[1]));
  // Side, kind and look make the picture's name: left eye, kind 2, look 4 gives
  // PX_080520_V1S5_MiniOb124.png.
  std::string file = "PX_080520_V1S5_MiniOb" + std::to_string(sideIndex) + std::to_string(kind) +
                     std::to_string(look) + ".png";
  Sprite* ob = Gen.GetSprite(this, 1, file, {x, kSpawnY}, 5);
  ob->setTag(kind);
  miniObjects.push_back(ob);
  float turn = static_cast<float>(randomInt(250, 350));
  ob->runAction(spawn(moveBy(6, {0, 1500}), rotateBy(6, turn)));
  if (kind == 1 && progressBack->tag() == kPulseArmed) {
    ob->runAction(repeatForever(sequence(scaleTo(0.1, 1.25f), scaleTo(0.1, 1.0f))));
    progressBack->setTag(kPulseUsed);
  }
}

void View1::miniGameTap(Vec2 p) {
  if (miniPanel == nullptr || miniPanel->tag() != kGameOn || miniObjects.empty()) return;
  // Every object under the finger answers the same tap, in spawn order.
  for (size_t i = 0; i < miniObjects.size(); ++i) {
    Sprite* ob = miniObjects[i];
    if (ob->opacity() != kTappable || !ob->boundingBox().containsPoint(p)) continue;
    if (ob->tag() == 1) {
      // Ends the rise, the turn and the endless pulse, which would otherwise keep setting the
      // scale against the shrink below.
      ob->stopAllActions();
      PlayAtMusicVolume("PX_080520_V1YesSound.mp3");
      PlaySwitchGated("Tap Button.mp3");
      ob->setOpacity(kTaken);
      raiseBar(10);
      ob->runAction(easeBackOut(scaleTo(0.25, 0.0f)));
      // A second right object in the same tap finds the bar full too; the game ends once.
      if (progressBar->percentage() >= 100 && miniPanel->tag() == kGameOn) {
        miniPanel->setTag(0);
        // An object spawned after endGame() has hidden the list would stay visible, so the timer
        // stops at the win itself.
        unschedule(kSpawnKey);
        // The half second outlasts the 0.2 s bounce of a wrong object, whose last step makes it
        // tappable again; endGame() can then mark it taken for good.
        miniPanel->runAction(sequence(delay(0.5), call([this] { endGame(); })));
      }
    } else {
      PlayAtMusicVolume("PX_080520_V1NoSound.mp3");
      raiseBar(-10);
      PlaySwitchGated("Tap Button.mp3");
      ob->setOpacity(kTaken);
      // The object keeps rising while it bounces, and for those 0.2 s further taps on it cost
      // nothing.
      ob->runAction(sequence(scaleTo(0.1, 1.2f), scaleTo(0.1, 1.0f),
                             call([ob] { ob->setOpacity(kTappable); })));
    }
  }
}

void View1::endGame() {
  // The objects stay in the list, so the second game still loops over them; kTaken makes
  // miniGameTap() pass them by.
  for (Sprite* ob : miniObjects) {
    ob->setVisible(false);
    ob->setOpacity(kTaken);
  }
  Gen.PlayCompPar(this, currentEyeball()->position(), true);
  bool left = sideIndex == 1;
  Gen.ObjExitEffect(progressBack, left ? 2 : 1, 0.5f, 0, true);
  miniPanel->runAction(
      sequence(delay(0.5), moveBy(0.5, {left ? 500.0f : -500.0f, 0}), call([this, left] {
                 if (left) {
                   miniPanel->setPositionX(kPanelRightStartX);
                   gameStarted = false;
                   miniPanel->setFlipX(true);
                   sideIndex = 2;
                   armAfter(1);
                 } else {
                   sideIndex = 1;
                   Gen.ObjExitEffect(glass, 3, 0.5f, 0.5f, true);
                   lips->setTexture("PX_080520_V1S3_CharacterLip2.png");
                   armAfter(2);
                 }
               })));
}
