// The scene's buttons and back key in every phase, the level button racing a phase change, and
// the finale's way on to the fifth patient.
#include "engine/audio.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "tests/game_view4/view4_fixture.h"

namespace view4test {
namespace {

using eng::Vec2;

bool bgTrackPaused() {
  return eng::recordingAudio()->isPaused(soundID);
}

// Right at the start of every phase the stage is still busy; the back key and the level button
// open the popup all the same.
TEST_F(View4Test, BackKeyAndLevelButtonOpenThePopupInEveryPhaseWhileBusy) {
  for (int phase = 1; phase <= 5; ++phase) {
    for (bool key : {true, false}) {
      SCOPED_TRACE("phase " + std::to_string(phase) + (key ? ", back key" : ", level button"));
      eng::director().reset();
      TearDown();
      SetUp();
      open(phase);
      ASSERT_TRUE(view()->isBusy);
      if (key)
        driver.back();
      else
        driver.tap(view()->levelButton->position());
      driver.wait(0.3);
      EXPECT_EQ(stack(), (std::vector<std::string>{"View4", "Ad_Popup"}));
      EXPECT_TRUE(bgTrackPaused());
    }
  }
}

// The level button pauses the sound at once and opens the popup 0.2 s later. Pressed while the
// openers slide out, the scene moves on inside those 0.2 s: no popup comes, and the sound plays.
TEST_F(View4Test, LevelButtonJustBeforeThePhaseChangeLeavesTheSoundOn) {
  open(4);
  waitArmed();
  driver.tap({718, 614});
  driver.wait(0.38);
  driver.tap(view()->levelButton->position());
  EXPECT_TRUE(bgTrackPaused());
  driver.wait(0.5);
  EXPECT_EQ(RSCENENO, 5);
  EXPECT_EQ(stack(), std::vector<std::string>{"View4"});
  EXPECT_FALSE(bgTrackPaused());
}

TEST_F(View4Test, FinaleShowsHerHappyAndItsNextButtonOpensTheFifthPatient) {
  open(5);
  const auto* girl = view()->patient;
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->currentAnimation(1), "Idel_eb_happy");
  EXPECT_EQ(girl->slotState("Red_path")->alpha, 0) << "the sore patch is gone";
  driver.wait(1.6);
  EXPECT_EQ(view()->nextButton->position(), (Vec2{710, 950.0f + BtnPosI5}));
  driver.tap(view()->nextButton->position());
  EXPECT_EQ(LEVEL_NO, 6);
  driver.wait(0.6);
  EXPECT_EQ(top(), "LodingScreen");
}

}  // namespace
}  // namespace view4test
