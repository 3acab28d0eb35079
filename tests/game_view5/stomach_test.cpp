// The stomach screen step by step: the injection aiming at the tap and each germ dying once, the
// suction tool that goes from spot to spot and ignores taps on its way, the bubbles that stay
// popped and bring the dropper, and the dropper healing each ulcer, also the one above the top
// of the screen.
#include <cmath>
#include <string>

#include "engine/director.h"
#include "game/treatments/View5/view5_tables.h"
#include "tests/game_view5/view5_fixture.h"

namespace view5test {
namespace {

using eng::Vec2;
using namespace view5;

// The bullet in flight: the newest bullet picture on the layer.
const eng::Sprite* lastBullet() {
  const eng::Sprite* last = nullptr;
  for (auto& c : View5Test::view()->children())
    if (auto* s = dynamic_cast<const eng::Sprite*>(c.get()))
      if (s->fileName() == "PX_080520_V5_Bullet.png") last = s;
  return last;
}

TEST_F(View5Test, TheInjectionAimsAtTheTapAndEachGermDiesOnce) {
  open(2);
  waitArmed();
  const View5* v = view();
  // At the very edge of germ 1's box: the injection turns there and the bullet flies there.
  eng::Rect box = v->germs[0]->boundingBox();
  Vec2 edge{box.minX() + 1, box.midY()};
  driver.down(edge);
  Vec2 base = v->convertToWorldSpace(kInjectionAt);
  float aim = std::atan2(edge.y - base.y, edge.x - base.x) * -57.29578f + 90;
  EXPECT_NEAR(v->injection->rotation(), aim, 0.01);
  const eng::Sprite* bullet = lastBullet();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->position(), kBulletStarts[0]);
  EXPECT_EQ(v->germs[0]->opacity(), 254);
  driver.up(edge);
  // A second tap while the bullet flies does nothing, also on another germ.
  driver.tap(v->germs[1]->position());
  EXPECT_EQ(v->germs[1]->opacity(), 255);
  driver.frames(26);  // 29 of the flight's 30 frames
  EXPECT_NEAR(bullet->position().x, edge.x, 10);
  EXPECT_NEAR(bullet->position().y, edge.y, 10);

  driver.wait(1.2);
  EXPECT_EQ(bullet->position(), TreatmentScene::kOffScreen);
  EXPECT_EQ(v->germs[0]->scale(), 0);
  EXPECT_EQ(v->injection->fileName(), "PX_080520_V5_InjecA1.png");  // the first kill keeps it
  waitArmed();
  int idle = v->idleTouches();
  driver.tap(kGerms[0]);  // where the dead germ was
  EXPECT_EQ(v->idleTouches(), idle + 1);
  EXPECT_EQ(v->stepCount, 1);

  // The injection empties with each kill; the seventh sends it away and brings the suction tool.
  for (int n = 2; n <= 7; ++n) {
    germs(1);
    driver.wait(0.6);
    EXPECT_EQ(v->injection->fileName(), "PX_080520_V5_InjecA" + std::to_string(n) + ".png");
  }
  driver.wait(0.5);
  EXPECT_EQ(v->injection->position(), (Vec2{kInjectionAt.x, kInjectionAwayY}));
  EXPECT_EQ(v->suctionTool->position(), kSuctionRest);
  EXPECT_EQ(v->stepNumber, 2);
  EXPECT_EQ(v->stepCount, 0);
}

TEST_F(View5Test, TheSuctionToolSucksTheSpotsInTurnAndIgnoresTapsOnItsWay) {
  open(2);
  stomachUpTo(Step::SuctionTaps);
  waitArmed();
  const View5* v = view();
  EXPECT_EQ(v->suctionTool->position(), kSuctionAtFirstSpot);
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    waitArmed();
    driver.tap(v->suctionTool->position());
    driver.wait(0.6);
    driver.tap(v->suctionTool->position());  // on its way to the next spot
    EXPECT_EQ(v->stepCount, n == 7 ? 0 : n);
    EXPECT_EQ(v->yellowSpots[size_t(n - 1)]->opacity(), 0);
    if (n < 7) {
      EXPECT_EQ(v->yellowSpots[size_t(n)]->opacity(), 255);
    }
    driver.wait(0.45);
    EXPECT_EQ(v->suctionTool->position(), kSuction[n - 1].next);
  }
  // The drain sets off a second after the last spot and is armed as it arrives.
  EXPECT_EQ(v->stepNumber, 4);
  EXPECT_TRUE(v->isBusy);
  waitArmed(0.5);
  driver.frames(1);
  EXPECT_EQ(v->drainTool->position(), kDrainRest);
  EXPECT_EQ(v->drainTool->opacity(), 254);
}

TEST_F(View5Test, PoppedBubblesStayGoneAndTheEighthBringsTheDropper) {
  open(2);
  stomachUpTo(Step::Bubbles);
  waitArmed();
  const View5* v = view();
  EXPECT_EQ(v->dirtyWater->opacity(), 0);
  bubbles(7);
  waitArmed();
  const eng::Sprite* last = v->bubbles[7];
  driver.tap(last->position());
  driver.wait(0.45);
  for (const eng::Sprite* b : v->bubbles) {
    EXPECT_EQ(b->opacity(), 0);  // popped, and no pulse brings one back
    EXPECT_EQ(b->scale(), 0);
  }
  // The pop ends 0.4 s after the tap; the dropper sets off a second later.
  driver.wait(0.9);
  EXPECT_EQ(v->dropper->position(), kDropperStart);
  EXPECT_FALSE(hintShown());
  driver.wait(0.6);
  EXPECT_EQ(v->dropper->position(), kDropperRest);
  EXPECT_FALSE(v->isBusy);
  EXPECT_TRUE(hintShown());
}

TEST_F(View5Test, TheDropperHealsEveryUlcerAlsoAboveTheTopOfTheScreenThenTheMedicineFollows) {
  open(2);
  stomachUpTo(Step::Drops);
  waitArmed();
  const View5* v = view();
  EXPECT_EQ(v->dropper->position(), kDropperOverFirstUlcer);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    waitArmed();
    // The second place, above ulcer 3, is partly above the screen; it is tapped there anyway.
    driver.tap(v->dropper->position());
    EXPECT_EQ(v->dropper->fileName(), "PX_080520_V2_Use7U1.png");  // the bulb squeezed
    EXPECT_TRUE(v->drop->isVisible());
    takeAudio();
    driver.wait(0.55);
    EXPECT_EQ(v->dropper->fileName(), "PX_080520_V2_Use7U.png");
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"PX_080520_V2_DropSfx.mp3"});
    EXPECT_EQ(v->drop->position(), kDropAt);
    driver.wait(0.5);
    EXPECT_EQ(v->ulcers[size_t(k)]->opacity(), 0);
    if (k < 5) {
      driver.wait(0.5);
      EXPECT_EQ(v->dropper->position(), kDropperNext[k]);
    }
  }
  driver.wait(0.6);
  EXPECT_EQ(RSCENENO, 3);
  ASSERT_NE(view(), nullptr);
  EXPECT_NE(view()->bottle, nullptr);
}

}  // namespace
}  // namespace view5test
