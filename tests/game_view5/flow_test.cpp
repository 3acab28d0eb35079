// The boy's three screens handing over: the probe taken only once armed and its scan that nothing
// interrupts, every tool let go short of its target coming home to be armed again, the medicine
// that needs the cap off first, the finale's next button that returns to the level select once,
// and the level button pressed just as the scan gives way to the stomach.
#include <functional>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/treatments/View5/view5_tables.h"
#include "tests/game_view5/view5_fixture.h"

namespace view5test {
namespace {

using eng::Vec2;
using namespace view5;

TEST_F(View5Test, TheProbeWaitsForItsHintAndScansTheTummyWhateverTheFingerDoes) {
  open(1);
  driver.frames(30);  // slid in, but not armed yet
  driver.tap(kProbeRest);
  EXPECT_FALSE(view()->inHandProbe);
  EXPECT_EQ(view()->sonoProbe->opacity(), 255);
  EXPECT_EQ(view()->idleTouches(), 1);  // only the soft "nothing here" answer

  waitArmed();
  ASSERT_TRUE(hintShown());
  drag(kProbeRest, kZoneTummy, /*lift=*/false);
  EXPECT_FALSE(hintShown());
  driver.wait(1);
  // Lifted during the sweep: the probe stays on the tummy and the scan goes on.
  driver.up(kZoneTummy);
  driver.frames(6);
  EXPECT_NEAR(view()->sonoProbe->position().y, kProbeOnTummy.y, 0.5f);
  EXPECT_NEAR(view()->sonoProbe->position().x, kProbeOnTummy.x, kSweep + 0.5f);
  EXPECT_EQ(RSCENENO, 1);
  driver.wait(2.6);
  EXPECT_EQ(RSCENENO, 2);
  ASSERT_NE(view(), nullptr);
  EXPECT_NE(view()->stomach, nullptr);
  EXPECT_EQ(stack(), std::vector<std::string>{"View5"});
}

// Let go short of its target, a tool glides home and its step is armed again 0.7 s later, with a
// new hint from where it rests.
TEST_F(View5Test, AToolLetGoShortComesHomeAndIsArmedAgain) {
  struct Case {
    const char* name;
    int screen;
    std::function<void()> upTo;
    Vec2 rest;
    std::function<const eng::Sprite*()> tool;
    int step;
  };
  const Case cases[] = {
      {"sonography probe", 1, [] {}, kProbeRest, [] { return view()->sonoProbe; }, 0},
      {"suction tool", 2, [this] { stomachUpTo(Step::Suction); }, kSuctionRest,
       [] { return view()->suctionTool; }, 2},
      {"drain", 2, [this] { stomachUpTo(Step::Drain); }, kDrainRest,
       [] { return view()->drainTool; }, 4},
      {"dropper", 2, [this] { stomachUpTo(Step::Dropper); }, kDropperRest,
       [] { return view()->dropper; }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.screen);
    c.upTo();
    waitArmed();
    ASSERT_EQ(view()->stepNumber, c.step);
    drag(c.rest, {300, 140});
    EXPECT_FALSE(hintShown());
    driver.wait(0.6);
    EXPECT_EQ(c.tool()->position(), c.rest);
    EXPECT_EQ(c.tool()->opacity(), 253);
    if (c.step == 4) {
      EXPECT_EQ(view()->dirtyWater->opacity(), 255);  // the water stays
    }
    waitArmed(0.2);
    EXPECT_EQ(view()->stepNumber, c.step);
    EXPECT_EQ(c.tool()->opacity(), 254);
    ASSERT_TRUE(hintShown());  // its glide starts from the tool
    EXPECT_NEAR(hintPoint().x, c.rest.x, 1);
    EXPECT_NEAR(hintPoint().y, c.rest.y, 1);
  }
}

TEST_F(View5Test, TheTabletComesOnlyOnceTheCapIsOffAndGoesBackIntoTheBottleWhenLetGo) {
  open(3);
  driver.frames(30);
  driver.tap(kBottleAt);  // before the first arming
  EXPECT_EQ(view()->cap->opacity(), 255);

  waitArmed();
  // The whole bottle is under its cap: a drag from it takes the cap, not a tablet.
  drag(kBottleAt, kZoneMouth);
  EXPECT_FALSE(view()->inHandTablet);
  EXPECT_EQ(view()->bottle->opacity(), 255);
  EXPECT_EQ(view()->cap->opacity(), 253);
  driver.wait(0.5);
  EXPECT_GT(view()->cap->position().y, 1000);  // flown off

  waitArmed();
  EXPECT_EQ(view()->bottle->opacity(), 254);
  drag(kBottleAt, {600, 300});  // short of his mouth
  driver.wait(0.6);
  EXPECT_EQ(view()->holder->position(), TreatmentScene::kOffScreen);
  waitArmed(0.2);
  ASSERT_TRUE(hintShown());
  EXPECT_NEAR(hintPoint().x, kBottleAt.x, 1);
  EXPECT_NEAR(hintPoint().y, kBottleAt.y, 1);
}

TEST_F(View5Test, TheSwallowedTabletBringsTheFinaleWhoseNextButtonReturnsToTheLevelSelectOnce) {
  open(3);
  const eng::SkeletonNode* boy = view()->patient;
  EXPECT_EQ(boy->currentAnimation(1), "Idel_eb_happy");
  ASSERT_TRUE(boy->slotState("Shadddo").has_value());
  EXPECT_EQ(boy->slotState("Shadddo")->alpha, 1);  // only the scan screen hides his shadow
  cap();
  tablet();
  takeAudio();
  // The tablet glides into his mouth, then he swallows it for as long as "Medicin" lasts.
  for (int i = 0; i < 60 && boy->currentAnimation(1) != "Medicin"; ++i) driver.frames(1);
  ASSERT_EQ(boy->currentAnimation(1), "Medicin");
  EXPECT_EQ(view()->holder->position(), kZoneMouth);
  EXPECT_EQ(playedFiles(), std::vector<std::string>{"PX_080520_Cmn_TabletEatSFX.mp3"});
  EXPECT_FLOAT_EQ(view()->swallowSeconds(), boy->animationDuration("Medicin"));
  driver.wait(view()->swallowSeconds());
  EXPECT_EQ(view()->holder->scale(), 0);
  EXPECT_EQ(boy->currentAnimation(1), "Idel_eb_happy");
  // The stage stays locked; only the buttons answer from here on.
  EXPECT_TRUE(view()->isBusy);

  int levelNo = LEVEL_NO;
  driver.wait(1.6);
  Vec2 next = view()->nextButton->position();
  ASSERT_EQ(next, (Vec2{710, 950.0f + BtnPosI5}));
  driver.tap(next);
  driver.tap(next);
  EXPECT_EQ(LEVEL_NO, levelNo);
  driver.wait(0.6);
  EXPECT_EQ(stack(), std::vector<std::string>{"LevelScreen"});
}

// The level button pauses every sound and pushes the popup 0.2 s later. When the scan ends inside
// those 0.2 s the stomach screen takes over first: it must not be left without sound, waiting
// for a popup that will never come.
TEST_F(View5Test, TheLevelButtonPressedAsTheScanEndsLeavesTheSoundOn) {
  open(1);
  waitArmed();
  drag(kProbeRest, kZoneTummy);
  driver.wait(3.4);  // the probe settles for 0.5 s and sweeps for 3 s
  ASSERT_EQ(RSCENENO, 1);
  driver.tap(view()->levelButton->position());
  EXPECT_TRUE(eng::recordingAudio()->isPaused(soundID));
  driver.wait(1);
  EXPECT_EQ(stack(), std::vector<std::string>{"View5"});
  EXPECT_EQ(RSCENENO, 2);
  EXPECT_FALSE(eng::recordingAudio()->isPaused(soundID));
}

}  // namespace
}  // namespace view5test
