// The toolkit's hint hand, entry and exit slides, completion reward and particle placement.
#include <string>

#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"
#include "tests/game_shell/shell_fixture.h"

namespace {

using shelltest::ShellTest;

// Where a hint hand is parked until its delay is over: already a child of the layer, but far
// outside the 768x1024 design area.
constexpr eng::Vec2 kOffScreen{100000, 100000};

// A hand is known by its tag alone. The tests check the result for null before using it.
eng::Node* hand(eng::Node* parent) {
  return parent->getChildByTag(GeneratorClass2::kHandTag);
}

// Positions are sampled on whole frames, so a moving node can be a frame's travel away from the
// ideal point; callers widen the tolerance to match its speed.
void expectNear(eng::Vec2 a, eng::Vec2 b, float tol = 0.5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(ShellTest, MoveHintWaitsOffScreenThenGlidesAgainAndAgain) {
  Gen.SetMoveInstruction(layer, {100, 200}, {500, 200}, 1.5f);
  eng::Node* h = hand(layer);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->localZOrder(), GeneratorClass2::kHandZ);
  EXPECT_EQ(h->anchorPoint(), eng::Vec2(0.2f, 0.9f));
  EXPECT_EQ(h->scale(), 1.0f);

  frames(89);  // 1.483 s
  EXPECT_EQ(h->position(), kOffScreen);
  // The glide covers 400 points in 48 frames, about 8.3 a frame, which is why a tolerance of 10
  // allows for one frame of slip.
  frames(2 + 24);  // 0.4 s into the 0.8 s glide
  expectNear(h->position(), {300, 200}, 10);
  frames(24 + 6);  // end of the glide, then the 0.3 s pause
  expectNear(h->position(), {500, 200});
  // The 1.5 s delay belongs to the first cycle only. If it were repeated, the hand would be off
  // screen here and not near its starting point.
  frames(12);  // 2.617 s: the next cycle has jumped back to `from`
  expectNear(h->position(), {100, 200}, 10);
}

TEST_F(ShellTest, DoubleMoveHintCrossesBothLegsAtSixHundredPointsASecond) {
  Gen.SetDoubleMoveInstruction(layer, {0, 0}, {300, 400}, {300, 1000}, 0);
  eng::Node* h = hand(layer);
  ASSERT_NE(h, nullptr);
  // Legs: 500 points in 0.833 s, 600 points in 1.0 s, after a 0.1 s wait.
  struct Row {
    int frame;
    eng::Vec2 at;
  };
  // Frames are counted from the start of the hint, so the rows must stay in ascending order: the
  // loop advances by the difference from the row before. The first 6 frames are the 0.1 s wait,
  // and the legs then take 50 and 60 frames.
  const Row rows[] = {
      {3, {0, 0}},              // 0.05 s: placed, waiting
      {6 + 25, {150, 200}},     // halfway along the first leg
      {6 + 50, {300, 400}},     // end of the first leg
      {56 + 30, {300, 700}},    // halfway along the second
      {56 + 60, {300, 1000}},   // end of the second
      {116 + 11, {300, 1000}},  // still there during the 0.2 s wait
  };
  int done = 0;
  for (const Row& r : rows) {
    frames(r.frame - done);
    done = r.frame;
    SCOPED_TRACE(r.frame);
    // At 600 points a second the hand moves 10 points a frame, so 13 allows one frame of slip and
    // a little rounding.
    expectNear(h->position(), r.at, 13);
  }
}

TEST_F(ShellTest, ScaleHintPulsesOverItsSpot) {
  Gen.SetScaleInstruction(layer, {250, 350}, 0.5f);
  eng::Node* h = hand(layer);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->anchorPoint(), eng::Vec2(0.1f, 0.9f));
  // The 0.5 s delay is 30 frames, so at 29 the hand is still parked.
  frames(29);
  EXPECT_EQ(h->position(), kOffScreen);
  frames(2 + 18);  // the 0.3 s grow
  EXPECT_EQ(h->position(), eng::Vec2(250, 350));
  // Frame 49 is one frame into the shrink, where the scale is about 1.094, still within the
  // tolerance of the 1.1 peak.
  EXPECT_NEAR(h->scale(), 1.1f, 0.01f);
  frames(18);  // back to 1.0
  EXPECT_NEAR(h->scale(), 1.0f, 0.01f);
}

TEST_F(ShellTest, EachClearRemovesOneHand) {
  Gen.ClearInstruction(layer);  // no hand: nothing happens
  EXPECT_EQ(layer->childCount(), 0u);
  Gen.SetMoveInstruction(layer, {0, 0}, {10, 10}, 0);
  // A second hint does not replace the first. Both hands carry the same tag, so a caller has to
  // clear once for each hint it has set.
  Gen.SetScaleInstruction(layer, {5, 5}, 0);
  EXPECT_EQ(layer->childCount(), 2u);
  Gen.ClearInstruction(layer);
  EXPECT_EQ(layer->childCount(), 1u);
  Gen.ClearInstruction(layer);
  EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(ShellTest, EntrySlidesInFromTheEdgeItIsGiven) {
  // The expected edges of -1120 and 2120 belong to an offset of 120, so the global is set here and
  // not left to the fixture.
  ToolPosI5 = 120;
  struct Row {
    int direction;
    eng::Vec2 start;
  };
  const Row rows[] = {
      {1, {-1120, 1066}}, {2, {2120, 1066}}, {3, {398, 2120}},
      {4, {398, -1120}},  {7, {5, 5}},  // unknown: starts where it is
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.direction);
    eng::Sprite* s = Gen.GetSprite(layer);
    s->setPosition(5, 5);
    Gen.ObjEntryEffect(s, {398, 1066}, r.direction, 0.5f, 0.25f, true);
    // The sprite jumps to its edge within the call itself, before any frame has run, so it is not
    // seen at its old place during the delay. Sideways entries take the target's y, vertical ones
    // its x.
    EXPECT_EQ(s->position(), r.start);
    frames(14);  // still waiting out the delay
    EXPECT_EQ(s->position(), r.start);
    // The 0.25 s delay is 15 frames and the 0.5 s move 30, so the slide ends at frame 45; this
    // brings the count to 46.
    frames(31 + 1);
    expectNear(s->position(), {398, 1066}, 0.01f);
  }
}

TEST_F(ShellTest, ExitSlidesOutToTheEdgeItIsGiven) {
  ToolPosI5 = 120;
  struct Row {
    int direction;
    eng::Vec2 end;
  };
  // Sideways exits keep the sprite's own y of 500, vertical ones its x of 300. An unknown
  // direction slides to (0, 0), unlike an entry, which then starts from where the sprite stands.
  const Row rows[] = {
      {1, {-1120, 500}}, {2, {2120, 500}}, {3, {300, 2120}}, {4, {300, -1120}}, {0, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.direction);
    eng::Sprite* s = Gen.GetSprite(layer);
    s->setPosition(300, 500);
    Gen.ObjExitEffect(s, r.direction, 0.4f, 0, false);
    frames(25);
    expectNear(s->position(), r.end, 0.01f);
    EXPECT_EQ(s->parent(), layer.get());  // out of sight, still in the scene
  }
}

TEST_F(ShellTest, SlideSoundsStartWithTheMoveAndOnlyWithSoundOn) {
  struct Row {
    int music;
    bool entry;
    const char* sound;  // null: silent
  };
  const Row rows[] = {
      {1, true, "entry_sfx.mp3"},
      {1, false, "exit_sfx.mp3"},
      {0, true, nullptr},
      {0, false, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "MUSIC " << r.music << (r.entry ? " entry" : " exit"));
    MUSIC = r.music;
    // A marker that a silent slide must leave untouched.
    MuteSnd2 = -3;
    eng::Sprite* s = Gen.GetSprite(layer);
    if (r.entry)
      Gen.ObjEntryEffect(s, {100, 100}, 1, 0.5f, 1.0f, true);
    else
      Gen.ObjExitEffect(s, 2, 0.5f, 1.0f, true);
    // The delay is 1 s, or 60 frames: 59 stop just short of it and the next 2 step past it.
    frames(59);
    EXPECT_TRUE(takeAudio().empty());  // nothing during the delay
    frames(2);
    auto plays = takeAudio();
    if (!r.sound) {
      EXPECT_TRUE(plays.empty());
      EXPECT_EQ(MuteSnd2, -3);
      continue;
    }
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, r.sound);
    EXPECT_EQ(plays[0].volume, 1.0f);
    EXPECT_EQ(MuteSnd2, plays[0].id);
    // Lets the 0.5 s slide run out, so that nothing from this row is left when the next one starts
    // listening.
    frames(60);
  }
}

TEST_F(ShellTest, CompletionRewardDrawsParticlesThenCheerThenVoice) {
  for (bool withVoice : {false, true}) {
    SCOPED_TRACE(withVoice ? "with voice" : "without voice");
    // The same draws, in the same order, from the same seed.
    eng::seedRandom(99);
    // These draws mirror those inside PlayCompPar: the particle file first, then the cheer, then
    // the voice. A draw added, removed or reordered there changes the file names expected here.
    int n = eng::randomInt(1, 10);
    int m = eng::randomInt(1, 12);
    int k = eng::randomInt(1, 16);
    int after = eng::randomInt(1, 1000);

    eng::seedRandom(99);
    MUSIC = 1;
    // The system from the first pass may still be on the layer, so the check counts from here and
    // not from zero.
    size_t before = layer->childCount();
    Gen.PlayCompPar(layer, {384, 512}, withVoice);

    ASSERT_EQ(layer->childCount(), before + 1);
    auto* ps = dynamic_cast<eng::ParticleSystem*>(layer->children().back().get());
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->fileName(), "EventParticle" + std::to_string(n) + ".plist");
    EXPECT_EQ(ps->localZOrder(), 50);
    EXPECT_EQ(ps->position(), eng::Vec2(384, 512));

    auto plays = takeAudio();
    ASSERT_EQ(plays.size(), withVoice ? 2u : 1u);
    EXPECT_EQ(plays[0].file, "EventCompleteSFX" + std::to_string(m) + ".mp3");
    EXPECT_EQ(plays[0].volume, 1.0f);
    if (withVoice) {
      EXPECT_EQ(plays[1].file, "vac_snd_" + std::to_string(k) + ".mp3");
      // The next number matches the fourth draw only if the call took exactly three.
      EXPECT_EQ(eng::randomInt(1, 1000), after);
    } else {
      EXPECT_EQ(eng::randomInt(1, 16), k);  // only two draws were taken
    }
  }
}

TEST_F(ShellTest, CompletionRewardWithSoundOffPlaysSilently) {
  MUSIC = 0;
  Gen.PlayCompPar(layer, {0, 0}, true);
  auto plays = takeAudio();
  ASSERT_EQ(plays.size(), 2u);
  // Both sounds are still started, at zero volume, whereas the slide sounds above are not started
  // at all when the sound is off.
  for (auto& p : plays) EXPECT_EQ(p.volume, 0.0f);
}

TEST_F(ShellTest, ParticlesAnywhereTakeTheirPlacementAndMode) {
  Gen.PlayParAny(layer, "grouped.plist", {120, 340}, true, 12, 1.5f, 45);
  Gen.PlayParAny(layer, "grouped.plist", {0, 0}, false, 3, -1, 0);
  ASSERT_EQ(layer->childCount(), 2u);
  // The system added second comes first in the list: children are ordered by z, and its 3 is below
  // the other's 12.
  auto* kept = dynamic_cast<eng::ParticleSystem*>(layer->children()[0].get());
  auto* relative = dynamic_cast<eng::ParticleSystem*>(layer->children()[1].get());
  ASSERT_NE(relative, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(relative->position(), eng::Vec2(120, 340));
  EXPECT_EQ(relative->localZOrder(), 12);
  EXPECT_EQ(relative->duration(), 1.5f);
  EXPECT_EQ(relative->rotation(), 45);
  // Passing true overrides the position type in the file, while false, as in the other call,
  // leaves the file's Grouped in force.
  EXPECT_EQ(relative->positionType(), eng::ParticlePositionType::Relative);
  EXPECT_EQ(kept->localZOrder(), 3);
  EXPECT_EQ(kept->duration(), -1);
  EXPECT_EQ(kept->positionType(), eng::ParticlePositionType::Grouped);  // as the file says
  EXPECT_TRUE(eng::takeLogLines().empty());
}

}  // namespace
