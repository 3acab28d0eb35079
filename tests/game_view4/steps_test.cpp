// The intro, the mouth treatment and the openers' removal, played as a child plays them.
#include "game/app/globals.h"
#include "tests/game_view4/view4_fixture.h"

namespace view4test {
namespace {

using eng::Vec2;

const HintRow kIntroHint{0, false, {653, 353}, {392, 372}};

TEST_F(View4Test, EntryToolOnHerMouthOpensTheCloseUp) {
  open(1);
  play(kIntroHint);
  driver.wait(0.6);
  EXPECT_EQ(RSCENENO, 2);
  EXPECT_EQ(top(), "View4");
  EXPECT_TRUE(missingAssets().empty());
}

// Every hint of the close-up, followed exactly: the finger ends where the hand ends and each
// tool does its work there, also on the tonsils and blood spots inside the mouth.
TEST_F(View4Test, FollowingEveryHintTreatsTheWholeMouth) {
  open(2);
  for (const HintRow& row : kMouthHints) {
    play(row);
    if (HasFatalFailure()) return;
  }
  driver.wait(0.6);
  EXPECT_EQ(RSCENENO, 3);
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(View4Test, ToolLetGoShortOfItsTargetComesHomeAndIsArmedAgainAfterAMoment) {
  open(1);
  waitArmed();
  const eng::Sprite* tool = view()->entryTool;
  Vec2 home = tool->position();
  drag(home, {600, 300});
  EXPECT_FALSE(view()->holdingEntryTool);
  EXPECT_TRUE(view()->isBusy);
  driver.wait(0.6);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(tool->opacity(), 253) << "still taken until the step is armed again";
  driver.tap(home);
  EXPECT_FALSE(view()->holdingEntryTool);
  driver.wait(0.15);
  EXPECT_EQ(view()->stepNumber, 0);
  EXPECT_EQ(tool->opacity(), 254);
  EXPECT_FALSE(view()->isBusy);
  EXPECT_TRUE(hintShown());
  EXPECT_EQ(tool->position(), home);
}

TEST_F(View4Test, OnlyTheArmedToolCanBeTaken) {
  open(2);
  waitArmed();
  // Both openers are on the tray; the left one is idle (255) while the right one is armed.
  driver.down(kMouthHints[1].from);
  EXPECT_FALSE(view()->holdingLeftOpener);
  EXPECT_FALSE(view()->isBusy);
  driver.up(kMouthHints[1].from);
  driver.down(kMouthHints[0].from);
  EXPECT_TRUE(view()->holdingRightOpener);
  driver.up(kMouthHints[0].from);
}

TEST_F(View4Test, RightOpenerOnTheLeftCornerDoesNothing) {
  open(2);
  waitArmed();
  // Its hook, 174 points left of the finger, on the left corner's zone.
  drag(kMouthHints[0].from, {414, 511});
  driver.wait(0.8);
  EXPECT_EQ(view()->stepNumber, 1);
  EXPECT_FALSE(view()->rightOpenerSet->isVisible());
}

// The tonsils sit inside the mouth, whose own space is 140 points above the layer's. A tool held
// well above the drawn tonsil, where the tonsil's box would lie if it were read in the mouth's
// space, must not take it.
TEST_F(View4Test, ToolAboveTheMouthDoesNotReachTheTonsil) {
  struct Case {
    int step;
    Vec2 above;  // clear of the drawn tonsil, over its box read in the mouth's space
  };
  const Case cases[] = {{3, {264, 800}}, {5, {264, 850}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    eng::director().reset();
    TearDown();
    SetUp();
    open(2);
    mouthUpTo(c.step);
    waitArmed();
    const HintRow& row = kMouthHints[size_t(c.step - 1)];
    // Round the right side of the mouth, where nothing of this step is, to the point above.
    driver.down(row.from);
    for (Vec2 p : {Vec2{700, 200}, Vec2{700, 500}, Vec2{700, c.above.y}, c.above}) driver.move(p);
    EXPECT_EQ(view()->stepNumber, c.step);
    driver.up(c.above);
    driver.wait(0.8);
    EXPECT_EQ(view()->stepNumber, c.step);
    EXPECT_FALSE(view()->isBusy);
  }
}

TEST_F(View4Test, SuctionAndCreamCountEachSpotOnce) {
  open(2);
  mouthUpTo(10);
  waitArmed();
  // A second tap while the suction moves to the next spot does nothing: it is taken until armed.
  driver.tap(kMouthHints[9].from);
  driver.wait(0.3);
  driver.tap(view()->suctionInHand->position());
  EXPECT_EQ(view()->actionCount, 1);
  play(kMouthHints[10]);
  waitArmed();
  ASSERT_EQ(view()->stepNumber, 11);

  // One stroke whose nozzle covers the two close pimples on the right creams both, once each.
  Vec2 bothRight{735, 560};
  drag(kMouthHints[11].from, bothRight, /*lift=*/false);
  driver.move(bothRight + Vec2{2, 0});
  driver.move(bothRight);
  EXPECT_EQ(view()->actionCount, 2);
  EXPECT_NE(view()->creamDrop[2]->opacity(), 255);
  EXPECT_NE(view()->creamDrop[3]->opacity(), 255);
  // Let go after two: the tube goes home, the two stay creamed and the hint leads to a fresh one.
  driver.up(bothRight);
  waitArmed();
  EXPECT_EQ(view()->stepNumber, 11);
  EXPECT_EQ(view()->actionCount, 2);
  play(kMouthHints[11]);
  play(kMouthHints[12]);
  waitArmed();
  EXPECT_EQ(view()->stepNumber, 12);
  EXPECT_EQ(view()->actionCount, 0);
}

// Back from the germ game, the right opener stands mostly off screen: the pulse shows where a
// finger reaches it, and a tap there takes both openers out.
TEST_F(View4Test, OpenersComeOutFromTheirHintPoint) {
  open(4);
  waitArmed();
  driver.frames(1);
  Vec2 hint = hintPoint();
  EXPECT_NEAR(hint.x, 718, 0.5f);
  EXPECT_NEAR(hint.y, 614, 0.5f);
  EXPECT_TRUE(view()->rightOpenerSet->boundingBox().containsPoint(hint));
  driver.tap(hint);
  driver.wait(0.6);
  EXPECT_EQ(RSCENENO, 5);
  EXPECT_EQ(top(), "View4");
  EXPECT_TRUE(missingAssets().empty());
}

}  // namespace
}  // namespace view4test
