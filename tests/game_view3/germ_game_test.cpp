// The germ game: the cannon held, slid and turned, bullets that pop only their own kind, and the
// twentieth pop that ends the game once.
#include <string>

#include "engine/director.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/View3/view3_tables.h"
#include "tests/game_view3/view3_fixture.h"

namespace view3test {
namespace {

using eng::Vec2;
using namespace view3;

int completions(const std::vector<std::string>& files) {
  int n = 0;
  for (auto& f : files) n += f.rfind("EventCompleteSFX", 0) == 0;
  return n;
}

TEST_F(View3Test, AQuickTapTurnsTheCannonWithoutFiringAndATouchWhileItTurnsDoesNothing) {
  open(4);
  driver.wait(1);
  const eng::Sprite* cannon = view()->cannon;
  ASSERT_EQ(cannon->tag(), 1);
  driver.tap(kCannonAt);
  EXPECT_EQ(cannon->opacity(), 253);
  driver.tap(kCannonAt);  // still turning
  driver.wait(0.3);
  EXPECT_TRUE(view()->bullets.empty());
  EXPECT_EQ(cannon->opacity(), 255);
  EXPECT_EQ(cannon->tag(), 2);
  EXPECT_FLOAT_EQ(cannon->rotation(), 180);
}

TEST_F(View3Test, TheCannonSlidesOnlyWithinItsRangeButThePressItselfMayLandOutside) {
  open(4);
  driver.wait(1);
  const eng::Sprite* cannon = view()->cannon;
  driver.down(kCannonAt);
  driver.move({10, kCannonAt.y});
  EXPECT_FLOAT_EQ(cannon->positionX(), kCannonMinX);
  driver.move({760, kCannonAt.y});
  EXPECT_FLOAT_EQ(cannon->positionX(), kCannonMaxX);
  driver.up({760, kCannonAt.y});
  driver.wait(0.3);
  driver.down({kCannonMaxX + 60, kCannonAt.y});
  EXPECT_FLOAT_EQ(cannon->positionX(), kCannonMaxX + 60);
  driver.up({kCannonMaxX + 60, kCannonAt.y});
}

// Bullets of one kind vanish on a germ of the other kind, which stays.
TEST_F(View3Test, BulletsOfTheOtherKindAreAbsorbedAndPopNothing) {
  open(4);
  driver.wait(2.2);  // the first row has come
  ASSERT_FALSE(view()->germs.empty());
  const eng::Sprite* germ = view()->germs.front();
  if (germ->tag() == view()->cannon->tag()) {
    driver.tap(kCannonAt);  // turn it to the other kind
    driver.wait(0.3);
  }
  ASSERT_NE(germ->tag(), view()->cannon->tag());
  driver.down(kCannonAt);
  driver.move({germ->positionX(), kCannonAt.y});
  driver.wait(4);  // the row falls into the bullets' reach and many reach it
  EXPECT_TRUE(germ->isVisible());
  EXPECT_EQ(view()->progressBar->percentage(), 0);
  int absorbed = 0;
  for (const eng::Sprite* b : view()->bullets) absorbed += !b->isVisible();
  EXPECT_GT(absorbed, 0);
  driver.up({germ->positionX(), kCannonAt.y});
}

// Two matching hits in one pass, the first of them the twentieth: the game ends once, and the
// second germ is left alone.
TEST_F(View3Test, TheTwentiethPopEndsTheGameOnceEvenWithAnotherHitInTheSamePass) {
  open(4);
  View3* v = dynamic_cast<View3*>(gametest::RunningLayer());
  ASSERT_NE(v, nullptr);
  v->progressBar->setPercentage(95);
  for (Vec2 at : {Vec2{200, 600}, Vec2{500, 600}}) {
    eng::Sprite* germ = Gen.GetSprite(v, 1, "PX_080520_V3Germ1.png", at);
    germ->setTag(1);
    v->germs.push_back(germ);
    eng::Sprite* bullet = Gen.GetSprite(v, 1, "PX_080520_V3Bullet.png", at);
    bullet->setTag(1);
    v->bullets.push_back(bullet);
  }
  const eng::Sprite* second = v->germs[1];
  takeAudio("");
  driver.frames(1);
  EXPECT_EQ(completions(playedFiles()), 1);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(RSCENENO, 5);
  driver.wait(1);
  EXPECT_EQ(stack(), std::vector<std::string>{"View3"});
  EXPECT_EQ(RSCENENO, 5);
  ASSERT_NE(view(), nullptr);
  EXPECT_NE(view()->headphonesInTray, nullptr);
}

}  // namespace
}  // namespace view3test
