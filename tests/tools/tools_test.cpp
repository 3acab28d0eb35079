#include <sstream>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "tests/tools/fixtures.h"
#include "tools/core/autoplayer.h"
#include "tools/core/hint.h"
#include "tools/core/monkey.h"
#include "tools/core/scene_player.h"

namespace {

using fixtures::Step;
using tools::HintKind;
using tools::Vec2;

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::setLogEcho(false); }
  void TearDown() override { eng::director().reset(); }
  std::ostringstream out;
};

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 2.0f) << what;
  EXPECT_NEAR(got.y, want.y, 2.0f) << what;
}

struct HintCase {
  const char* name;
  std::function<void(eng::Layer*)> setUp;
  int framesBeforeWatch;
  HintKind kind;
  std::vector<Vec2> points;  // layer coordinates
};

TEST_F(ToolsTest, ReadsEachHandMotionInLayerCoordinates) {
  const HintCase cases[] = {
      {"move",
       [](eng::Layer* l) {
         fixtures::moveHand(l, {100, 200}, {500, 700});
       },
       0,
       HintKind::Move,
       {{100, 200}, {500, 700}}},
      {"move after a delay",
       [](eng::Layer* l) {
         fixtures::moveHand(l, {100, 200}, {500, 700}, 1.5f);
       },
       0,
       HintKind::Move,
       {{100, 200}, {500, 700}}},
      {"move watched from mid-cycle",
       [](eng::Layer* l) {
         fixtures::moveHand(l, {100, 200}, {500, 700});
       },
       25,
       HintKind::Move,
       {{100, 200}, {500, 700}}},
      {"double move",
       [](eng::Layer* l) {
         fixtures::doubleMoveHand(l, {100, 100}, {400, 500}, {400, 900});
       },
       0,
       HintKind::DoubleMove,
       {{100, 100}, {400, 500}, {400, 900}}},
      {"double move back to its start",
       [](eng::Layer* l) {
         fixtures::doubleMoveHand(l, {200, 300}, {500, 300}, {200, 300});
       },
       40,
       HintKind::DoubleMove,
       {{200, 300}, {500, 300}, {200, 300}}},
      {"rub",
       [](eng::Layer* l) {
         fixtures::rubHand(l, {384, -25}, {286, 382});
       },
       0,
       HintKind::Rub,
       {{384, -25}, {286, 382}}},
      {"rub watched from mid-glide",
       [](eng::Layer* l) {
         fixtures::rubHand(l, {384, -25}, {97, 380});
       },
       30,
       HintKind::Rub,
       {{384, -25}, {97, 380}}},
      {"rub watched from its strokes",
       [](eng::Layer* l) {
         fixtures::rubHand(l, {384, -25}, {640, 383});
       },
       60,
       HintKind::Rub,
       {{384, -25}, {640, 383}}},
      {"pulse",
       [](eng::Layer* l) {
         fixtures::pulseHand(l, {385, 850});
       },
       0,
       HintKind::Pulse,
       {{385, 850}}},
      {"move on a scaled tool",
       [](eng::Layer* l) {
         auto tool = eng::Node::create();
         l->addChild(tool);
         tool->setPosition(300, 400);
         tool->setScale(2);
         fixtures::moveHand(tool, {0, 0}, {50, 25});
       },
       0,
       HintKind::Move,
       {{300, 400}, {400, 450}}},
  };
  for (const auto& c : cases) {
    auto layer = fixtures::runLayer<fixtures::NamedLayer>("Hints");
    // Scenes show hints from their timers, as the game's step arming does.
    layer->scheduleOnce([&](float) { c.setUp(layer); }, 0, "hint");
    tools::Player p(out);
    p.frames(1 + c.framesBeforeWatch);
    tools::Hint h = tools::watchHint(p);
    EXPECT_EQ(h.kind, c.kind) << c.name << ": " << h.describe();
    EXPECT_TRUE(h.complete) << c.name;
    ASSERT_EQ(h.points.size(), c.points.size()) << c.name << ": " << h.describe();
    for (size_t i = 0; i < c.points.size(); ++i) expectNear(h.points[i], c.points[i], c.name);
  }
}

TEST_F(ToolsTest, HandParkedOffScreenIsNotAHint) {
  auto layer = fixtures::runLayer<fixtures::NamedLayer>("Hints");
  fixtures::moveHand(layer, {100, 200}, {500, 700}, 100);  // waits off screen all watch long
  tools::Player p(out);
  EXPECT_EQ(tools::watchHint(p, 1.0).kind, HintKind::None);
}

const std::vector<Step> kSteps = {
    {Step::Tap, {385, 850}, {}, {}},
    {Step::Drag, {100, 200}, {500, 700}, {}},
    {Step::Rub, {600, 150}, {300, 500}, {}, 60},
    {Step::Path, {100, 900}, {400, 900}, {400, 600}},
};

TEST_F(ToolsTest, FollowsTapDragRubAndPathHints) {
  auto layer = fixtures::runLayer<fixtures::StepsLayer>("Steps", kSteps);
  tools::Player p(out);
  tools::ScenePlayOptions so;
  std::string log;
  so.say = [&](const std::string& s) { log += s + "\n"; };
  tools::ScenePlayer play(p, so);
  while (!layer->finished() && p.time() < 60) play.round();
  EXPECT_TRUE(layer->finished()) << layer->done() << " steps done\n" << log;
  // Only the rub needs a second try: a plain drag over it is not enough.
  EXPECT_EQ(layer->fallbacks(), 1);
  EXPECT_LE(p.touches(), 6);
  EXPECT_LT(p.time(), 20);
}

TEST_F(ToolsTest, AutoplayerFinishesAPatientAtItsNextButton) {
  auto layer = fixtures::runLayer<fixtures::StepsLayer>("View1", kSteps, true);
  tools::Player p(out);
  tools::AutoplayOptions o;
  o.out = &out;
  tools::Autoplayer a(p, o);
  EXPECT_EQ(a.finishCurrentPatient(), tools::PlayResult::Finished) << out.str();
  EXPECT_TRUE(layer->finished());
  ASSERT_EQ(a.reports().size(), 1u);
  EXPECT_TRUE(a.reports()[0].finished());
  EXPECT_EQ(a.reports()[0].scene, "View1");
}

TEST_F(ToolsTest, AutoplayerGivesUpAfterAMinuteWithoutProgress) {
  // A hint that nothing answers: the same pulse for ever.
  auto layer = fixtures::runLayer<fixtures::NamedLayer>("View1");
  fixtures::pulseHand(layer, {300, 300});
  tools::Player p(out);
  tools::AutoplayOptions o;
  o.out = &out;
  tools::Autoplayer a(p, o);
  EXPECT_EQ(a.finishCurrentPatient(), tools::PlayResult::Stuck);
  EXPECT_GE(p.time(), 60.0);
  EXPECT_LT(p.time(), 70.0);
  ASSERT_EQ(a.reports().size(), 1u);
  EXPECT_FALSE(a.reports()[0].finished());
  EXPECT_NE(out.str().find("STUCK"), std::string::npos);
}

TEST_F(ToolsTest, RubbingStaysOnScreen) {
  // A rub target in the corner: the loops are pulled inside the visible area.
  auto layer = fixtures::runLayer<fixtures::StepsLayer>(
      "Steps", std::vector<Step>{{Step::Rub, {400, 400}, {760, 1150}, {}, 60}});
  tools::Player p(out);
  std::ostringstream rec;
  p.setRecord(&rec);
  tools::ScenePlayer play(p);
  while (!layer->finished() && p.time() < 60) play.round();
  EXPECT_TRUE(layer->finished());
  std::istringstream lines(rec.str());
  for (std::string cmd; lines >> cmd;) {
    if (cmd == "move") {
      float x, y;
      lines >> x >> y;
      EXPECT_TRUE(p.onScreen({x, y})) << x << ", " << y;
    }
    std::getline(lines, cmd);
  }
}

struct MonkeyCase {
  const char* name;
  tools::MonkeyOptions options;
  bool ok;
  const char* failure;  // part of the failure text
};

TEST_F(ToolsTest, MonkeyChecksTheGameAfterEveryEvent) {
  auto opts = [](double taps, double backs, size_t limit, std::vector<std::string> known) {
    tools::MonkeyOptions m;
    m.events = 300;
    m.taps = taps;
    m.drags = 0;
    m.waits = 1;
    m.backs = backs;
    m.nodeLimit = limit;
    m.knownScenes = std::move(known);
    m.reportEvery = 0;
    return m;
  };
  const MonkeyCase cases[] = {
      {"healthy", opts(1, 0, 100000, {"Grow"}), true, ""},
      {"nodes pile up", opts(1, 0, 40, {"Grow"}), false, "node count"},
      {"unknown scene", opts(1, 1, 100000, {"Grow"}), false,
       "unknown scene on top of the stack: Other"},
      {"back key where it quits is not pressed",
       [&] {
         auto m = opts(0, 1, 100000, {"Grow"});
         m.quitScenes = {"Grow"};
         return m;
       }(),
       true, ""},
  };
  for (const auto& c : cases) {
    fixtures::runLayer<fixtures::GrowLayer>("Grow", "Other");
    tools::Player p(out);
    tools::MonkeyResult r = tools::Monkey(p, c.options).run();
    EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.failure;
    EXPECT_NE(r.failure.find(c.failure), std::string::npos) << c.name << ": " << r.failure;
  }
}

TEST_F(ToolsTest, AMonkeyToldToStayKeepsOffTheWayOut) {
  struct Row {
    const char* name;
    std::vector<std::string> avoid;
    const char* failure;  // part of the failure text; empty when the run stays
  };
  const Row rows[] = {
      {"free to go", {}, "left the patient for Outside"},
      {"keeping off the exit", {"exit.png"}, ""},
  };
  for (const Row& r : rows) {
    fixtures::runLayer<fixtures::ExitLayer>("Stay", "Outside");
    tools::Player p(out);
    tools::MonkeyOptions m;
    m.events = 400;
    m.aim = 0.9;  // mostly at the one shown node: the exit
    m.reportEvery = 0;
    m.avoidPictures = r.avoid;
    m.stayScenes = {"Stay"};
    tools::MonkeyResult res = tools::Monkey(p, m).run();
    EXPECT_EQ(res.ok, *r.failure == 0) << r.name << ": " << res.failure;
    EXPECT_NE(res.failure.find(r.failure), std::string::npos) << r.name << ": " << res.failure;
  }
}

// The player reads a plain sprite's picture and a plain label's text straight from the node and
// any other node's from its description; either way the answer is what the description says.
TEST_F(ToolsTest, PicturesAndTextsAreWhatTheNodesDescriptionSays) {
  auto barFill = eng::Sprite::create("bar_fill.png");
  struct Case {
    const char* name;
    eng::Ref<eng::Node> node;
  } cases[] = {
      {"sprite", eng::Sprite::create("cotton_bud.png")},
      {"label", eng::Label::create("3 + 4", "LiberationSans-Regular.ttf", 20)},
      {"plain node", eng::Node::create()},
      {"node that describes a picture", eng::make<fixtures::Picture>("drops.png")},
      {"progress bar", eng::ProgressTimer::create(barFill.get())},
  };
  for (const Case& c : cases) {
    nlohmann::json j = nlohmann::json::object();
    c.node->describe(j);
    EXPECT_EQ(tools::Player::picture(*c.node), j.value("picture", "")) << c.name;
    EXPECT_EQ(tools::Player::text(*c.node), j.value("text", "")) << c.name;
  }
  // These tests have no asset folder: the pictures and the font are logged missing, which the
  // tests after this one must not see.
  eng::resetLog();
}

TEST_F(ToolsTest, ReplayOfARecordingGivesTheSameFinalDump) {
  auto play = [&](std::ostream* record) {
    auto layer = fixtures::runLayer<fixtures::StepsLayer>("Steps", kSteps);
    tools::Player p(out);
    p.setRecord(record);
    tools::MonkeyOptions m;
    m.seed = 7;
    m.events = 150;
    m.reportEvery = 0;
    tools::Monkey(p, m).run();
    tools::ScenePlayer sp(p);
    while (!layer->finished() && p.time() < 200) sp.round();
    p.flush();
    return p.driver().dump();
  };
  std::ostringstream rec;
  nlohmann::json live = play(&rec);

  auto layer = fixtures::runLayer<fixtures::StepsLayer>("Steps", kSteps);
  eng::ScriptDriver d(out);
  std::istringstream script(rec.str());
  std::string error;
  ASSERT_TRUE(d.runScript(script, error)) << error;
  EXPECT_TRUE(layer->finished());
  EXPECT_EQ(d.dump().dump(), live.dump());

  // The same seed plays the same game.
  std::ostringstream again;
  play(&again);
  EXPECT_EQ(again.str(), rec.str());
}

}  // namespace
