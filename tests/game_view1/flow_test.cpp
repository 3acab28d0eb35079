// The scene's shell: buttons, the back key, leaving, and the way the patient is reached from the
// level select and left for the next patient.
#include <algorithm>
#include <set>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "game/app/globals.h"
#include "tests/game_view1/view1_fixture.h"

namespace view1test {
namespace {

using eng::Vec2;

bool bgTrackPaused() {
  return eng::recordingAudio()->isPaused(soundID);
}

Vec2 levelButton() {
  return View1Test::view()->levelButton->position();
}

TEST_F(View1Test, DoublePressOfTheLevelButtonOpensOnePopup) {
  open(3);
  waitArmed();
  driver.tap(levelButton());
  driver.tap(levelButton());
  driver.wait(0.3);
  EXPECT_EQ(stack(), (std::vector<std::string>{"View1", "Ad_Popup"}));
  EXPECT_TRUE(bgTrackPaused());
}

TEST_F(View1Test, BackKeyOpensThePopupWhileBusyAndNoBringsTheSoundBack) {
  open(1);
  driver.back();
  EXPECT_EQ(stack(), (std::vector<std::string>{"View1", "Ad_Popup"}));
  EXPECT_TRUE(bgTrackPaused());
  driver.back();  // the popup's own back key is its No
  driver.frames(1);
  EXPECT_EQ(top(), "View1");
  EXPECT_FALSE(bgTrackPaused());
}

// The level button pauses the audio at once and opens the popup 0.2 s later. When the phase
// changes inside those 0.2 s, the popup never comes, and the audio must not stay paused.
TEST_F(View1Test, LevelButtonJustBeforeAPhaseChangeLeavesTheSoundOn) {
  open(1);
  driver.wait(1.9);
  driver.tap(levelButton());
  EXPECT_TRUE(bgTrackPaused());
  EXPECT_TRUE(view()->popupPending());
  driver.wait(1.0);
  EXPECT_EQ(RSCENENO, 2);
  EXPECT_EQ(stack(), std::vector<std::string>{"View1"});
  EXPECT_FALSE(bgTrackPaused());
}

// A back key in the very frame of a phase change: the popup lands on top first, and the phase
// change waits until the child comes back from it instead of replacing the popup.
TEST_F(View1Test, BackKeyInTheFrameOfAPhaseChangeKeepsThePopupAndChangesPhaseAfterIt) {
  open(1);
  uint64_t opened = eng::director().frameCount();
  while (RSCENENO == 1) driver.frames(1);
  uint64_t changeFrame = eng::director().frameCount() - opened;

  eng::director().reset();
  TearDown();
  SetUp();
  open(1);
  driver.frames(int(changeFrame) - 1);
  driver.back();
  EXPECT_EQ(stack(), (std::vector<std::string>{"View1", "Ad_Popup"}));
  EXPECT_EQ(RSCENENO, 1);
  driver.back();
  driver.wait(0.7);
  EXPECT_EQ(RSCENENO, 2);
  EXPECT_EQ(stack(), std::vector<std::string>{"View1"});
  EXPECT_FALSE(bgTrackPaused());
}

// The shown sprite with this picture in the running scene, or null.
const eng::Sprite* shownSprite(const eng::Node& n, const std::string& file) {
  if (!n.isVisible()) return nullptr;
  if (auto* s = dynamic_cast<const eng::Sprite*>(&n); s && s->fileName() == file) return s;
  for (auto& c : n.children())
    if (const eng::Sprite* hit = shownSprite(*c, file)) return hit;
  return nullptr;
}

// The back key while the child holds the dropper: the popup covers the scene, and the finger
// lifts over the popup. After No the dropper must be back in the tray with its hint showing,
// not hanging where the finger was.
TEST_F(View1Test, BackKeyWhileHoldingTheDropperThenNoSendsItHomeAndTheHintReturns) {
  open(3);
  waitArmed();
  const Vec2 held{384, 420};
  drag(trayPoint(), held, false);
  const eng::Sprite* inHand =
      shownSprite(*eng::director().runningScene(), "PX_080520_V1S3_DropperU.png");
  ASSERT_TRUE(inHand);
  EXPECT_NEAR(inHand->position().y, held.y, 200) << "the dropper follows the finger";
  EXPECT_FALSE(hintShown());

  driver.back();
  ASSERT_EQ(stack(), (std::vector<std::string>{"View1", "Ad_Popup"}));
  driver.up(held);
  driver.tap({650, 100});  // No
  driver.wait(1.0);
  ASSERT_EQ(stack(), std::vector<std::string>{"View1"});
  EXPECT_TRUE(shownSprite(*eng::director().runningScene(), "PX_080520_V1S3_DropperP.png"))
      << "the dropper is back in the tray";
  EXPECT_EQ(inHand->position(), (Vec2{100000, 100000}));
  EXPECT_TRUE(hintShown());
}

TEST_F(View1Test, TapGameTenRightTapsWinAndEachWrongTapCostsOneMore) {
  // Wrong taps at 0 % cost nothing; after that each one takes 10 % back.
  struct Case {
    const char* name;
    std::vector<int> taps;  // kinds in order
    int rightTapsToWin;
  };
  const Case cases[] = {
      {"all right", {}, 10},
      {"wrong at zero", {2, 2}, 10},
      {"wrong after two right", {1, 1, 2}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::director().reset();
    TearDown();
    SetUp();
    open(3);
    treatmentUpTo(Step::Games);
    driver.tap(view()->currentEyeball()->position());
    driver.wait(1.05);  // the panel slides in, then the game is on
    ASSERT_EQ(view()->miniPanel->tag(), 1);
    auto tapNext = [&](int kind) {
      for (int frame = 0; frame < 60 * 30; ++frame) {
        for (eng::Sprite* ob : view()->miniObjects)
          if (ob->tag() == kind && ob->opacity() == 255 && ob->isVisible() && ob->positionY() > 0) {
            // a point of this object that no other object covers
            driver.tap(ob->position());
            return;
          }
        driver.frames(1);
      }
      FAIL() << "no object of kind " << kind;
    };
    int rights = 0;
    for (int kind : c.taps) {
      tapNext(kind);
      if (kind == 1) ++rights;
    }
    while (view()->miniPanel->tag() == 1 && rights < 20) {
      tapNext(1);
      ++rights;
    }
    EXPECT_EQ(rights, c.rightTapsToWin);
    EXPECT_FLOAT_EQ(view()->progressBar->percentage(), 100.0f);
  }
}

// Two right objects under one finger when the first fills the bar: both are taken, and the game
// ends once (a second ending would arm the next step twice and leave a hint hand for good).
TEST_F(View1Test, OneTapOnTwoRightObjectsThatFillsTheBarEndsTheGameOnce) {
  open(3);
  treatmentUpTo(Step::Games);
  driver.tap(view()->currentEyeball()->position());
  tapRightObjects(9);
  ASSERT_FLOAT_EQ(view()->progressBar->percentage(), 90.0f);
  // Two right objects rise a second apart, so none ever covers another: two of them are stopped
  // over one spot to make the tap that finds both.
  std::vector<eng::Sprite*> rights;
  for (int frame = 0; frame < 60 * 30 && rights.size() < 2; ++frame) {
    driver.frames(1);
    rights.clear();
    for (eng::Sprite* ob : view()->miniObjects)
      if (ob->tag() == 1 && ob->opacity() == 255 && rights.size() < 2) rights.push_back(ob);
  }
  ASSERT_EQ(rights.size(), 2u);
  for (eng::Sprite* ob : rights) {
    ob->stopAllActions();
    ob->setPosition(600, 500);
  }
  driver.tap({600, 500});
  EXPECT_EQ(rights[0]->opacity(), 254);
  EXPECT_EQ(rights[1]->opacity(), 254);
  driver.wait(2.7);  // 0.5 s, the panel's 0.5 s wait and 0.5 s slide, then 1 s to arm
  EXPECT_EQ(view()->sideIndex, 2);
  EXPECT_FLOAT_EQ(view()->miniPanel->positionX(), -295);
  EXPECT_FALSE(view()->gameStarted);
  int hands = 0;
  for (auto& c : view()->children()) hands += c->tag() == 101;
  EXPECT_EQ(hands, 1);
}

TEST_F(View1Test, ObjectsOfTheFirstGameCannotBeTappedInTheSecond) {
  open(3);
  treatmentUpTo(Step::Games);
  game();
  size_t firstGame = view()->miniObjects.size();
  driver.tap(view()->currentEyeball()->position());
  driver.wait(1.05);  // the panel is in, the game is on
  ASSERT_EQ(view()->miniPanel->tag(), 1);
  for (size_t i = 0; i < firstGame; ++i) {
    eng::Sprite* ob = view()->miniObjects[i];
    EXPECT_FALSE(ob->isVisible());
    driver.tap(ob->position());
  }
  EXPECT_FLOAT_EQ(view()->progressBar->percentage(), 0.0f);
}

TEST_F(View1Test, OnlyTheFirstRightObjectOfEachGamePulses) {
  open(3);
  treatmentUpTo(Step::Games);
  driver.tap(view()->currentEyeball()->position());
  // While it rises a pulsing object runs two actions, the others one.
  std::set<eng::Sprite*> pulsed;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    driver.frames(1);
    for (eng::Sprite* ob : view()->miniObjects)
      if (ob->numberOfRunningActions() == 2) pulsed.insert(ob);
  }
  ASSERT_EQ(pulsed.size(), 1u);
  auto firstRight = std::find_if(view()->miniObjects.begin(), view()->miniObjects.end(),
                                 [](eng::Sprite* ob) { return ob->tag() == 1; });
  EXPECT_EQ(*pulsed.begin(), *firstRight);
}

// From the level select to the transition loading screen, as a child plays it.
TEST_F(View1Test, WholePatientFromTheLevelSelectToTheNextPatient) {
  while (top() != "MainScreen") driver.frames(1);
  driver.wait(3);
  driver.tap({661, 108});
  driver.wait(3);
  ASSERT_EQ(top(), "LevelScreen");
  driver.tap({185, 716});
  driver.wait(1.6);
  ASSERT_EQ(top(), "View1");
  EXPECT_EQ(RSCENENO, 1);
  std::vector<std::string> played;
  auto collect = [&] {
    for (auto& c : takeAudio()) played.push_back(c.file);
  };
  driver.wait(2.6);
  ASSERT_EQ(RSCENENO, 2);
  waitArmed();
  lamp();
  pluckers();
  Vec2 eye = view()->eyes[0].ball->position();
  dragFromTray({eye.x + 100, eye.y - 100});
  driver.wait(2.1);
  ASSERT_EQ(RSCENENO, 3);
  collect();
  treatmentUpToFinale();
  // The bag's 0.5 s glide, the 4 s before the finale and the next button's 1.5 s.
  driver.wait(0.5 + 4 + 1.6);
  collect();
  ASSERT_EQ(view()->nextButton->opacity(), 255);
  ASSERT_LT(view()->nextButton->positionX(), 768);
  driver.tap(view()->nextButton->position());
  driver.wait(0.6);
  EXPECT_EQ(top(), "LodingScreen");
  EXPECT_EQ(LEVEL_NO, 3);
  collect();
  EXPECT_EQ(missingAssets(), std::vector<std::string>{});
  for (const std::string& f : played) EXPECT_FALSE(eng::assetPath(f).empty()) << f;
}

}  // namespace
}  // namespace view1test
