// The treatment shell every patient derives from: the level button's delayed popup, the back
// key, leaving, and the sound those must never leave paused. The skin patient's finale and the
// eye patient are both played through the same script.
#include <functional>
#include <string>

#include "engine/director.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/common/armed_steps.h"
#include "game/treatments/common/step_table.h"
#include "tests/support/treatment_fixture.h"

namespace {

using eng::Vec2;
using gametest::TreatmentTest;

bool bgTrackPaused() {
  return eng::recordingAudio()->isPaused(soundID);
}

class TreatmentShellTest : public TreatmentTest {
 protected:
  Vec2 levelButton() { return scene()->levelButton->position(); }
  Vec2 nextButton() { return scene()->nextButton->position(); }
};

// The level button pauses every sound at once and pushes the popup 0.2 s later. When the scene
// leaves inside those 0.2 s (its next button, or a phase change), the popup never comes, and the
// sound must come back with the scene that follows.
TEST_F(TreatmentShellTest, LeavingInsideTheLevelButtonsDelayGivesTheSoundBack) {
  struct Case {
    const char* name;
    const char* scene;
    int phase;
    double settle;                // time before the level button is pressed
    std::function<void()> leave;  // what makes the scene leave right after it
    const char* after;            // the scene that follows
  };
  const Case cases[] = {
      {"skin patient, finale's next button", "View2", 5, 1.6, [this] { driver.tap(nextButton()); },
       "View3"},
      {"eye patient, intro ending", "View1", 1, 1.9, [] {}, "View1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.scene, c.phase);
    driver.wait(c.settle);
    driver.tap(levelButton());
    EXPECT_TRUE(bgTrackPaused());
    c.leave();
    driver.wait(8);
    EXPECT_EQ(stack(), std::vector<std::string>{c.after});
    EXPECT_FALSE(bgTrackPaused());
  }
}

TEST_F(TreatmentShellTest, DoublePressOfTheLevelButtonOpensOnePopupAndNoGivesTheSoundBack) {
  open("View2", 1);
  driver.tap(levelButton());
  driver.tap(levelButton());
  driver.wait(0.3);
  EXPECT_EQ(stack(), (std::vector<std::string>{"View2", "Ad_Popup"}));
  EXPECT_TRUE(bgTrackPaused());
  driver.back();  // the popup's own back key is its No
  driver.frames(1);
  EXPECT_EQ(top(), "View2");
  EXPECT_FALSE(bgTrackPaused());
  EXPECT_EQ(scene()->levelButton->opacity(), 255);  // pressable again
}

// A small scene on the shell that can be told to leave, to see the routing once it is leaving:
// for a player that lasts only the frame in which the scene asks for its replacement.
class LeavingScene : public TreatmentScene {
 public:
  LeavingScene() : TreatmentScene(2) {}
  bool init() {
    if (!initTreatment()) return false;
    buildBackground();
    buildHiddenProbes();
    buildLevelButton();
    buildMoreGamesButton();
    buildNextButton();
    nextButton->setPosition(710, 950.0f + BtnPosI5);
    nextButton->setOpacity(255);
    return true;
  }
  void leave() { beginLeaving(); }
  int stageTouches = 0;

 private:
  void stageTouchBegan(Vec2, Vec2) override { ++stageTouches; }
};

TEST_F(TreatmentShellTest, ATouchWhileLeavingDoesNothingAlsoOnTheButtons) {
  eng::Ref<LeavingScene> layer = eng::make<LeavingScene>();
  ASSERT_TRUE(layer->init());
  eng::Ref<eng::Scene> s = eng::Scene::create();
  s->addChild(layer);
  eng::director().replaceAllScenes(s, -1);
  driver.frames(1);
  driver.tap({384, 512});
  EXPECT_EQ(layer->stageTouches, 1);
  layer->leave();
  takeAudio();
  driver.tap(levelButton());
  driver.tap(nextButton());
  driver.tap({384, 512});
  driver.wait(0.3);
  EXPECT_EQ(layer->stageTouches, 1);
  EXPECT_EQ(stack(), std::vector<std::string>{"View2"});
  EXPECT_EQ(layer->levelButton->opacity(), 255);
  EXPECT_EQ(layer->nextButton->opacity(), 255);
  EXPECT_TRUE(takeAudio().empty());
}

// A numbered-step scene in miniature: one tool armed for a drag onto the zone, then a tap.
class ArmedScene : public TreatmentScene {
 public:
  ArmedScene() : TreatmentScene(4) {}
  bool init() {
    if (!initTreatment()) return false;
    buildBackground();
    buildZoneProbes();
    tool = Gen.GetSprite(this, 1, "UI_Next.png", {600, 200});
    return true;
  }
  void AllTouchSet() override {
    ++armings;
    kArming.arm(*this, stepNumber);
  }
  void armLater(float s) { armOnce(s); }
  void stageTouchBegan(Vec2 p, Vec2) override { taken += takeArmed(tool, p) ? 1 : 0; }

  eng::Sprite* tool = nullptr;
  int stepNumber = 0;
  int armings = 0;
  int taken = 0;

  static const steps::Arming<ArmedScene> kRows[];
  static const steps::ArmingTable<ArmedScene> kArming;
};

const steps::Arming<ArmedScene> ArmedScene::kRows[] = {
    {.step = 0,
     .zone = Vec2{380, 572},
     .armed = [](const ArmedScene& s) { return s.tool; },
     .hint = steps::HintKind::Move,
     .from = [](const ArmedScene& s) -> std::optional<Vec2> { return s.tool->position(); },
     .to = [](const ArmedScene& s) -> std::optional<Vec2> { return s.targetZone->position(); },
     .probe = {-12, 200}},
    {.step = 1,
     .armed = [](const ArmedScene& s) { return s.tool; },
     .code = 252,
     .hint = steps::HintKind::Pulse,
     .to = [](const ArmedScene& s) -> std::optional<Vec2> { return s.tool->position(); }},
};
const steps::ArmingTable<ArmedScene> ArmedScene::kArming{kRows};

TEST_F(TreatmentShellTest, AnArmingRowMarksTheToolMovesTheZoneAndLeadsTheFingerPastTheProbe) {
  eng::Ref<ArmedScene> layer = eng::make<ArmedScene>();
  ASSERT_TRUE(layer->init());
  eng::Ref<eng::Scene> s = eng::Scene::create();
  s->addChild(layer);
  eng::director().replaceAllScenes(s, -1);
  driver.frames(1);

  driver.tap({600, 200});  // not armed yet: idle opacity, and busy
  EXPECT_EQ(layer->taken, 0);
  layer->armLater(0.7f);
  driver.wait(0.5);
  layer->armLater(0.7f);  // asked again while pending: not re-timed
  driver.wait(0.25);
  EXPECT_EQ(layer->armings, 1);
  EXPECT_EQ(layer->tool->opacity(), 254);
  EXPECT_EQ(layer->targetZone->position(), (Vec2{380, 572}));
  driver.wait(1);  // the hand glides from the tool to where the finger must go
  EXPECT_EQ(hintPoint(), (Vec2{392, 372}));

  driver.tap({600, 200});
  EXPECT_EQ(layer->taken, 1);
  EXPECT_EQ(layer->tool->opacity(), 253);
  EXPECT_TRUE(layer->isBusy);
  EXPECT_FALSE(hintShown());
  layer->stepNumber = 1;
  layer->armLater(0);
  driver.frames(2);
  EXPECT_EQ(layer->tool->opacity(), 252);
  EXPECT_EQ(hintPoint(), (Vec2{600, 200}));
}

// A flag-step scene in miniature: a glass that is its own tray item, dragged onto an area, then
// a pen whose step looks at every move itself (it has no one target).
class FlagScene : public TreatmentScene {
 public:
  FlagScene() : TreatmentScene(3) {}
  bool init() {
    if (!initTreatment()) return false;
    buildBackground();
    buildHiddenProbes();
    glass = Gen.GetSprite(this, 1, "UI_Next.png", {600, 200});
    area = Gen.GetSprite(this, 1, "UI_Home.png", {200, 700});
    penInTray = Gen.GetSprite(this, 1, "UI_Level.png", {100, 100});
    pen = Gen.GetSprite(this, 1, "UI_Level.png", kOffScreen);
    armAfter(0);
    return true;
  }
  void AllTouchSet() override { kSteps.arm(*this); }
  void MoveBack() override { kSteps.moveBack(*this); }
  void stageTouchBegan(Vec2 p, Vec2 world) override { kSteps.touchBegan(*this, p, world); }
  void stageTouchMoved(Vec2 p) override { kSteps.touchMoved(*this, p); }
  void glassReached() {
    placed = true;
    armAfter(0);
  }
  void penMoved() { ++penMoves; }

  eng::Sprite* glass = nullptr;
  eng::Sprite* area = nullptr;
  eng::Sprite* penInTray = nullptr;
  eng::Sprite* pen = nullptr;
  bool placed = false, holdingGlass = false;
  bool drawn = false, holdingPen = false;
  int penMoves = 0;

  static const steps::Step<FlagScene> kRows[];
  static const steps::StepTable<FlagScene> kSteps;
};

const steps::Step<FlagScene> FlagScene::kRows[] = {
    {.phase = 1,
     .done = &FlagScene::placed,
     .kind = steps::Kind::Drag,
     .hintAt = [](const FlagScene& s) -> std::optional<Vec2> { return s.area->position(); },
     .hold = &FlagScene::holdingGlass,
     .source = [](const FlagScene& s) -> const eng::Node* { return s.glass; },
     .tool = [](const FlagScene& s) { return s.glass; },
     .target = [](const FlagScene& s) -> const eng::Node* { return s.area; },
     .reached = &FlagScene::glassReached,
     .staysAtSource = true,
     .rest = Vec2{600, 200}},
    {.phase = 1,
     .done = &FlagScene::drawn,
     .kind = steps::Kind::Drag,
     .hintAt = [](const FlagScene&) -> std::optional<Vec2> { return Vec2{400, 500}; },
     .hold = &FlagScene::holdingPen,
     .source = [](const FlagScene& s) -> const eng::Node* { return s.penInTray; },
     .tool = [](const FlagScene& s) { return s.pen; },
     .trayItem = &FlagScene::penInTray,
     .probe = {0, 100},
     .reached = &FlagScene::penMoved},
};
const steps::StepTable<FlagScene> FlagScene::kSteps{kRows};

TEST_F(TreatmentShellTest, ASelfTrayToolGlidesBackToItsRestAndATargetlessDragSeesEveryMove) {
  RSCENENO = 1;
  eng::Ref<FlagScene> layer = eng::make<FlagScene>();
  ASSERT_TRUE(layer->init());
  eng::Ref<eng::Scene> s = eng::Scene::create();
  s->addChild(layer);
  eng::director().replaceAllScenes(s, -1);
  driver.frames(2);

  // Let go short of the area, the glass glides back to where it rests (it has moved with the
  // finger, so its own position is no way home).
  drag({600, 200}, {450, 450});
  driver.wait(0.6);
  EXPECT_EQ(layer->glass->position(), (Vec2{600, 200}));
  EXPECT_FALSE(layer->isBusy);
  drag({600, 200}, layer->area->position());
  EXPECT_TRUE(layer->placed);
  driver.wait(0.6);

  driver.down({100, 100});
  for (int i = 0; i < 5; ++i) driver.move({300.0f + i, 300});
  EXPECT_EQ(layer->penMoves, 5);
  EXPECT_EQ(layer->touchProbe->position(), (Vec2{304, 400}));
  driver.up({304, 300});
}

// The finale's cheer is picked from the shared generator whether or not the sound is on, so a
// game played muted draws the same boxes, germs and bubbles afterwards as one played aloud, and
// a recording replays with either setting.
TEST_F(TreatmentShellTest, TheFinaleLeavesTheGameTheSameDrawsWithTheSoundOnOrOff) {
  uint32_t nextDraw[2] = {};
  for (int music : {1, 0}) {
    SCOPED_TRACE(music == 1 ? "sound on" : "sound off");
    open("View2", 5);
    MUSIC = music;
    eng::seedRandom(11);
    driver.wait(3);  // the celebration comes 1 s after the finale starts
    nextDraw[music] = eng::randomEngine()();
  }
  MUSIC = 1;
  EXPECT_EQ(nextDraw[0], nextDraw[1]);
}

}  // namespace
