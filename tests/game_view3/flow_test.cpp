// The first and last looks at the boy, the way from one sub-scene to the next, and leaving for
// the next patient.
#include <string>

#include "engine/audio.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/treatments/View3/view3_tables.h"
#include "tests/game_view3/view3_fixture.h"

namespace view3test {
namespace {

using eng::Vec2;
using namespace view3;

bool bgTrackPaused() {
  return eng::recordingAudio()->isPaused(soundID);
}

// Let go anywhere but the ear, the magnifier (its own tray item) glides back to where it lay,
// and the hint comes back half a second later.
TEST_F(View3Test, TheMagnifierLetGoOffTheEarGoesBackToItsPlace) {
  open(1);
  waitArmed();
  drag(kMagnifierRest, {300, 400});
  EXPECT_FALSE(view()->holdingMagnifier);
  EXPECT_FALSE(hintShown());
  driver.wait(0.45);
  EXPECT_FALSE(hintShown());
  driver.wait(0.1);
  EXPECT_EQ(view()->magnifier->position(), kMagnifierRest);
  EXPECT_TRUE(hintShown());
  EXPECT_FALSE(view()->isBusy);
  // Taken again from there, it finds the ear.
  drag(kMagnifierRest, kEarHint - kMagnifierProbe);
  EXPECT_TRUE(view()->stepDone1);
}

// The level button pauses the sound at once and opens the popup 0.2 s later; a sub-scene change
// inside those 0.2 s must not leave the next sub-scene without its sound.
TEST_F(View3Test, TheLevelButtonJustBeforeASubSceneChangeLeavesTheSoundOn) {
  open(1);
  waitArmed();
  drag(kMagnifierRest, kEarHint - kMagnifierProbe);
  driver.wait(1.4);  // the change comes 1.5 s after the magnifier found the ear
  driver.tap(view()->levelButton->position());
  EXPECT_TRUE(bgTrackPaused());
  driver.wait(1.0);
  EXPECT_EQ(RSCENENO, 2);
  EXPECT_EQ(stack(), std::vector<std::string>{"View3"});
  EXPECT_FALSE(bgTrackPaused());
}

TEST_F(View3Test, WithTheHeadphonesOnHeDancesAndOnlyTheNextButtonLeadsOn) {
  open(5);
  waitArmed();
  drag(kHeadphonesRest, kHeadHint);
  driver.wait(0.6);
  const auto* boy = view()->patient;
  EXPECT_EQ(boy->currentAnimation(1), "Music");
  EXPECT_EQ(boy->slotState("Head_phon")->alpha, 1.0f);
  EXPECT_EQ(boy->slotState("Red_path")->alpha, 0.0f);
  // Nothing more to do on the stage until the next button comes.
  drag(kHeadphonesRest, kHeadHint);
  EXPECT_FALSE(hintShown());
  driver.wait(2.5);  // the next button comes 3 s after the headphones reach the head
  Vec2 next = view()->nextButton->position();
  ASSERT_EQ(next, Vec2(710, 950.0f + BtnPosI5));
  driver.tap(next);
  driver.wait(0.6);
  EXPECT_EQ(LEVEL_NO, 5);
  EXPECT_EQ(top(), "LodingScreen");
}

}  // namespace
}  // namespace view3test
