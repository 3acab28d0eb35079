// The window's time and input handling, without SDL: fixed steps from real time, one touch at
// a time, one event per step, the background, the command line and the recorder's waits.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/options.h"
#include "desktop/recorder.h"
#include "desktop/session.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/app/keyboard_play.h"

using namespace eng;
using desk::Session;

namespace {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogEcho(false);
    director().reset();
    director().setDesignResolution({768, 1024});
    director().setFrameSize({600, 800});  // the window's default: 1.28 design points a pixel
    scene_ = Scene::create();
    layer_ = Layer::create();
    scene_->addChild(layer_);
    layer_->setTouchListener({
        .onBegan = [this](Touch& t) { return seen("began", t); },
        .onMoved = [this](Touch& t) { seen("moved", t); },
        .onEnded = [this](Touch& t) { seen("ended", t); },
    });
    layer_->setKeyListener({.onReleased = [this](int code) {
      log_.push_back("key " + std::to_string(code) + " @" + std::to_string(frame()));
    }});
    director().runWithScene(scene_);
  }
  void TearDown() override {
    layer_ = nullptr;
    scene_ = nullptr;
    director().reset();
    director().setFrameSize({768, 1024});
  }
  static uint64_t frame() { return director().frameCount(); }
  bool seen(const char* what, Touch& t) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %.0f %.0f @%llu", what, double(t.location.x),
                  double(t.location.y), (unsigned long long)frame());
    log_.emplace_back(buf);
    return true;
  }
  void steps(Session& s, int n) {
    for (int i = 0; i < n; ++i) s.step();
  }

  Ref<Scene> scene_;
  Ref<Layer> layer_;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(SessionTest, OneTouchAtATimeWhoeverWentDownFirst) {
  Session s;
  s.pointerDown(Session::kMouse, {300, 400});  // the window's centre: design (384, 512)
  s.pointerDown(7, {0, 0});                    // a second finger: ignored
  s.pointerMove(7, {10, 10});
  s.pointerUp(7, {10, 10});
  steps(s, 3);
  s.pointerMove(Session::kMouse, {0, 800});  // bottom left: design (0, 0)
  s.pointerUp(Session::kMouse, {0, 800});
  s.pointerDown(7, {600, 0});  // now the finger may touch
  s.pointerUp(7, {600, 0});
  steps(s, 6);
  EXPECT_EQ(log_, (Log{"began 384 512 @1", "moved 0 0 @4", "ended 0 0 @5", "began 768 1024 @6",
                       "ended 768 1024 @7"}));
}

TEST_F(SessionTest, OneEventAStepWithMovesInBetweenMerged) {
  Session s;
  s.pointerDown(Session::kMouse, {100, 100});
  s.pointerMove(Session::kMouse, {110, 100});
  s.pointerMove(Session::kMouse, {120, 100});
  s.pointerMove(Session::kMouse, {130, 100});
  s.pointerUp(Session::kMouse, {130, 100});
  s.backKey();
  EXPECT_EQ(s.pendingEvents(), 4u);
  steps(s, 5);
  EXPECT_EQ(log_, (Log{"began 128 896 @1", "moved 166 896 @2", "ended 166 896 @3", "key 6 @4"}));
}

TEST_F(SessionTest, LosingFocusEndsTheTouchAndStopsTheLoopUntilFocusReturns) {
  Session s;
  s.pointerDown(Session::kMouse, {300, 400});
  steps(s, 1);
  s.pointerMove(Session::kMouse, {0, 400});
  steps(s, 1);
  s.enterBackground();
  EXPECT_FALSE(director().isAnimating());
  s.pointerDown(Session::kMouse, {10, 10});  // clicks while away are not touches
  s.backKey();
  EXPECT_EQ(s.advance(1.0), 0);
  steps(s, 3);
  EXPECT_EQ(frame(), 2u);
  s.enterForeground();
  EXPECT_TRUE(director().isAnimating());
  steps(s, 2);
  // The button was never seen coming up: the touch ends where the finger last was.
  EXPECT_EQ(log_, (Log{"began 384 512 @1", "moved 0 512 @2", "ended 0 512 @3"}));
}

TEST_F(SessionTest, RealTimeBecomesFixedStepsCappedAfterAStall) {
  Session s;
  struct Row {
    double seconds;
    int steps;
  } rows[] = {
      {1.0 / 60.0, 1}, {0.0166, 1}, {0.0168, 1},  // vsync jitter is one step, not 0 then 2
      {0.008, 0},      {0.009, 1},                // two half frames make one
      {0.05, 3},       {3.0, 5},                  // a stall: at most five, the rest dropped
      {1.0 / 60.0, 1},
  };
  for (auto& r : rows) EXPECT_EQ(s.advance(r.seconds), r.steps) << r.seconds;
}

// Sticky drag: a tap on where the hint hand starts its glide takes the tool and keeps it with no
// finger down; the hovering mouse carries it, and the next tap puts it down there. Without the
// option, or for a drag (the finger travelled), the lift goes to the game at once.
TEST_F(SessionTest, StickyDragKeepsAToolTakenByATapUntilTheNextTap) {
  // A hint hand gliding from (100, 100) to (500, 600), as the toolkit's move hint does.
  Ref<Sprite> hand = Sprite::create();
  layer_->addChild(hand, 100, 101);
  hand->runAction(repeatForever(sequence(place({100, 100}), moveTo(0.8, {500, 600}), delay(0.3))));
  KeyboardPlay keys;
  Session s;
  s.setKeyboard(&keys);
  s.setStickyDrag(true);
  steps(s, 140);  // the hand's whole cycle is seen
  ASSERT_TRUE(keys.startsHintDrag({100, 100}));
  auto px = [](Vec2 design) { return director().designToPixel(design); };
  log_.clear();
  s.pointerDown(Session::kMouse, px({100, 100}));
  s.pointerUp(Session::kMouse, px({102, 101}));
  steps(s, 3);
  EXPECT_TRUE(s.holdingStickyTool());
  EXPECT_TRUE(s.touchActive());
  s.pointerMove(Session::kMouse, px({300, 350}));  // hovering: the tool follows
  steps(s, 2);
  s.pointerDown(Session::kMouse, px({500, 600}));
  s.pointerUp(Session::kMouse, px({500, 600}));
  steps(s, 3);
  EXPECT_FALSE(s.holdingStickyTool());
  ASSERT_EQ(log_.size(), 4u);
  EXPECT_EQ(log_[0].rfind("began 100 100", 0), 0u) << log_[0];
  EXPECT_EQ(log_[1].rfind("moved 300 350", 0), 0u) << log_[1];
  EXPECT_EQ(log_[2].rfind("moved 500 600", 0), 0u) << log_[2];
  EXPECT_EQ(log_[3].rfind("ended 500 600", 0), 0u) << log_[3];

  // A drag from the same spot is an ordinary drag: its lift ends it.
  log_.clear();
  s.pointerDown(Session::kMouse, px({100, 100}));
  s.pointerMove(Session::kMouse, px({400, 500}));
  s.pointerUp(Session::kMouse, px({400, 500}));
  steps(s, 4);
  EXPECT_FALSE(s.holdingStickyTool());
  EXPECT_EQ(log_.back().rfind("ended 400 500", 0), 0u) << log_.back();

  // Losing the window lets go of a held tool where it was.
  log_.clear();
  s.pointerDown(Session::kMouse, px({100, 100}));
  s.pointerUp(Session::kMouse, px({100, 100}));
  s.enterBackground();
  s.enterForeground();
  steps(s, 3);
  EXPECT_FALSE(s.holdingStickyTool());
  EXPECT_EQ(log_.back().rfind("ended 100 100", 0), 0u) << log_.back();
}

TEST(Recorder, WaitsTurnBackIntoTheirFrameCounts) {
  for (uint64_t frames = 1; frames <= 3000; ++frames) {
    double seconds = std::stod(desk::Recorder::waitText(frames));
    ASSERT_EQ(uint64_t(std::ceil(seconds * 60.0 - 1e-6)), frames) << frames;
  }
  EXPECT_EQ(desk::Recorder::waitText(90), "1.5");
}

TEST(Recorder, WritesEventsWithTheFramesBetweenThem) {
  std::ostringstream out;
  desk::Recorder r(out, "first\nsecond", 10);
  r.event(10, "down", {1.234f, 5});
  r.event(11, "move", {2, 6});
  r.event(40, "up", {2, 6});
  r.event(41, "back");
  r.finish(102);
  EXPECT_EQ(out.str(),
            "# first\n# second\ndown 1.23 5.00\nmove 2.00 6.00\nwait 0.46\nup 2.00 6.00\n"
            "back\nwait 1\ndump\n");
}

struct FlagCase {
  std::vector<const char*> args;
  bool ok;
};

TEST(Options, FlagsParseOrAreRefused) {
  const FlagCase cases[] = {
      {{"--seed", "42", "--size", "300x400", "--mute", "--fullscreen"}, true},
      {{"--jump", "View3", "2", "--record", "out.txt"}, true},
      {{"--headless", "--script", "s.txt", "--screenshot", "a.png", "--frames", "10"}, true},
      {{"--help"}, true},
      {{"--bogus"}, false},
      {{"--seed"}, false},
      {{"--seed", "abc"}, false},
      {{"--seed", "4294967296"}, false},
      {{"--seed", "-1"}, false},
      {{"--size", "300"}, false},
      {{"--size", "0x400"}, false},
      {{"--size", "300x400x5"}, false},
      {{"--frames", "0"}, false},
      {{"--jump", "View3"}, false},
      {{"--record", "a", "--replay", "b"}, false},
      {{"--headless", "--record", "a"}, false},
  };
  for (auto& c : cases) {
    std::vector<const char*> argv{"tinyclinic"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    desk::Options o;
    std::ostringstream err;
    std::string line;
    for (auto* a : c.args) line += std::string(a) + " ";
    EXPECT_EQ(desk::parseOptions(int(argv.size()), argv.data(), o, err), c.ok) << line;
    if (!c.ok) {
      EXPECT_NE(err.str().find("usage:"), std::string::npos) << line;
    }
  }
  desk::Options o;
  const char* argv[] = {"tinyclinic", "--seed", "42", "--size", "300x400", "--jump", "View3", "2"};
  ASSERT_TRUE(desk::parseOptions(8, argv, o, std::cerr));
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.width, 300);
  EXPECT_EQ(o.height, 400);
  EXPECT_EQ(o.jumpScene, "View3");
  EXPECT_EQ(o.jumpPhase, 2);
}

}  // namespace
