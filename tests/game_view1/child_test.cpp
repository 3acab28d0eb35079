// The eye patient as a small child meets it: the hint hand leads the finger to where it must go
// (a tool that works through its tip is shown with the finger below the tip), a rub is shown as a
// rub and answers every move, and a touch that does nothing still gets a soft answer.
#include <algorithm>
#include <functional>

#include "engine/director.h"
#include "tests/game_view1/view1_fixture.h"

namespace view1test {
namespace {

using eng::Vec2;

int sparklesShown() {
  int n = 0;
  for (auto& c : View1Test::view()->children())
    if (auto* s = dynamic_cast<const eng::Sprite*>(c.get())) n += s->fileName() == "RubSparkle.png";
  return n;
}

// Where each tool's hint ends: the target less the tool's working-end offset from the finger.
// The glide takes 0.8 s; a rub's strokes come back to that point every half second after it.
TEST_F(View1Test, ToolHintsEndWhereTheFingerMustGo) {
  struct Case {
    const char* name;
    int phase;
    std::function<void()> before;
    double at;  // seconds after arming when the hand is on the point
    std::function<Vec2()> expected;
  };
  const Case cases[] = {
      {"magnifier: its lens on the eye", 2,
       [this] {
         lamp();
         pluckers();
       },
       0.85,
       [] {
         return Vec2{265, 305} - Vec2{-100, 100};
       }},
      {"dropper: its nozzle on the eye", 3, [] {}, 0.85,
       [] {
         return view()->eyes[0].ball->position() - Vec2{0, 232};
       }},
      {"tissue: on the drop", 3, [this] { treatmentUpTo(Step::Wipes); }, 1.3,
       [] { return view()->eyeDrop[0]->position(); }},
      {"cotton bud: its tip on the first dust spot", 3, [this] { treatmentUpTo(Step::Dust); }, 1.3,
       [] {
         return view()->dust[0][0]->position() - Vec2{0, 175};
       }},
      {"syringe: its needle on the target", 3, [this] { treatmentUpTo(Step::Syringe); }, 0.85,
       [] {
         return view()->zoomTarget[0]->position() - Vec2{175, 175};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.phase);
    waitArmed();
    c.before();
    ASSERT_TRUE(hintShown());
    driver.wait(c.at);
    Vec2 got = hintPoint(), want = c.expected();
    EXPECT_NEAR(got.x, want.x, 1.5);
    EXPECT_NEAR(got.y, want.y, 1.5);
  }
}

// A child who puts the finger where the hand went and rubs there cleans the spot (before, the
// hand pointed at the spot itself, and rubbing there for 4 s left it untouched), and sees
// twinkles while it works.
TEST_F(View1Test, RubbingWhereTheHandRubsCleansTheSpotAndTwinkles) {
  open(3);
  treatmentUpTo(Step::Dust);
  eng::Sprite* spot = view()->dust[0][0];
  Vec2 finger = spot->position() - Vec2{0, 175};
  dragFromTray(finger, false);
  int most = 0;
  for (int i = 0; i < 60 && spot->isVisible(); ++i) {
    rub(finger, 1);
    most = std::max(most, sparklesShown());
  }
  EXPECT_FALSE(spot->isVisible());
  EXPECT_GT(most, 0);
}

// Touches that change nothing: the face while the scene is busy, the tray when the next step is
// a tap on the eye, an empty spot. Each gets the soft sound only, and the step and its hint stay.
TEST_F(View1Test, ATouchThatDoesNothingGetsTheSoftAnswerOnly) {
  open(3);
  waitArmed();
  treatmentUpTo(Step::Games);  // the eyeball is to be tapped next
  ASSERT_TRUE(hintShown());
  Vec2 hint = hintPoint();
  takeAudio("");
  for (Vec2 p : {trayPoint(), Vec2{700, 150}, Vec2{384, 760}}) {
    driver.tap(p);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"Soft Tap.mp3"});
  }
  EXPECT_FALSE(view()->gameStarted);
  EXPECT_FALSE(view()->isBusy);
  EXPECT_TRUE(hintShown());
  EXPECT_EQ(view()->idleTouches(), 3);
  driver.wait(1.1);  // the pulse goes on where it was
  EXPECT_EQ(hintPoint(), hint);
}

}  // namespace
}  // namespace view1test
