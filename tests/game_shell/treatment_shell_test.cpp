// The treatment shell every patient derives from: the level button's delayed popup, the back
// key, leaving, and the sound those must never leave paused. The placeholder scene and the eye
// patient are both played through the same script.
#include <functional>
#include <string>

#include "engine/director.h"
#include "game/app/globals.h"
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
      {"placeholder, next button", "View2", 1, 0.1, [this] { driver.tap(nextButton()); }, "View3"},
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

}  // namespace
