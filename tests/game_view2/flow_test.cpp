// The girl before and after her treatment and the clean face: taking the magnifier only once it
// is armed, its way home when let go, the screens handing over, the finale's next button, and
// the level button pressed just as a screen gives way to the next.
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/treatments/View2/view2_tables.h"
#include "tests/game_view2/view2_fixture.h"

namespace view2test {
namespace {

using eng::Vec2;
using namespace view2;

constexpr Vec2 kMagnifierRest{653, 353};

Vec2 magnifierFingerOnFace() {
  return kZoneMagnifier - kMagnifierProbe;
}

TEST_F(View2Test, TheMagnifierWaitsForItsHintComesHomeWhenLetGoAndOpensTheFace) {
  open(1);
  driver.frames(30);  // the magnifier has slid in, but the screen is not armed yet
  driver.tap(kMagnifierRest);
  EXPECT_FALSE(view()->inHandTool1);
  EXPECT_EQ(view()->tool1->opacity(), 255);
  EXPECT_EQ(view()->idleTouches(), 1);  // only the soft "nothing here" answer

  waitArmed();
  EXPECT_TRUE(hintShown());
  drag(kMagnifierRest, {500, 200});  // short of her face
  EXPECT_TRUE(view()->tool1->isVisible() == false);
  EXPECT_FALSE(hintShown());
  driver.wait(0.6);
  EXPECT_EQ(view()->holder->position(), TreatmentScene::kOffScreen);
  EXPECT_TRUE(view()->tool1->isVisible());
  EXPECT_EQ(view()->tool1->position(), kMagnifierRest);
  waitArmed();
  EXPECT_TRUE(hintShown());
  EXPECT_EQ(view()->tool1->opacity(), 254);

  drag(kMagnifierRest, magnifierFingerOnFace());
  EXPECT_EQ(RSCENENO, 1);  // the magnifier glides onto the face first
  driver.wait(0.6);
  EXPECT_EQ(RSCENENO, 2);
  ASSERT_NE(view(), nullptr);
  EXPECT_NE(view()->zoomFace, nullptr);
}

TEST_F(View2Test, TheCleanFaceOpensTheFinaleWhoseNextButtonActsOnce) {
  open(4);
  driver.tap({384, 600});
  EXPECT_EQ(RSCENENO, 4);  // not armed yet
  waitArmed();
  driver.tap({384, 600});
  driver.frames(2);
  ASSERT_EQ(RSCENENO, 5);
  const eng::SkeletonNode* girl = view()->patient;
  ASSERT_TRUE(girl->slotState("Red_path").has_value());
  EXPECT_EQ(girl->slotState("Red_path")->alpha, 0);  // the red patches are gone
  EXPECT_EQ(girl->currentAnimation(1), "Idel_eb_happy");

  driver.wait(1.6);
  Vec2 next = view()->nextButton->position();
  EXPECT_EQ(next, (Vec2{710, 950.0f + BtnPosI5}));
  driver.tap(next);
  driver.tap(next);
  EXPECT_EQ(LEVEL_NO, 4);
  driver.wait(0.6);
  EXPECT_EQ(top(), "LodingScreen");
  driver.wait(6);
  EXPECT_EQ(top(), "View3");
}

// The level button pauses every sound and pushes the popup 0.2 s later. When the magnifier
// reaches her face in those 0.2 s, the screen changes first: the next screen must not be left
// without sound, waiting for a popup that will never come.
TEST_F(View2Test, TheLevelButtonPressedAsTheScreenChangesLeavesTheSoundOn) {
  open(1);
  waitArmed();
  drag(kMagnifierRest, magnifierFingerOnFace());
  driver.wait(0.4);  // the magnifier glides on for 0.5 s, then the face opens
  driver.tap(view()->levelButton->position());
  EXPECT_TRUE(eng::recordingAudio()->isPaused(soundID));
  driver.wait(1);
  EXPECT_EQ(stack(), std::vector<std::string>{"View2"});
  EXPECT_EQ(RSCENENO, 2);
  EXPECT_FALSE(eng::recordingAudio()->isPaused(soundID));
}

}  // namespace
}  // namespace view2test
