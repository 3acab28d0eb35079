// The germ game: shots, hits and the end of the game.
#include <algorithm>
#include <cmath>

#include "game/app/globals.h"
#include "tests/game_view4/view4_fixture.h"

namespace view4test {
namespace {

using eng::Vec2;

constexpr float kFallInHalfASecond = 1300.0f / 3.0f / 2.0f;

int cannonShots(const std::vector<std::string>& played) {
  return int(std::count(played.begin(), played.end(), "PX_080520_V4Mini_CanonSFX.mp3"));
}

TEST_F(View4Test, ShotsNeedATapAboveTheFloorAndAReadyCannon) {
  open(3);
  waitArmed();
  struct Tap {
    const char* what;
    Vec2 at;
    double waitBefore;
    bool fires;
  };
  const Tap taps[] = {
      {"on the floor line", {300, 400}, 0, false},
      {"just above it", {300, 401}, 0, true},
      {"again at once: the cannon is not ready", {500, 700}, 0.2, false},
      {"once it is ready again", {600, 700}, 0.35, true},
  };
  size_t bubbles = 0;
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.what);
    if (t.waitBefore > 0) driver.wait(t.waitBefore);
    takeAudio();
    driver.tap(t.at);
    bubbles += t.fires;
    EXPECT_EQ(view()->bullets.size(), bubbles);
    EXPECT_EQ(cannonShots(playedFiles()), t.fires ? 1 : 0);
  }
  // The cannon turns towards the last tap: right of it is a clockwise (positive) turn.
  Vec2 gun = view()->gun->position();
  float expected = std::atan2(700 - gun.y, 600 - gun.x) * -57.29578f + 90;
  EXPECT_NEAR(view()->gun->rotation(), expected, 0.01f);
  EXPECT_GT(view()->gun->rotation(), 0);
}

TEST_F(View4Test, TwentyHitsFillTheBarAndTheLastOneEndsTheGameAtOnce) {
  open(3);
  waitArmed();
  double end = eng::director().time() + 90;
  while (RSCENENO == 3 && eng::director().time() < end) {
    float before = view()->progressBar->percentage();
    shootOnce();
    if (RSCENENO == 3) {
      EXPECT_LE(view()->progressBar->percentage(), before + 5);
    }
  }
  EXPECT_EQ(RSCENENO, 4);
  EXPECT_EQ(top(), "View4");
  EXPECT_NE(view()->rightOpenerSet, nullptr) << "the openers' phase follows the game";
}

// Two germs side by side under one bubble. Play never lines two germs up like this (they come
// one every 2 s), so the test makes the scene's own spawn and fire calls itself.
class OverlappingGerms : public View4Test {
 protected:
  // Spawns germs in this frame until two of them lie one on the other (a bubble then meets both
  // in the same frame, from whichever side it comes), and returns where they will be when a
  // bubble fired now arrives.
  Vec2 twoGermsTogether() {
    View4* v = mutableView();
    for (int tries = 0; tries < 400; ++tries) {
      v->RandGen(0);
      const eng::Sprite* fresh = v->germs.back();
      for (const eng::Sprite* g : v->germs) {
        if (g == fresh || g->positionY() != fresh->positionY()) continue;
        if (std::abs(g->positionX() - fresh->positionX()) < 3)
          return Vec2{(g->positionX() + fresh->positionX()) / 2,
                      fresh->positionY() - kFallInHalfASecond};
      }
    }
    ADD_FAILURE() << "no two germs lay one on the other";
    return {};
  }
  int liveGerms() const {
    int n = 0;
    for (const eng::Sprite* g : view()->germs) n += g->opacity() == 255;
    return n;
  }
};

TEST_F(OverlappingGerms, OneBubbleHitsOneGerm) {
  open(3);
  waitArmed();
  Vec2 at = twoGermsTogether();
  int before = liveGerms();
  mutableView()->updateAngle(at);
  driver.wait(0.55);
  EXPECT_EQ(view()->progressBar->percentage(), 5);
  EXPECT_EQ(liveGerms(), before - 1);
}

TEST_F(OverlappingGerms, TheHitThatFillsTheBarChangesThePhaseOnce) {
  open(3);
  waitArmed();
  View4* v = mutableView();
  // Nineteen hits, one germ and one bubble at a time.
  for (int i = 0; i < 60 && view()->progressBar->percentage() < 95; ++i) {
    v->RandGen(0);
    Vec2 g = v->germs.back()->position();
    v->updateAngle(g - Vec2{0, kFallInHalfASecond});
    driver.frames(31);
  }
  ASSERT_EQ(view()->progressBar->percentage(), 95);
  v->updateAngle(twoGermsTogether());
  for (int i = 0; i < 40 && RSCENENO == 3; ++i) driver.frames(1);
  driver.frames(2);
  EXPECT_EQ(RSCENENO, 4);
  EXPECT_EQ(top(), "View4");
  EXPECT_EQ(view()->stepNumber, 14);
}

}  // namespace
}  // namespace view4test
