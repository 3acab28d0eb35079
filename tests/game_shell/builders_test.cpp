// The toolkit's builders: what each attaches to its parent, and what a missing asset gives.
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"
#include "tests/game_shell/shell_fixture.h"

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, SpriteBuildersPlaceScaleAndLayerTheirSprite) {
  struct Row {
    const char* what;
    eng::Sprite* sprite;
    int z;
    float scale;
    eng::Vec2 position;
    uint8_t opacity;
    eng::Size size;
  };
  // The builders run while the table is being filled, so all six sprites hang on the same layer
  // before the loop starts, and the loop only reads them.
  const Row rows[] = {
      {"picture with z",
       Gen.GetSprite(layer, 0.5f, "box_200x100.png", {10, 20}, 7),
       7,
       0.5f,
       {10, 20},
       255,
       {200, 100}},
      {"picture",
       Gen.GetSprite(layer, 2.0f, "box_200x100.png", {30, 40}),
       0,
       2.0f,
       {30, 40},
       255,
       {200, 100}},
      {"picture with opacity",
       Gen.GetSprite(layer, 1.5f, "box_200x100.png", {50, 60}, 3, 252),
       3,
       1.5f,
       {50, 60},
       252,
       {200, 100}},
      {"opacity keeps its low 8 bits",
       Gen.GetSprite(layer, 1, "box_200x100.png", {0, 0}, 0, 263),
       0,
       1,
       {0, 0},
       7,
       {200, 100}},
      {"empty", Gen.GetSprite(layer), 0, 1, {0, 0}, 255, {0, 0}},
      {"empty with z", Gen.GetSprite(layer, 3.0f, {70, 80}, 9), 9, 3.0f, {70, 80}, 255, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_NE(r.sprite, nullptr);
    EXPECT_EQ(r.sprite->parent(), layer.get());
    EXPECT_EQ(r.sprite->localZOrder(), r.z);
    EXPECT_EQ(r.sprite->scaleX(), r.scale);
    EXPECT_EQ(r.sprite->scaleY(), r.scale);
    EXPECT_EQ(r.sprite->position(), r.position);
    // Opacity is stored in 8 bits, so 263 wraps to 263 - 256 = 7 and is not capped at 255.
    EXPECT_EQ(r.sprite->opacity(), r.opacity);
    EXPECT_EQ(r.sprite->contentSize(), r.size);
    EXPECT_EQ(r.sprite->anchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(r.sprite->tag(), -1);
  }
  // A sprite built without a picture is a normal case and must not be logged as a missing asset.
  EXPECT_TRUE(eng::takeLogLines().empty());
}

TEST_F(ShellTest, ATransparentSpriteStillHasABoxToHit) {
  eng::Sprite* s = Gen.GetSprite(layer, 1, "box_200x100.png", {100, 100}, 0, 0);
  EXPECT_EQ(s->opacity(), 0);
  // The 200x100 box centred on (100, 100) covers x 0 to 200 and y 50 to 150, so the point is
  // inside. Opacity plays no part, which lets an invisible sprite serve as a touch area.
  EXPECT_TRUE(s->boundingBox().containsPoint({150, 120}));
}

TEST_F(ShellTest, AnEmptySpriteRunsActionsLikeAnyNode) {
  eng::Sprite* s = Gen.GetSprite(layer);
  s->runAction(eng::moveTo(0.5, {100, 50}));
  // Half a second is 30 frames at 60 a second; the extra frame makes sure the move has ended.
  frames(31);
  EXPECT_EQ(s->position(), eng::Vec2(100, 50));
}

TEST_F(ShellTest, CenterIsHalfTheContentSizeWhateverTheTransform) {
  eng::Sprite* s = Gen.GetSprite(layer, 3, "box_200x100.png", {500, 700});
  s->setRotation(30);
  // Half of the picture's own 200x100. The scale of 3 would give (150, 75) times two, and neither
  // it nor the rotation or the position may enter, so the result is a point in the sprite's own
  // coordinates.
  EXPECT_EQ(Gen.GetCenter(s), eng::Vec2(100, 50));
}

TEST_F(ShellTest, HorizontalProgressFillsFromTheLeft) {
  eng::ProgressTimer* bar = Gen.GetHorizontalProgress(layer, 0.8f, "bar_fill.png", {384, 300});
  EXPECT_EQ(bar->parent(), layer.get());
  EXPECT_EQ(bar->localZOrder(), 0);
  EXPECT_EQ(bar->percentage(), 0);
  EXPECT_EQ(bar->position(), eng::Vec2(384, 300));
  EXPECT_EQ(bar->scale(), 0.8f);
  EXPECT_EQ(bar->sprite()->fileName(), "bar_fill.png");
  bar->setPercentage(50);
  // Half of a 300 point wide picture, measured from x 0. The rectangle is in the picture's own
  // size: with the 0.8 scale counted in, the width would be 120.
  EXPECT_EQ(bar->filledRect(), eng::Rect(0, 0, 150, 40));
}

TEST_F(ShellTest, SpineAnimationLoopsItsAnimationOnTrackOne) {
  eng::SkeletonNode* sk =
      Gen.GetSpineAnimation(layer, 0.7f, shelltest::kSkeleton, {200, 100}, "Wave");
  EXPECT_EQ(sk->parent(), layer.get());
  EXPECT_EQ(sk->localZOrder(), 0);
  EXPECT_EQ(sk->scale(), 0.7f);
  EXPECT_EQ(sk->position(), eng::Vec2(200, 100));
  EXPECT_EQ(sk->currentAnimation(1), "Wave");
  // Track 0 stays empty, so code that asks what is playing has to ask for track 1.
  EXPECT_EQ(sk->currentAnimation(0), "");
  // Five seconds is two and a half rounds of the animation, so a single play would have ended by
  // now.
  frames(60 * 5);  // loops: still playing long after its 2 s
  EXPECT_EQ(sk->currentAnimation(1), "Wave");
  // No log line means that both the skeleton and its animation were found.
  EXPECT_TRUE(eng::takeLogLines().empty());
}

TEST_F(ShellTest, AMissingAssetLogsOnceAndStillGivesAUsableNode) {
  eng::Sprite* s = Gen.GetSprite(layer, 1, "no_such_picture.png", {10, 10}, 4);
  EXPECT_EQ(s->parent(), layer.get());
  EXPECT_EQ(s->contentSize(), eng::Size(0, 0));
  s->runAction(eng::moveTo(0.1, {20, 20}));
  // The 0.1 s move takes 6 frames, plus one to spare. A node whose picture is missing must still
  // run its actions, so that scenes built on it carry on.
  frames(7);
  EXPECT_EQ(s->position(), eng::Vec2(20, 20));

  eng::SkeletonNode* sk = Gen.GetSpineAnimation(layer, 1, "no_such_skeleton", {0, 0}, "Idle");
  EXPECT_EQ(sk->parent(), layer.get());

  auto lines = eng::takeLogLines();
  // One line for each failed builder call, in call order. Running the action and the frames in
  // between adds none.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("no_such_picture.png"), std::string::npos);
  EXPECT_NE(lines[1].find("no_such_skeleton"), std::string::npos);
}

}  // namespace
