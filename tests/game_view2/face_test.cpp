// The face close up, step by step: the rubbing rule and what a half-done rub keeps, the laser's
// last zap, the dropper's pauses, the blackheads on the tweezers, the trimmer held down, the
// scanner let go, and the bar in and out of view.
#include <algorithm>
#include <string>

#include "engine/particles/particle_system.h"
#include "game/app/globals.h"
#include "game/treatments/View2/view2_tables.h"
#include "tests/game_view2/view2_fixture.h"

namespace view2test {
namespace {

using eng::Vec2;
using namespace view2;

int count(const std::vector<std::string>& files, const std::string& name) {
  return int(std::count(files.begin(), files.end(), name));
}

int showerSprays() {
  int n = 0;
  for (auto& c : View2Test::view()->shower->children())
    if (auto* ps = dynamic_cast<const eng::ParticleSystem*>(c.get()))
      n += ps->fileName() == "PX_080520_V2_ShowerParticle.plist" ? 1 : 0;
  return n;
}

TEST_F(View2Test, TheOpenersShowEverySpotAndTheWholeFaceCanBeTreated) {
  open(2);
  faceUpTo(Step::Towel);
  int shown = 0;
  for (auto group :
       {std::vector<eng::Sprite*>(view()->redDirt.begin(), view()->redDirt.end()),
        std::vector<eng::Sprite*>(view()->hair.begin(), view()->hair.end()),
        std::vector<eng::Sprite*>(view()->greenDirt.begin(), view()->greenDirt.end()),
        std::vector<eng::Sprite*>(view()->yellowDirt.begin(), view()->yellowDirt.end()),
        std::vector<eng::Sprite*>(view()->pimple.begin(), view()->pimple.end()),
        std::vector<eng::Sprite*>(view()->greenPimple.begin(), view()->greenPimple.end()),
        std::vector<eng::Sprite*>(view()->blackhead.begin(), view()->blackhead.end())})
    for (eng::Sprite* s : group) shown += s->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 22);
  EXPECT_TRUE(view()->nose->isVisible());
  EXPECT_EQ(view()->placedOpener[0]->position(), kOpenerPulledAside[0]);
  EXPECT_EQ(view()->placedOpener[1]->position(), kOpenerPulledAside[1]);
  EXPECT_EQ(view()->progressBack->position(), kBarShown);

  towel();
  shower();
  laser();
  dropper();
  kit();
  trimmer();
  bring(view()->tool9, kZoneScanner, {0, 0});
  driver.wait(2.2);
  EXPECT_EQ(RSCENENO, 3);
  EXPECT_TRUE(missingAssets().empty());
}

// 62 moves over a spot clean it: each takes 4 off its opacity (255 down to 11, then 7, which
// counts as clean) and adds 0.78 to the bar. Done spots are never worked again.
TEST_F(View2Test, TheTowelCleansASpotInSixtyTwoMovesAndKeepsWhatAHalfRubReached) {
  open(2);
  faceUpTo(Step::Towel);
  const eng::Sprite* second = view()->redDirt[1];
  driver.down(view()->tool3->position());
  rubAt(second->position() + Vec2{0, 200}, kTowelProbe, 10);  // the towel's top is off the spot
  EXPECT_EQ(second->opacity(), 255);
  EXPECT_EQ(view()->progressBar->percentage(), 0);
  EXPECT_FALSE(view()->isLoopSoundOn);

  rubAt(second->position(), kTowelProbe, 30);
  EXPECT_EQ(second->opacity(), 255 - 30 * 4);
  EXPECT_TRUE(view()->isLoopSoundOn);
  driver.up(second->position() - kTowelProbe);  // let go halfway
  EXPECT_FALSE(view()->isLoopSoundOn);
  waitArmed();
  EXPECT_EQ(second->opacity(), 255 - 30 * 4);

  takeAudio();
  driver.down(view()->tool3->position());
  rubAt(second->position(), kTowelProbe, 31);
  EXPECT_EQ(second->opacity(), 11);
  EXPECT_EQ(count(playedFiles(), "PX_080520_V2_towelrubSFX.mp3"), 1);  // back on the next stroke
  rubAt(second->position(), kTowelProbe, 1);
  EXPECT_EQ(second->opacity(), 0);
  EXPECT_EQ(view()->stepCount, 1);
  // The towel shows its first stain at the first clean spot, whichever of the two it was.
  EXPECT_EQ(view()->holder->fileName(), "PX_080520_V2_Use41.png");
  EXPECT_FLOAT_EQ(view()->progressBar->percentage(), float(62 * 0.78));
  rubAt(second->position(), kTowelProbe, 10);
  EXPECT_EQ(second->opacity(), 0);
  EXPECT_FLOAT_EQ(view()->progressBar->percentage(), float(62 * 0.78));
}

// Each time the shower is taken it gets a spray of its own; a stopped spray lets its last drops
// fall and then goes.
TEST_F(View2Test, EveryShowerTakeHasItsOwnSprayAndAStoppedOneGoes) {
  open(2);
  faceUpTo(Step::Shower);
  driver.down(view()->tool4->position());
  EXPECT_EQ(showerSprays(), 1);
  driver.frames(10);
  driver.up(view()->tool4->position());
  EXPECT_EQ(showerSprays(), 1);  // its drops are still falling
  waitArmed();
  driver.wait(1.5);
  EXPECT_EQ(showerSprays(), 0);
  driver.down(view()->tool4->position());
  EXPECT_EQ(showerSprays(), 1);
  EXPECT_TRUE(view()->showerParticle->isActive());
}

TEST_F(View2Test, TheLaserIgnoresAZappedPimpleAndLetsGoAtTheFourthZap) {
  open(2);
  faceUpTo(Step::Laser);
  EXPECT_EQ(view()->progressBack->position(), kBarParked);  // no bar for the laser
  takeAudio();
  driver.down(view()->tool5->position());
  Vec2 first = view()->pimple[0]->position() - kLaserProbe;
  driver.move(first);
  driver.move(first + Vec2{1, 0});
  EXPECT_EQ(count(playedFiles(), "PX_080520_V2_LaserSfx.mp3"), 1);
  for (int i = 1; i < 4; ++i) driver.move(view()->pimple[i]->position() - kLaserProbe);
  EXPECT_FALSE(view()->inHandTool5);  // the finger is still down
  driver.frames(12);                  // 0.2 s: the beam goes out and the laser heads home
  EXPECT_FALSE(view()->laserBeam->isVisible());
  waitArmed();
  EXPECT_EQ(view()->stepNumber, 6);
  EXPECT_EQ(view()->tool6->opacity(), 254);
}

// A finger lifted while the fourth zap's beam still shows must not send the laser home a second
// time or arm the laser again with nothing left to zap: the next step is the dropper's.
TEST_F(View2Test, LiftingJustAfterTheFourthZapGoesOnToTheDropper) {
  open(2);
  faceUpTo(Step::Laser);
  driver.down(view()->tool5->position());
  for (const eng::Sprite* p : view()->pimple) driver.move(p->position() - kLaserProbe);
  driver.frames(5);
  driver.up(view()->pimple[3]->position() - kLaserProbe);
  for (int frame = 0; frame < 3 * 60; ++frame) {
    driver.frames(1);
    ASSERT_NE(view()->tool5->opacity(), 254) << "the laser was armed again, frame " << frame;
    ASSERT_FALSE(view()->stepNumber == 5 && !view()->isBusy) << "step 5 re-armed, frame " << frame;
  }
  EXPECT_EQ(view()->stepNumber, 6);
  EXPECT_FALSE(view()->isBusy);
  EXPECT_EQ(view()->tool6->opacity(), 254);
}

TEST_F(View2Test, ADropperTapBeforeItReachesTheNextPimpleIsIgnored) {
  open(2);
  faceUpTo(Step::Dropper);
  bring(view()->tool6, view()->greenPimple[0]->position(), kDropperNozzle);
  waitArmed();
  driver.tap(view()->dropper->position());
  driver.wait(0.7);  // on its way to the second pimple
  driver.tap(view()->dropper->position());
  EXPECT_EQ(view()->stepCount, 1);
  waitArmed();
  EXPECT_EQ(view()->dropper->position(), kDropperAbove[1]);
  driver.tap(view()->dropper->position());
  EXPECT_EQ(view()->stepCount, 2);
}

TEST_F(View2Test, TweezersCarryOneBlackheadAtATimeAndMayBePutDownOnTheFace) {
  open(2);
  faceUpTo(Step::Kit);
  driver.tap(view()->tool7->position());
  waitArmed();
  driver.down(view()->tool7->position());
  driver.move(view()->blackhead[0]->position() - kTweezersProbe);
  ASSERT_EQ(view()->holdingDirt, 1);
  driver.move(view()->blackhead[1]->position() - kTweezersProbe);
  EXPECT_TRUE(view()->blackhead[1]->isVisible());  // the tips are full
  Vec2 putDown{500, 400};
  driver.move(putDown);
  driver.up(putDown);
  waitArmed();
  EXPECT_EQ(view()->stepNumber, 10);
  EXPECT_EQ(view()->tweezers->position(), putDown);
  EXPECT_TRUE(view()->tipDirt->isVisible());
  driver.frames(60);
  EXPECT_NEAR(hintPoint().x, (view()->dustbin->position() - kTweezersProbe).x, 1);
  EXPECT_NEAR(hintPoint().y, (view()->dustbin->position() - kTweezersProbe).y, 1);

  driver.down(putDown);
  driver.move(view()->dustbin->position() - kTweezersProbe);
  EXPECT_FALSE(view()->tipDirt->isVisible());
  waitArmed();
  EXPECT_EQ(view()->stepCount, 1);
  EXPECT_EQ(view()->stepNumber, 9);
  EXPECT_EQ(view()->tweezersPart->opacity(), 254);
}

// The fourth blackhead in the bin ends the kit: the bin slides out, the kit shrinks away, the
// trimmer comes with the bar. The emptied kit is never armed again, so a touch during its exit,
// which the shrinking kit turns into its own corner, takes nothing.
TEST_F(View2Test, TheFourthBlackheadHandsOverToTheTrimmerOnly) {
  open(2);
  faceUpTo(Step::Kit);
  driver.tap(view()->tool7->position());
  waitArmed();
  for (int i = 0; i < 3; ++i) {
    driver.down(view()->tool7->position());
    driver.move(view()->blackhead[i]->position() - kTweezersProbe);
    driver.move(view()->dustbin->position() - kTweezersProbe);
    driver.up(view()->dustbin->position() - kTweezersProbe);
    waitArmed();
  }
  driver.down(view()->tool7->position());
  driver.move(view()->blackhead[3]->position() - kTweezersProbe);
  driver.move(view()->dustbin->position() - kTweezersProbe);
  driver.up(view()->dustbin->position() - kTweezersProbe);
  int armings = 0;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    bool wasBusy = view()->isBusy;
    if (frame % 10 == 0) driver.tap({384, 600});
    driver.frames(1);
    ASSERT_NE(view()->tweezersPart->opacity(), 254) << "frame " << frame;
    ASSERT_FALSE(view()->inHandTweezers) << "frame " << frame;
    if (wasBusy && !view()->isBusy) ++armings;
  }
  EXPECT_EQ(armings, 1);
  EXPECT_EQ(view()->stepNumber, 11);
  EXPECT_EQ(view()->tool8->opacity(), 254);
  EXPECT_EQ(view()->dustbin->position(), kDustbinOut);
  EXPECT_EQ(view()->progressBack->position(), kBarShown);
}

TEST_F(View2Test, TheTrimmerStaysLowWhileItsCombFollowsTheFinger) {
  open(2);
  faceUpTo(Step::Trimmer);
  driver.down(view()->tool8->position());
  driver.move({300, 950});
  EXPECT_EQ(view()->trimmer->position(), (Vec2{300, kTrimmerHighest}));
  EXPECT_EQ(view()->touchProbe->position(), (Vec2{300, 950} + kTrimmerProbe));
}

TEST_F(View2Test, TheScannerLetGoShortOfTheSpotHidesItsWindowAtOnce) {
  open(2);
  faceUpTo(Step::Scanner);
  driver.down(view()->tool9->position());
  driver.move({300, 400});
  EXPECT_EQ(view()->xrayStencil->position(), (Vec2{300, 400} + kXrayCorner));
  driver.up({300, 400});
  EXPECT_EQ(view()->xrayStencil->position(), TreatmentScene::kOffScreen);
  EXPECT_EQ(view()->scannerTop->position(), (Vec2{300, 400}));  // it glides home
  waitArmed();
  EXPECT_TRUE(view()->tool9->isVisible());
  EXPECT_EQ(view()->stepNumber, 12);
}

}  // namespace
}  // namespace view2test
