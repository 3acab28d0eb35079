/*
 * Queues touches and keys, changes scenes and checks who hears the input, how long scenes stay
 * alive and how time and pixels are converted. Input is delivered while a frame is stepped, so
 * touch() queues one event and steps once, and the tests step a frame after a scene change before
 * looking at its effect. A Probe writes down the phases its node receives, which lets a test
 * compare a whole touch in one line.
 */
#include "engine/actions.h"
#include "engine/sprite.h"
#include "fixture.h"

namespace eng::test {
namespace {

using DirectorTest = EngineTest;

// A node that records which touch phases reach it.
struct Probe {
  Ref<Node> node = Node::create();
  std::vector<std::string> got;
  // The listeners capture `this`, so a Probe must stay where it was built and live as long as
  // touches can reach its node, which the parent also holds. `claim` is the answer that onBegan
  // gives.
  Probe(Node* parent, int z, bool claim, bool swallow = true) {
    node->setContentSize({768, 1024});
    parent->addChild(node, z);
    node->setTouchListener({.onBegan =
                                [this, claim](Touch&) {
                                  got.push_back("began");
                                  return claim;
                                },
                            .onMoved = [this](Touch&) { got.push_back("moved"); },
                            .onEnded = [this](Touch&) { got.push_back("ended"); },
                            .onCancelled = [this](Touch&) { got.push_back("cancelled"); },
                            .swallow = swallow});
  }
};

void touch(TouchPhase p, Vec2 at = {10, 10}) {
  director().queueInput({InputEvent::TouchEvent, p, at, 0});
  director().stepFrame();
}

TEST_F(DirectorTest, FrontmostClaimingListenerTakesTheWholeTouch) {
  Probe back(layer, 0, true), front(layer, 5, true);
  touch(TouchPhase::Began);
  touch(TouchPhase::Moved);
  touch(TouchPhase::Ended);
  EXPECT_EQ(front.got, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_TRUE(back.got.empty());
}

TEST_F(DirectorTest, DecliningListenerPassesTheTouchOn) {
  // The front node is asked first and declines, so it hears nothing more, and the end goes to the
  // node behind it that claimed the touch.
  Probe back(layer, 0, true), front(layer, 5, false);
  touch(TouchPhase::Began);
  touch(TouchPhase::Ended);
  EXPECT_EQ(front.got, (std::vector<std::string>{"began"}));
  EXPECT_EQ(back.got, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(DirectorTest, APushedSceneCancelsTheTouchBelowItAndAReplacementForgetsIt) {
  struct Row {
    const char* change;
    std::vector<std::string> heard;
  };
  const Row rows[] = {
      {"push", {"began", "cancelled"}},
      {"replace", {"began"}},
  };
  for (const Row& r : rows) {
    // The test framework calls this once per test. Calling it again gives the second row a fresh
    // director, scene and layer.
    SetUp();
    Probe held(layer, 0, true);
    touch(TouchPhase::Began);
    Ref<Scene> next = Scene::create();
    // A pushed-over scene stays alive and may return, so its listener is told that the touch is
    // over. A replaced one is told nothing.
    if (std::string(r.change) == "push")
      director().pushScene(next);
    else
      director().replaceScene(next);
    frames(1);
    touch(TouchPhase::Ended);  // the finger lifts over the new scene
    EXPECT_EQ(held.got, r.heard) << r.change;
  }
}

TEST_F(DirectorTest, InputOffDropsEventsInsteadOfQueueing) {
  Probe p(layer, 0, true);
  director().setInputEnabled(false);
  touch(TouchPhase::Began);
  // Turning input on again must not bring back the event that was dropped while it was off.
  director().setInputEnabled(true);
  touch(TouchPhase::Ended);  // the end of a dropped touch reaches no one
  EXPECT_TRUE(p.got.empty());
  // A new touch gets through, which shows that the dropped one left nothing behind to block it.
  touch(TouchPhase::Began);
  EXPECT_EQ(p.got, (std::vector<std::string>{"began"}));
}

TEST_F(DirectorTest, SecondTouchWhileOneIsDownIsIgnored) {
  Probe p(layer, 0, true);
  touch(TouchPhase::Began);
  // Neither reported nor allowed to restart the first touch, whose end still arrives.
  touch(TouchPhase::Began);
  touch(TouchPhase::Ended);
  EXPECT_EQ(p.got, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(DirectorTest, NoInputDuringAFade) {
  auto next = Scene::create();
  Probe p(next, 0, true);
  // The fade lasts 60 frames. The probe sits in the incoming scene, which is already being shown
  // when the touches below are sent.
  director().replaceScene(next, 1.0f);
  frames(1);
  touch(TouchPhase::Began);
  touch(TouchPhase::Ended);
  EXPECT_TRUE(p.got.empty());
  frames(60);
  EXPECT_FALSE(director().inTransition());
  touch(TouchPhase::Began);
  EXPECT_EQ(p.got, (std::vector<std::string>{"began"}));
}

TEST_F(DirectorTest, KeyReleaseReachesTheRunningScene) {
  int code = 0;
  layer->setKeyListener({.onReleased = [&](int c) { code = c; }});
  // The phase and the position mean nothing for a key event; the key's code travels in the last
  // field.
  director().queueInput({InputEvent::KeyRelease, TouchPhase::Began, {}, int(KeyCode::Back)});
  frames(1);
  EXPECT_EQ(code, 6);
}

TEST_F(DirectorTest, ReplacedScenesAreDestroyedAndPushedOnesKept) {
  // Counts the fixture's scene too. From here the total goes to +1 with the push, +2 during the
  // fade, +1 after it, and back to this number when all are replaced.
  int base = Scene::liveCount();
  // Only the director may hold the scene from here on, or the counts would show the test's own
  // references.
  scene = nullptr;
  layer = nullptr;
  director().pushScene(Scene::create());
  frames(1);
  EXPECT_EQ(Scene::liveCount(), base + 1);  // the pushed-over scene is kept for the pop
  director().replaceScene(Scene::create(), 0.5f);
  frames(1);
  EXPECT_EQ(Scene::liveCount(), base + 2);  // the fade still shows the replaced one
  // The fade takes 30 frames and one has already run, so the replaced scene has been let go by
  // now.
  frames(30);
  EXPECT_EQ(Scene::liveCount(), base + 1);
  director().replaceAllScenes(Scene::create());
  frames(1);
  EXPECT_EQ(Scene::liveCount(), base - 1 + 1);  // nothing below can be popped back to
  EXPECT_EQ(director().sceneStack().size(), 1u);
}

TEST_F(DirectorTest, StoppedLoopDoesNotAdvance) {
  director().stopAnimation();
  frames(10);
  EXPECT_EQ(director().frameCount(), 0u);
  director().startAnimation();
  // Three frames' worth of seconds gives three steps. The extra 1e-9 keeps rounding from leaving
  // the third one just short.
  EXPECT_EQ(director().advance(1.0 / 60 * 3 + 1e-9), 3);
}

TEST_F(DirectorTest, PixelsMapToDesignByExactFit) {
  director().setFrameSize({1536, 1024});
  // Pixels count down from the top and design units up from the bottom, so the top right pixel
  // corner becomes (768, 1024). Each axis has its own scale, here 2 across and 1 down.
  Vec2 d = director().pixelToDesign({1536, 0});
  EXPECT_FLOAT_EQ(d.x, 768);
  EXPECT_FLOAT_EQ(d.y, 1024);
  // The director is shared between tests, so the frame size is put back.
  director().setFrameSize({768, 1024});
}

}  // namespace
}  // namespace eng::test
