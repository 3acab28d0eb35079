/*
 * Steps the director frame by frame and checks on which frame each action or timer calls back,
 * what a callback may do to its own node, action or scene, and which values actions end on. Most
 * tests hang a node on the fixture's layer, start an action or timer, run a set number of frames
 * and compare what was recorded. The expected frames follow from steps of 1/60 s, so a delay of
 * 1.0 means frame 60. The easing test at the end needs no director and samples the curves
 * directly.
 */
#include <cmath>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "fixture.h"

namespace eng::test {
namespace {

using ActionsTest = EngineTest;

// Frame (counted from the frame after the action was started) at which each call fires.
struct TimingCase {
  const char* name;
  // The callbacks keep references to the test loop's `fired` and `frame`, so a call records the
  // frame on which it fires and not the one on which the action was built.
  std::function<ActionPtr(std::vector<int>& fired, const int& frame)> build;
  std::vector<int> expected;
  int runFrames;
};

TEST_F(ActionsTest, CallbacksFireOnTheExpectedFrames) {
  std::vector<TimingCase> cases = {
      {"delay then call",
       [](auto& f, const int& fr) { return sequence(delay(1.0), call([&] { f.push_back(fr); })); },
       {60},
       90},
      {"instant steps finish in the first frame",
       [](auto& f, const int& fr) {
         return sequence(place({1, 1}), show(), call([&] { f.push_back(fr); }));
       },
       {1},
       5},
      {"leftover time carries across steps",
       [](auto& f, const int& fr) {
         // The delays take 15, 15 and 30 frames. If a step could only start on the frame after the
         // previous one ended, the call would slip past 60.
         return sequence(delay(0.25), delay(0.25), delay(0.5), call([&] { f.push_back(fr); }));
       },
       {60},
       90},
      {"repeat three times",
       [](auto& f, const int& fr) {
         return repeat(sequence(delay(0.5), call([&] { f.push_back(fr); })), 3);
       },
       {30, 60, 90},
       200},
      {"delay-then-call inside repeat for ever keeps the beat",
       [](auto& f, const int& fr) {
         // 0.7 s is 42 frames, and a fifth call would be due at 210, after the run ends. Time lost
         // at the turn of a round would add up and show in the later numbers.
         return repeatForever(sequence(delay(0.7), call([&] { f.push_back(fr); })));
       },
       {42, 84, 126, 168},
       180},
      {"speed doubles the pace",
       [](auto& f, const int& fr) {
         return speed(sequence(delay(1), call([&] { f.push_back(fr); })), 2);
       },
       {30},
       90},
      {"zero-length move completes at once",
       [](auto& f, const int& fr) {
         return sequence(moveTo(0, {5, 5}), call([&] { f.push_back(fr); }));
       },
       {1},
       3},
      {"spawn ends with its longest part",
       [](auto& f, const int& fr) {
         return sequence(spawn(delay(0.5), delay(1.0)), call([&] { f.push_back(fr); }));
       },
       {60},
       90},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto node = Sprite::create();
    layer->addChild(node);
    std::vector<int> fired;
    // Zero while the action is built. A callback that fired straight from runAction would record 0
    // and fail the comparison.
    int frame = 0;
    node->runAction(c.build(fired, frame));
    // Started between frames: time accrues from the next frame on, which is frame 1.
    for (frame = 1; frame <= c.runFrames; ++frame) frames(1);
    // Each case runs on past its last expected frame, so a call that fires once too often fails
    // here too.
    EXPECT_EQ(fired, c.expected);
    // `fired` and `frame` end with this pass of the loop, while the endless action still refers to
    // them. Taking the node out keeps it from running during the next case.
    node->removeFromParent();
  }
}

TEST_F(ActionsTest, OneShotTimerFiresOnFirstFrameAtLeastDelayLater) {
  struct Case {
    // A zero delay still waits for the first frame. 0.51 s is 30.6 frames, which rounds up to 31
    // because a timer may be late but not early.
    float delay;
    int frame;
  } cases[] = {{0.0f, 1}, {1.0f / 60, 1}, {0.5f, 30}, {0.51f, 31}, {1.5f, 90}, {6.0f, 360}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.delay);
    // Starts the frame count again from zero, so `firedAt` can be compared with the table
    // directly.
    director().reset();
    auto s = Scene::create();
    director().runWithScene(s);
    int firedAt = -1;
    s->scheduleOnce([&](float) { firedAt = int(director().frameCount()); }, c.delay, "t");
    // Longer than the longest case, 360 frames. A second firing would overwrite `firedAt` and be
    // noticed.
    frames(400);
    EXPECT_EQ(firedAt, c.frame);
  }
}

TEST_F(ActionsTest, RepeatingTimerWithDelayAndCount) {
  std::vector<int> at;
  // The first call comes after the 1.0 s delay and the count of 2 adds two repeats 0.5 s apart,
  // which makes three calls in all.
  layer->schedule([&](float) { at.push_back(int(director().frameCount())); }, 0.5f, 2, 1.0f, "r");
  frames(300);
  EXPECT_EQ(at, (std::vector<int>{60, 90, 120}));
}

TEST_F(ActionsTest, CallbackMayRemoveItsOwnNode) {
  auto node = Sprite::create();
  layer->addChild(node);
  Node* raw = node.get();
  node = nullptr;  // only the layer holds it now
  bool after = false;
  raw->runAction(sequence(delay(0.1), removeSelf(), call([&] { after = true; })));
  frames(20);
  EXPECT_EQ(layer->childCount(), 0u);
  EXPECT_FALSE(after);  // removal cleans the node up, so the rest of the chain never runs
}

TEST_F(ActionsTest, CallbackMayStopTheActionRunningIt) {
  auto node = Sprite::create();
  layer->addChild(node);
  int calls = 0;
  node->runAction(repeatForever(sequence(delay(0.1), call([&] {
                                           ++calls;
                                           node->stopAllActions();
                                         }))));
  // Room for about ten rounds of 6 frames, so a count of 1 means the stop took hold during the
  // very first callback.
  frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CallbackMayReplaceTheSceneMidUpdate) {
  auto node = Sprite::create();
  layer->addChild(node);
  int later = 0;
  node->runAction(sequence(delay(0.1), call([] { director().replaceScene(Scene::create()); })));
  // Due on frame 12, about 6 frames after the other action has replaced the scene.
  node->runAction(sequence(delay(0.2), call([&] { ++later; })));
  // Kept only to compare addresses. It must not be followed once the scene has been replaced.
  Scene* old = scene.get();
  int before = Scene::liveCount();
  // The test gives up its own references so that nothing here keeps the old scene alive after the
  // director lets go of it.
  scene = nullptr;
  layer = nullptr;
  node = nullptr;
  frames(30);
  EXPECT_NE(director().runningScene(), old);
  EXPECT_EQ(Scene::liveCount(), before);  // old one destroyed, new one alive
  EXPECT_EQ(later, 0);                    // its callbacks died with it
}

TEST_F(ActionsTest, ActionsAndTimersPauseWithAPushedOverScene) {
  auto node = Sprite::create();
  layer->addChild(node);
  node->runAction(moveBy(1.0, {60, 0}));
  int ticks = 0;
  layer->schedule([&](float) { ++ticks; }, 0.1f, "tick");
  frames(30);
  director().pushScene(Scene::create());
  // A frame passes before the position and tick count are read, so the change of scene itself is
  // not mistaken for movement during the pause.
  frames(1);
  float x = node->positionX();
  int t = ticks;
  frames(60);
  EXPECT_FLOAT_EQ(node->positionX(), x);
  EXPECT_EQ(ticks, t);
  director().popScene();
  // The move had about 30 frames left when it was paused, so 60 more are enough to finish it at
  // 60.
  frames(60);
  EXPECT_FLOAT_EQ(node->positionX(), 60);
  EXPECT_GT(ticks, t);
}

TEST_F(ActionsTest, EndValues) {
  auto n = Sprite::create();
  layer->addChild(n);
  n->setPosition({10, 10});
  // The move and the jump both change the position and must add up: y goes from 10 to -490 because
  // the jump lands at its starting height, and x goes from 10 to 20.
  n->runAction(spawn(moveBy(0.5, {0, -500}), scaleTo(0.5, 0.8f), rotateTo(0.5, 350),
                     fadeTo(0.5, 254), jumpBy(0.5, {10, 0}, 40, 2)));
  frames(40);
  EXPECT_FLOAT_EQ(n->positionY(), -490);
  EXPECT_FLOAT_EQ(n->positionX(), 20);
  EXPECT_FLOAT_EQ(n->scaleX(), 0.8f);
  EXPECT_FLOAT_EQ(n->rotation(), -10);  // the shorter way round from 0
  EXPECT_EQ(n->opacity(), 254);
}

TEST_F(ActionsTest, FrameAnimationCountsAsRunning) {
  auto n = Sprite::create();
  layer->addChild(n);
  n->runAction(repeatForever(animate({"a.png", "b.png"}, 0.2)));
  frames(30);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST(Ease, EndPointsAndShape) {
  struct Case {
    const char* name;
    std::function<float(float)> fn;
    bool overshootsBelow, overshootsAbove;
  } cases[] = {
      {"linear", ease::linear, false, false},
      {"backIn", ease::backIn, true, false},
      {"backOut", ease::backOut, false, true},
      {"backInOut", ease::backInOut, true, true},
      {"bounceIn", ease::bounceIn, false, false},
      {"elasticOut", [](float t) { return ease::elasticOut(t, 0.3f); }, false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.fn(0), 0, 1e-5);
    EXPECT_NEAR(c.fn(1), 1, 1e-5);
    float lo = 0, hi = 1;
    for (int i = 0; i <= 100; ++i) {
      lo = std::min(lo, c.fn(i / 100.f));
      hi = std::max(hi, c.fn(i / 100.f));
    }
    // The margin of 1e-3 keeps rounding at the ends of a curve from counting as an overshoot.
    EXPECT_EQ(lo < -1e-3, c.overshootsBelow);
    EXPECT_EQ(hi > 1 + 1e-3, c.overshootsAbove);
  }
}

}  // namespace
}  // namespace eng::test
