// Each tonsil, left then right, gets the same three tools: the scissors hold it, the laser calms
// it (it shrinks and pales), and the loop cutter takes it away, leaving a little spot of blood
// for the suction.
#include "engine/actions.h"
#include "engine/particles/particle_system.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View4/View4.h"
#include "game/treatments/View4/view4_tables.h"

using namespace eng;
using namespace view4;

namespace {
// Plays what happens on screen once a tool is at a tonsil: each function queues timed actions and,
// in a callback inside them, passes control on through nextStep. The left side runs steps 3, 4 and
// 5, hands over to 6 for the right side's 6, 7 and 8, and step 9 follows with the suction. `side`
// is 0 for left and 1 for right, and it indexes the position tables and the sprite arrays alike,
// so their order must agree.
constexpr const char* kClipSound = "PX_080520_PluckerPut.mp3";
constexpr const char* kLaserSound = "PX_080520_V2_LaserSfx.mp3";
constexpr const char* kCutSound = "PX_080520_Comn_CutSFX.mp3";
constexpr Vec2 kReward[2] = {kRewardLeft, kRewardRight};
}  // namespace

// Steps 3 and 6.
void View4::scissorsReached(int side) {
  Sprite* tool = side == 0 ? leftScissorsInHand : rightScissorsInHand;
  // The held scissors glide into place and are parked off screen just before the fixed pair
  // appears there, so the swap looks like one tool.
  tool->runAction(sequence(moveTo(0.5, kSetScissors[side]), place(kOffScreen), call([this, side] {
                             setScissors[side]->setVisible(true);
                             PlayAtMusicVolume(kClipSound);
                             Gen.PlayCompPar(this, kReward[side], true);
                             popIn(laserTrayItem);
                             nextStep(side == 0 ? 4 : 7, 0.7f);
                           })));
}

// Steps 4 and 7. The laser's hum starts with its beam, on both sides.
void View4::laserReached(int side) {
  laserInHand->runAction(sequence(moveTo(0.5, kLaserOnTonsil[side]), call([this] {
                                    PlayAtMusicVolume(kLaserSound);
                                    laserBeam->setVisible(true);
                                  }),
                                  delay(0.5), call([this, side] {
                                    // The beam has shown for 0.5 s by now; the treated tonsil
                                    // takes over from the sore one as it goes out.
                                    laserBeam->setVisible(false);
                                    tonsil[side]->setVisible(false);
                                    treatedTonsil[side]->setVisible(true);
                                    Gen.PlayCompPar(this, kReward[side], true);
                                    // The scissors shift with the swap: the left pair goes from x
                                    // 436 to 485, the right from 316 to 268.
                                    setScissors[side]->setPosition(kSetScissorsAside[side]);
                                  }),
                                  moveTo(0.5, scissorsTrayItem->position()), place(kOffScreen),
                                  call([this, side] {
                                    laserTrayItem->setVisible(true);
                                    goAway(laserTrayItem);
                                    // On the right the cutter shows after 0.5 s, inside the 0.7 s
                                    // given to nextStep.
                                    if (side == 0)
                                      popIn(cutterTrayItem);
                                    else
                                      cutterTrayItem->runAction(sequence(delay(0.5), show()));
                                    nextStep(side == 0 ? 5 : 8, 0.7f);
                                  })));
}

// Steps 5 and 8: the loop goes round the tonsil, tugs it free and carries it off screen.
void View4::cutterReached(int side) {
  // The held cutter leaves at once; a separate sprite for this side plays the whole cut.
  cutterInHand->setPosition(kOffScreen);
  Sprite* stroke = cutterStroke[side];
  stroke->setVisible(true);
  PlayAtMusicVolume(kCutSound);
  const char* caught = side == 0 ? "PX_080520_V4_Use412.png" : "PX_080520_V4_Use422.png";
  // The callbacks run after this function has returned, so they capture by value; `caught` points
  // to a string literal, which outlives them.
  stroke->runAction(sequence(moveTo(0.3, kCutterStrokeIn[side]),
                             call([stroke, caught] { stroke->setTexture(caught); }),
                             moveTo(0.5, kCutterStrokePull[side]), delay(0.2), call([this, side] {
                               // Reached 1.0 s into the cut (0.3 + 0.5 + 0.2): tonsil and scissors
                               // vanish together and uncover the blood.
                               Gen.PlayCompPar(this, kReward[side], true);
                               treatedTonsil[side]->setVisible(false);
                               setScissors[side]->setVisible(false);
                               blood[side]->setVisible(true);
                             }),
                             moveTo(0.5, kCutterStrokeAway[side]), call([this, side] {
                               // After the left tonsil the scissors return to the tray for step 6;
                               // after the right one the suction comes in for step 9.
                               if (side == 0) {
                                 scissorsTrayItem->setVisible(true);
                                 nextStep(6, 0.3f);
                               } else {
                                 popIn(suctionTrayItem);
                                 nextStep(9, 0.7f);
                               }
                             })));
}
