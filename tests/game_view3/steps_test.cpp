// The cleaning steps of the outer ear and the ear canal, and the edge cases where a wrong answer
// would let the child run a step early, lose a tool or count something twice.
#include <functional>
#include <string>

#include "game/app/globals.h"
#include "game/treatments/View3/view3_tables.h"
#include "tests/game_view3/view3_fixture.h"

namespace view3test {
namespace {

using eng::Vec2;
using namespace view3;

bool played(const std::vector<std::string>& files, const std::string& file) {
  return std::find(files.begin(), files.end(), file) != files.end();
}

// A take or a tap counts only for the step being played: the box tapped a second time, a tool
// lying hidden under another, the cotton bud over drops that have not come yet. Each touch is
// answered as one that does nothing.
TEST_F(View3Test, ATouchForAnyStepButTheCurrentOneDoesNothing) {
  struct Case {
    const char* name;
    std::function<void()> reach;  // plays up to the step the touch is made in
    std::function<void()> touch;
    std::function<void()> check;
    bool idleAnswer;  // the touch itself is one that does nothing (not a move of a held tool)
  };
  const Case cases[] = {
      {"the box again while the gunk is being cleaned",
       [this] {
         open(3);
         canalUpTo(Canal::Gunk);
       },
       [this] { driver.tap(kBoxHint); },
       [this] {
         EXPECT_FALSE(view()->stepDone5);
         EXPECT_FALSE(view()->isBusy);
       },
       true},
      {"the hidden tweezers while the water is still in the ear",
       [this] {
         open(2);
         outerEarUpTo(Ear::Water);
       },
       // above the pipe on the tray, inside the hidden tweezers' pick-up box
       [this] { drag({384, 150}, {300, 600}); },
       [this] {
         EXPECT_FALSE(view()->holdingTweezers);
         EXPECT_FALSE(view()->tweezersInHand->isVisible());
         EXPECT_EQ(view()->tweezersInHand->position(), kTrayHigh);
       },
       true},
      {"the cotton bud over the drops before the rinse",
       [this] {
         open(3);
         canalUpTo(Canal::Gunk);
         driver.down(kTrayHigh);
       },
       // the bud's tip on the first drop's spot, clear of the gunk
       [this] { rub(Vec2{452, 530} - kBudProbe, 60); },
       [this] {
         EXPECT_TRUE(view()->holdingBud);
         EXPECT_FALSE(view()->holdingBudAgain);
         EXPECT_EQ(view()->waterDrop[0]->opacity(), 0);
         EXPECT_FALSE(view()->isLoopSoundOn);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.reach();
    takeAudio("");
    int idle = view()->idleTouches();
    c.touch();
    driver.frames(2);
    c.check();
    if (c.idleAnswer) {
      EXPECT_EQ(view()->idleTouches(), idle + 1);
    }
  }
}

TEST_F(View3Test, TweezersLetGoWithABitStayAndCanBeTakenAgain) {
  open(2);
  outerEarUpTo(Ear::Tweezers);
  Vec2 tips = kEarBits[0] - kTweezersProbe;
  driver.down(view()->tweezersInHand->position());
  driver.move(tips);
  ASSERT_FALSE(view()->earBit[0]->isVisible());
  ASSERT_EQ(view()->tweezersInHand->opacity(), 254);
  // Dropped anywhere but the dish, the bit stays in the tweezers.
  driver.move({400, 700});
  EXPECT_EQ(view()->tweezersInHand->opacity(), 254);
  driver.up({400, 700});
  Vec2 left = view()->tweezersInHand->position();
  EXPECT_EQ(left, Vec2(400, 700) + kTweezersHand);
  EXPECT_FALSE(view()->holdingTweezers);
  EXPECT_EQ(view()->tweezersInHand->fileName(), "PX_080520_V3S2Plucker2U.png");
  EXPECT_TRUE(hintShown());

  // A drag that does not begin on them leaves them where they are.
  drag({650, 300}, {200, 500});
  EXPECT_EQ(view()->tweezersInHand->position(), left);

  // Picked up again where they lie, they drop the bit in the dish.
  driver.down(left);
  driver.move(kDishHint - kTweezersProbe);
  EXPECT_EQ(view()->tweezersInHand->opacity(), 255);
  EXPECT_EQ(view()->bitInTray[0]->scaleX(), 1.0f);
  driver.up(kDishHint - kTweezersProbe);
}

TEST_F(View3Test, TheTubeCreamsFourSpotsOneTapEachAndIgnoresTapsMidSqueeze) {
  open(2);
  outerEarUpTo(Ear::Squeezes);
  for (int spot = 0; spot < 4; ++spot) {
    SCOPED_TRACE(spot + 1);
    Vec2 tube = kPimples[spot] + kTubeFromSpot;
    driver.tap(tube);
    driver.tap(tube);  // while the squeeze runs
    driver.wait(0.3);
    driver.tap(tube);
    waitArmed();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view()->cream[i]->scaleX() > 0, i <= spot) << i;
  }
  EXPECT_TRUE(view()->stepDone8);
  EXPECT_FALSE(view()->stepDone9);
}

TEST_F(View3Test, TheSecondBoxOpensLikeTheFirst) {
  open(3);
  canalUpTo(Canal::BoxAgain);
  const View3* v = view();
  Vec2 mid{150, 75};  // the box's centre in its own space
  ASSERT_EQ(v->budBoxCap->position(), mid);
  ASSERT_TRUE(v->budBoxStick->isVisible());
  ASSERT_EQ(v->budInTray->scaleX(), 0.0f);
  driver.tap(kBoxHint);
  driver.wait(2.0);
  EXPECT_GT(v->budBoxCap->positionX(), 768);      // flown off to the right
  EXPECT_GT(v->budBoxStick->positionY(), mid.y);  // sliding out
  driver.wait(1.1);
  EXPECT_EQ(v->budInTray->scaleX(), 1.0f);
  waitArmed();
  EXPECT_TRUE(v->stepDone5);
  EXPECT_FALSE(v->stepDone6);
}

TEST_F(View3Test, TheCanalEndsWithTheGermFoundAndTheGameASecondLater) {
  open(3);
  canalUpTo(Canal::Glass);
  EXPECT_EQ(view()->germInView->opacity(), 0);
  drag(kTrayHigh, kCanalHint - kMagnifierProbe);
  driver.wait(0.5);  // the magnifier reaches the canal
  EXPECT_EQ(view()->germInView->opacity(), 255);
  driver.wait(0.9);
  EXPECT_EQ(RSCENENO, 3);
  driver.wait(0.2);
  EXPECT_EQ(RSCENENO, 4);
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(View3Test, TheOuterEarEndsThreeSecondsAfterTheDrop) {
  open(2);
  outerEarUpTo(Ear::Dropper);
  drag(kTrayHigh, kDropperHint - kDropperProbe);
  driver.wait(0.5);  // the dropper reaches the ear and lets the drop go
  EXPECT_TRUE(played(playedFiles(), "PX_080520_V1DropperSound.mp3"));
  driver.wait(2.9);
  EXPECT_EQ(RSCENENO, 2);
  driver.wait(0.2);
  EXPECT_EQ(RSCENENO, 3);
  EXPECT_TRUE(missingAssets().empty());
}

}  // namespace
}  // namespace view3test
