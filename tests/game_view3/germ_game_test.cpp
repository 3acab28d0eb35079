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
// second germ is left alone. The game is played to 95 % as a child plays it (the cannon held
// under germs of its own kind); then, since play seldom lines up two hits in one frame, two of
// the bullets in flight are stopped on two germs of their kind.
TEST_F(View3Test, TheTwentiethPopEndsTheGameOnceEvenWithAnotherHitInTheSamePass) {
  open(4);
  driver.wait(2.2);
  const View3* v = view();
  const eng::Sprite* cannon = v->cannon;
  auto lowest = [&](int kind) -> const eng::Sprite* {
    const eng::Sprite* best = nullptr;
    for (const eng::Sprite* g : v->germs)
      if (g->isVisible() && g->tag() == kind && g->positionY() < 1100 &&
          (!best || g->positionY() < best->positionY()))
        best = g;
    return best;
  };
  auto live = [](const std::vector<eng::Sprite*>& pieces, int kind) {
    std::vector<eng::Sprite*> shown;
    for (eng::Sprite* p : pieces)
      if (p->isVisible() && p->tag() == kind && p->positionY() < 1100) shown.push_back(p);
    return shown;
  };
  driver.down(kCannonAt);
  int idle = 0;
  for (int frame = 0; frame < 60 * 240 && v->progressBar->percentage() < 95; ++frame) {
    if (const eng::Sprite* g = lowest(cannon->tag())) {
      idle = 0;
      driver.move({g->positionX(), kCannonAt.y});
      continue;
    }
    if (++idle < 60) {
      driver.frames(1);
      continue;
    }
    // Only germs of the other kind about: let go, so the cannon turns, and hold it again.
    idle = 0;
    driver.up({cannon->positionX(), kCannonAt.y});
    driver.wait(0.3);
    driver.down({cannon->positionX(), kCannonAt.y});
  }
  ASSERT_EQ(v->progressBar->percentage(), 95);
  // Keep firing, clear of every germ, until two germs and two bullets of the cannon's kind are
  // about.
  int kind = cannon->tag();
  std::vector<eng::Sprite*> germs, bullets;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    germs = live(v->germs, kind);
    bullets = live(v->bullets, kind);
    if (germs.size() >= 2 && bullets.size() >= 2) break;
    float clear = kCannonMinX, widest = -1;
    for (float x = kCannonMinX; x <= kCannonMaxX; x += 8) {
      float gap = 1e9f;
      for (const eng::Sprite* g : v->germs)
        if (g->isVisible()) gap = std::min(gap, std::abs(g->positionX() - x));
      if (gap > widest) {
        widest = gap;
        clear = x;
      }
    }
    driver.move({clear, kCannonAt.y});
  }
  ASSERT_EQ(v->progressBar->percentage(), 95);
  ASSERT_GE(germs.size(), 2u);
  ASSERT_GE(bullets.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    germs[size_t(i)]->stopAllActions();
    bullets[size_t(i)]->stopAllActions();
    bullets[size_t(i)]->setPosition(germs[size_t(i)]->position());
  }
  const eng::Sprite* second = germs[1];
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
