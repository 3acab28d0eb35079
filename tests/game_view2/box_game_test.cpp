// The falling-box game: a box counts once however long it lies on the bone, the bar stays
// between 0 and 100, the bone catches with the finger off it, a bone let go outside its band
// comes back on the next slide, and the game is won once.
#include "game/app/globals.h"
#include "game/treatments/View2/view2_tables.h"
#include "tests/game_view2/view2_fixture.h"

namespace view2test {
namespace {

using eng::Vec2;
using namespace view2;

class BoxGameTest : public View2Test {
 protected:
  void SetUp() override {
    View2Test::SetUp();
    open(3);
    waitArmed();
    driver.down(view()->bone->position());
  }
  float bar() const { return view()->progressBar->percentage(); }
  // Catches good boxes until the bar reads `percent`.
  void fillTo(float percent) {
    while (bar() < percent && !HasFailure()) catchBox(nextBox(false));
  }
};

TEST_F(BoxGameTest, ABoxLyingOnTheBoneCountsOnce) {
  const eng::Sprite* box = nextBox(false);
  catchBox(box);
  EXPECT_EQ(bar(), 5);
  EXPECT_FALSE(box->isVisible());
  driver.frames(20);  // the caught box is where the bone is, and stays counted once
  EXPECT_EQ(bar(), 5);
}

TEST_F(BoxGameTest, TheBarStaysBetweenNoneAndFull) {
  catchBox(nextBox(true));
  EXPECT_EQ(bar(), 0);
  fillTo(95);
  ASSERT_EQ(bar(), 95);
  catchBox(nextBox(false));
  EXPECT_EQ(bar(), 100);
  EXPECT_EQ(view()->bone->fileName(), "PX_080520_V2_MiniBone2.png");
  EXPECT_EQ(view()->bone->opacity(), 250);
}

TEST_F(BoxGameTest, TheBoneCatchesWithTheFingerOffIt) {
  const eng::Sprite* box = nextBox(false);
  driver.move({box->positionX(), kBoneAt.y});
  driver.up({box->positionX(), kBoneAt.y});
  for (int frame = 0; frame < 4 * 60 && box->opacity() == 255; ++frame) driver.frames(1);
  EXPECT_EQ(bar(), 5);
}

TEST_F(BoxGameTest, ABoneLetGoOutsideItsBandComesBackOnTheNextSlide) {
  driver.move({700, kBoneAt.y});
  EXPECT_EQ(view()->bone->positionX(), kBoneRightmost);
  driver.up({740, kBoneAt.y});
  EXPECT_EQ(view()->bone->positionX(), 740);  // let go where the finger is
  waitArmed();
  driver.down({740, kBoneAt.y});
  EXPECT_EQ(view()->bone->positionX(), 740);
  driver.move({745, kBoneAt.y});
  EXPECT_EQ(view()->bone->positionX(), kBoneRightmost);
}

// Won with the bone just let go: its re-arming, still pending, must not wake the bone, and
// boxes landing in the last 0.7 s change nothing, so the clean face comes once.
TEST_F(BoxGameTest, TheGameIsWonOnceAndTheCleanFaceFollows) {
  fillTo(95);
  const eng::Sprite* last = nextBox(false);
  while (last->positionY() > kBoneAt.y + 200) driver.move({last->positionX(), kBoneAt.y});
  driver.up({last->positionX(), kBoneAt.y});
  for (int frame = 0; frame < 60 && last->opacity() == 255; ++frame) driver.frames(1);
  ASSERT_EQ(bar(), 100);
  driver.frames(13);  // past the bone's re-arming
  EXPECT_EQ(view()->bone->opacity(), 250);
  EXPECT_EQ(view()->progressBack->numberOfRunningActions(), 1);  // the bar leaves, once
  driver.wait(1);
  EXPECT_EQ(RSCENENO, 4);
  ASSERT_NE(view(), nullptr);
  EXPECT_NE(view()->zoomFace, nullptr);
}

}  // namespace
}  // namespace view2test
