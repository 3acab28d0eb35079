// The steps of the examination and the treatment, and the edge cases where a wrong answer would
// let the child skip a step, count something twice or get stuck.
#include <algorithm>

#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "game/app/globals.h"
#include "tests/game_view1/view1_fixture.h"

namespace view1test {
namespace {

using eng::Vec2;

// Counts the view's direct children tagged 101. With no view the loop runs over an empty list and
// gives 0. A count is used beside hintShown() because a returning hint that added a second hand
// would still show a hint.
int handCount() {
  int n = 0;
  for (auto& c :
       View1Test::view() ? View1Test::view()->children() : std::vector<eng::Ref<eng::Node>>{})
    if (c->tag() == 101) ++n;
  return n;
}

// The two waits bracket the half second: at 27 frames (0.45 s) hint and tray item must still be
// away, and 4 frames later (31 frames, about 0.52 s) both must be back. A change to the delay has
// to stay inside that window or move both counts.
TEST_F(View1Test, MagnifierDroppedOffTargetComesBackAndItsHintReturnsHalfASecondLater) {
  open(2);
  waitArmed();
  lamp();
  pluckers();
  ASSERT_TRUE(view()->pluckingDone);
  dragFromTray({600, 500});  // nowhere near the left eye
  EXPECT_FALSE(view()->holdingMagnifier);
  EXPECT_FALSE(view()->magnifierTrayItem->isVisible());
  EXPECT_FALSE(hintShown());
  driver.frames(27);  // 0.45 s after the finger lifted (the lift itself took a frame)
  EXPECT_FALSE(hintShown());
  EXPECT_FALSE(view()->magnifierTrayItem->isVisible());
  driver.frames(4);
  EXPECT_TRUE(view()->magnifierTrayItem->isVisible());
  EXPECT_EQ(handCount(), 1);
  EXPECT_FALSE(view()->isBusy);
  // A tool that is not held is parked far outside the screen instead of being removed, so its
  // position tells that it was put away.
  EXPECT_EQ(view()->magnifierInHand->position(), (Vec2{100000, 100000}));
}

TEST_F(View1Test, OnlyTheCurrentSidesPluckerAnswers) {
  open(2);
  waitArmed();
  lamp();
  driver.tap({110, 275});
  waitArmed();
  ASSERT_EQ(view()->sideIndex, 2);
  // The left plucker is still in place; tapping it again must not count as the right eye.
  driver.tap({110, 275});
  // About 2.2 s, a fixed wait: the tap should start nothing, so the test leaves time for a wrongly
  // accepted pluck to play out before checking that the side and the picture are unchanged.
  driver.frames(130);
  EXPECT_EQ(view()->sideIndex, 2);
  EXPECT_FALSE(view()->pluckingDone);
  EXPECT_EQ(view()->eyes[1].white->fileName(), "PX_080520_V1S2_R1EyeWhite.png");
  driver.tap({640, 270});
  waitArmed();
  EXPECT_TRUE(view()->pluckingDone);
  EXPECT_EQ(view()->eyes[1].white->fileName(), "PX_080520_V1S2_R2EyeWhite.png");
}

// The lamp hangs from its arm, which slid 500 points down: a tap finds it where it is drawn,
// not where its box would be if read in the layer's space.
TEST_F(View1Test, TapOnTheLampFindsItWhereTheArmBroughtIt) {
  open(2);
  waitArmed();
  // boundingBox() is in the space of the parent, here the arm. Tapping its middle as if it were a
  // layer point must miss, and this comes first because once the lamp is on a miss could not be
  // told from a hit.
  eng::Rect inArm = view()->lamp->boundingBox();
  driver.tap({inArm.midX(), inArm.midY()});
  EXPECT_FALSE(view()->lampOn);
  driver.tap(centre(view()->lamp));
  EXPECT_TRUE(view()->lampOn);
}

TEST_F(View1Test, OnlyTheLeftEyeballEndsTheExamination) {
  open(2);
  waitArmed();
  lamp();
  pluckers();
  Vec2 right = view()->eyes[1].ball->position();
  // The probe runs 100 points up and left of the finger.
  dragFromTray({right.x + 100, right.y - 100}, false);
  EXPECT_FALSE(view()->eyeExamined);
  Vec2 left = view()->eyes[0].ball->position();
  // The finger is still down from the drag over the right eye, so this also checks that passing
  // the wrong eye does not spoil the same touch for the left one.
  for (int i = 0; i < 5; ++i) driver.move({left.x + 100, left.y - 100});
  EXPECT_TRUE(view()->eyeExamined);
  driver.up({left.x + 100, left.y - 100});
  driver.wait(1.6);
  EXPECT_EQ(RSCENENO, 3);
  // The phase number changes before the treatment can be relied on to be on screen, hence the
  // further wait and the null check before its dropper is looked for.
  driver.wait(0.6);
  ASSERT_NE(view(), nullptr);
  EXPECT_NE(view()->dropperTrayItem, nullptr);
}

TEST_F(View1Test, EachDropChangesItsEyeAndTheRednessFades) {
  open(3);
  waitArmed();
  placeDropper();
  struct Expect {
    bool leftShown, rightShown;
    const char* left;
    const char* right;
    uint8_t leftRed, rightRed;
  };
  // One row for the state after each drop: the first two go to the left eye, the last two to the
  // right. A redness goes 255, 128, 0, so after drop 3 the left eye reads 0 and the right 128,
  // while the left eye keeps its second drop picture.
  const Expect after[4] = {
      {true, false, "PX_080520_V1S3_LEyeDrop1.png", "PX_080520_V1S3_REyeDrop1.png", 128, 255},
      {true, false, "PX_080520_V1S3_LEyeDrop2.png", "PX_080520_V1S3_REyeDrop1.png", 0, 255},
      {true, true, "PX_080520_V1S3_LEyeDrop2.png", "PX_080520_V1S3_REyeDrop1.png", 0, 128},
      {true, true, "PX_080520_V1S3_LEyeDrop2.png", "PX_080520_V1S3_REyeDrop2.png", 0, 0},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    driver.tap(view()->dropperInHand->position());
    waitArmed();
    driver.wait(0.3);  // the redness fades over 0.5 s from the landing
    const Expect& e = after[i];
    EXPECT_EQ(view()->eyeDrop[0]->isVisible(), e.leftShown);
    EXPECT_EQ(view()->eyeDrop[1]->isVisible(), e.rightShown);
    EXPECT_EQ(view()->eyeDrop[0]->fileName(), e.left);
    EXPECT_EQ(view()->eyeDrop[1]->fileName(), e.right);
    EXPECT_EQ(view()->eyes[0].red1->opacity(), e.leftRed);
    EXPECT_EQ(view()->eyes[1].red2->opacity(), e.rightRed);
  }
  EXPECT_TRUE(view()->dropsDone);
  // After the fourth drop the turn goes back to the left eye, since the wiping that follows starts
  // there too.
  EXPECT_EQ(view()->sideIndex, 1);
  EXPECT_TRUE(view()->dropperTrayItem->isVisible());
}

TEST_F(View1Test, WipingKeepsWhatWasRubbedWhenTheFingerLifts) {
  open(3);
  treatmentUpTo(Step::Wipes);
  Vec2 at = view()->eyeDrop[0]->position();
  dragFromTray(at, false);
  rub(at, 100);
  uint8_t left = view()->eyeDrop[0]->opacity();
  EXPECT_LT(left, 255);
  EXPECT_TRUE(view()->isLoopSoundOn);
  // The id is kept before the finger lifts, so that the check below asks about the very loop that
  // was playing and not only about the view's own flag.
  int loop = view()->loopSoundId;
  driver.up(at);
  EXPECT_FALSE(view()->isLoopSoundOn);
  EXPECT_FALSE(eng::recordingAudio()->voice(loop) != nullptr &&
               std::find(eng::recordingAudio()->playingIds().begin(),
                         eng::recordingAudio()->playingIds().end(),
                         loop) != eng::recordingAudio()->playingIds().end());
  // The opacity is compared only after the return to the tray has finished, so a reset at any
  // point of that return would show. The wipe after it goes on from the part-rubbed state.
  waitArmed();
  EXPECT_EQ(view()->eyeDrop[0]->opacity(), left);
  wipe(0);
  EXPECT_EQ(view()->eyeDrop[0]->opacity(), 0);
  EXPECT_EQ(view()->sideIndex, 2);
}

TEST_F(View1Test, OneEarbudStrokeRubsBothSpotsUnderIt) {
  open(3);
  treatmentUpTo(Step::Dust);
  eng::Sprite* s3 = view()->dust[0][2];
  eng::Sprite* s4 = view()->dust[0][3];
  Vec2 between{(s3->positionX() + s4->positionX()) / 2, (s3->positionY() + s4->positionY()) / 2};
  driver.down(trayPoint());
  // A single move straight to the midpoint, not dragFromTray, whose extra moves could rub more
  // than once. The tip is 175 above the finger, so it lands between the spots and takes 5 from
  // each (255 to 250), while the first spot stays untouched.
  driver.move({between.x, between.y - 175});
  EXPECT_EQ(s3->opacity(), 250);
  EXPECT_EQ(s4->opacity(), 250);
  EXPECT_EQ(view()->dust[0][0]->opacity(), 255);
  EXPECT_FLOAT_EQ(view()->progressBar->percentage(), 1.0f);
}

TEST_F(View1Test, OnlyZoomTargetOneTakesTheSyringe) {
  open(3);
  treatmentUpTo(Step::Syringe);
  Vec2 t2 = view()->zoomTarget[1]->position();
  // The syringe's probe is 175 right of and above the finger, so this puts it exactly on the
  // second target. The finger stays down and the same drag then goes to the first, which must
  // accept it.
  dragFromTray({t2.x - 175, t2.y - 175}, false);
  EXPECT_FALSE(view()->syringePlaced);
  Vec2 t1 = view()->zoomTarget[0]->position();
  driver.move({t1.x - 175, t1.y - 175});
  EXPECT_TRUE(view()->syringePlaced);
  driver.up({t1.x - 175, t1.y - 175});
  waitArmed();
  // Read once the syringe is at rest on its target and before any shot, so the difference below is
  // the two pushes alone: 2 x 35 = 70.
  float plungerY = view()->syringePlunger->positionY();
  shots();
  // Pushed 35 towards the needle each shot.
  EXPECT_FLOAT_EQ(view()->syringePlunger->positionY(), plungerY + 70);
  EXPECT_EQ(view()->syringeShotFrame->fileName(), "PX_080520_V1S4_InjectionAn2.png");
  EXPECT_TRUE(view()->injectionsDone);
}

TEST_F(View1Test, TheIceBagDroppedOffTargetGoesBackAndItsTrayItemReturnsMirroredForTheRightEye) {
  open(3);
  treatmentUpTo(Step::IceBags);
  iceBag();
  waitArmed();
  ASSERT_EQ(view()->sideIndex, 2);
  dragFromTray({384, 900});
  EXPECT_FALSE(view()->holdingIceBag);
  driver.wait(0.55);
  EXPECT_TRUE(view()->iceBagTrayItem->isVisible());
  EXPECT_TRUE(view()->iceBagTrayItem->isFlipX());
  iceBag();
  driver.wait(2.1);  // the tray has gone down
  // Takes what was recorded so far, so the list compared at the end holds the sounds of the two
  // taps alone.
  takeAudio("");
  driver.tap(trayPoint());
  driver.tap({384, 0});
  EXPECT_EQ(view()->iceBag[1]->position(), (Vec2{540, 520}));
  EXPECT_FALSE(view()->iceBagTrayItem->isVisible());
  // Nothing happens, and the touches are answered with the soft sound only.
  EXPECT_EQ(playedFiles(), (std::vector<std::string>{"Soft Tap.mp3", "Soft Tap.mp3"}));
}

TEST_F(View1Test, FinaleWithSoundOffShowsEveryParticleSystemAndPlaysNoCheer) {
  open(3);
  treatmentUpToFinale();
  // Sound goes off only after all the steps are played and before the wait in which the finale
  // runs, so the silence checked is the finale's own.
  MUSIC = 0;
  takeAudio("");
  driver.wait(4 + 1 + 1.6);
  for (auto& c : takeAudio()) {
    EXPECT_NE(c.file, "vac_snd_8.mp3");
    EXPECT_NE(c.file, "vac_snd_9.mp3");
    EXPECT_NE(c.file, "Level Complete particle.mp3");
    EXPECT_NE(c.file, "exit_sfx.mp3");
  }
  // Counts by type, file name prefix and z order 500 together, so other children of the view are
  // left out. Muting must drop the sounds but none of the 14 systems.
  int systems = 0;
  for (auto& c : view()->children())
    if (auto* ps = dynamic_cast<eng::ParticleSystem*>(c.get());
        ps && ps->fileName().rfind("PC_Particle", 0) == 0 && c->localZOrder() == 500)
      ++systems;
  EXPECT_EQ(systems, 14);
  EXPECT_EQ(view()->nextButton->position(), (Vec2{710, 950.0f + BtnPosI5}));
  driver.tap(view()->nextButton->position());
  EXPECT_EQ(LEVEL_NO, 3);
  driver.wait(0.6);
  EXPECT_EQ(top(), "LodingScreen");
}

}  // namespace
}  // namespace view1test
