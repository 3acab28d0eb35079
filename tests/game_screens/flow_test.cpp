// The transition loading screen, the treatment placeholders and the exit popup: where each
// leads, what the back key does there, and that nothing is left alive behind the popup's Yes.
#include <algorithm>
#include <string>

#include "engine/debug_registry.h"
#include "engine/jni.h"
#include "game/app/globals.h"
#include "tests/game_screens/screens_fixture.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

// Jumps to the scene and steps one frame, so the caller finds it running. A failed ASSERT leaves
// only this helper and the test body carries on, which is why the scene name is printed.
void jumpTo(const std::string& scene) {
  ASSERT_TRUE(eng::registry::jump(scene, 1)) << scene;
  eng::director().stepFrame();
}

int count(const Names& v, const std::string& s) {
  return int(std::count(v.begin(), v.end(), s));
}

// --- transition loading screen ---

struct DestinationCase {
  int levelNo;
  const char* scene;
};

class TransitionScreen : public ScreensTest,
                         public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(TransitionScreen, OpensTheSceneLevelNoNamesAfterSixSecondsWhateverTheBackKeySays) {
  const DestinationCase& c = GetParam();
  launch();
  LEVEL_NO = c.levelNo;
  jumpTo("LodingScreen");
  // The baseline is read after jumpTo has already stepped one frame, and the 360 below is counted
  // from here. RSCENENO is set to 3 so that the 1 expected at the end must have been written by
  // the screen itself.
  uint64_t opened = eng::director().frameCount();
  RSCENENO = 3;
  EXPECT_EQ(takeHost(), (Names{"showIconAd", "hideBanner", "interstitialAd", "showRectangleBanner",
                               "isIconLoaded", "showIconAd"}));

  // The back key and taps do not shorten the wait.
  driver.wait(1);
  driver.back();
  tapOn("Icon_YT.png");
  driver.wait(3);
  driver.back();
  // On the main screen the back key asks the game to quit; here two presses must not.
  EXPECT_FALSE(eng::director().endRequested());
  while (top() == "LodingScreen" && eng::director().frameCount() < opened + 1000) driver.frames(1);
  EXPECT_EQ(eng::director().frameCount() - opened, 360u);
  EXPECT_EQ(stack(), Names{c.scene});
  EXPECT_EQ(RSCENENO, 1);
  EXPECT_FALSE(eng::director().inTransition());
  Names host = takeHost();
  // The log was emptied when the screen opened, so these are the calls of the way out. Only the
  // first three are compared, because the scene that opens may add its own after them.
  ASSERT_GE(host.size(), 3u);
  EXPECT_EQ(Names(host.begin(), host.begin() + 3),
            (Names{"bannerAdTop", "showIconAd", "rectangleBannerHide"}));
}

// From 2 on, the patient is one less than LEVEL_NO: 2 opens View1 and 6 opens View5.
INSTANTIATE_TEST_SUITE_P(LevelNo, TransitionScreen,
                         ::testing::Values(DestinationCase{0, "MainScreen"},
                                           DestinationCase{1, "LevelScreen"},
                                           DestinationCase{2, "View1"}, DestinationCase{3, "View2"},
                                           DestinationCase{6, "View5"}),
                         [](const auto& p) { return std::to_string(p.param.levelNo); });

// --- treatment placeholders ---

struct NextCase {
  int patient;
  int levelNo;  // LEVEL_NO after the next button, 0 when it is not set
  const char* leadsTo;
};

class PlaceholderNext : public ScreensTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(PlaceholderNext, NextButtonLeadsOnThroughAHalfSecondFade) {
  const NextCase& c = GetParam();
  std::string view = "View" + std::to_string(c.patient);
  DesktopHostOptions host;
  host.bannerHeight = "150";
  launch(host);
  standInPatients();
  ASSERT_TRUE(eng::registry::jump(view, 1));
  driver.frames(1);
  takeAudio("");
  eng::Node* l = layer();
  EXPECT_TRUE(eng::director().inputEnabled());
  EXPECT_EQ(l->tag(), 1000);
  // Tall layout, then squeezed by the banner's share of the 1024-pixel screen.
  EXPECT_FLOAT_EQ(l->scaleY(), 0.8f - 150.0f / 1024.0f);

  // The box is measured once, before the first tap, so both taps land on the same point even
  // though the first one starts the fade.
  eng::Rect next = find("UI_Next.png")->boundingBox();
  // The second tap lands during the fade, when no scene takes input.
  driver.tap({next.midX(), next.midY()});
  driver.tap({next.midX(), next.midY()});
  EXPECT_EQ(count(playedFiles(), "Other button.mp3"), 1);
  // The value picks where the loading screen goes next: patient 3 sets 5, which leads to View4.
  // Patient 5 skips the loading screen and leaves LEVEL_NO at 0.
  EXPECT_EQ(LEVEL_NO, c.levelNo);
  EXPECT_TRUE(eng::director().inTransition());
  driver.wait(0.5);
  EXPECT_EQ(stack(), Names{c.leadsTo});
}

INSTANTIATE_TEST_SUITE_P(Patients, PlaceholderNext,
                         ::testing::Values(NextCase{3, 5, "LodingScreen"},
                                           NextCase{4, 6, "LodingScreen"},
                                           NextCase{5, 0, "LevelScreen"}),
                         [](const auto& p) { return std::to_string(p.param.patient); });

// --- exit popup ---

enum class Opener { BackKey, LevelButton };

class PopupOpen : public ScreensTest, public ::testing::WithParamInterface<Opener> {};

TEST_P(PopupOpen, PausesAllAudioAndPushesOnePopupOverThePausedTreatment) {
  launchInto("View2");
  driver.wait(0.5);
  takeAudio("");
  if (GetParam() == Opener::BackKey) {
    driver.back();
  } else {
    // A second press inside the press pulse finds the button taken.
    tapOn("UI_Level.png");
    tapOn("UI_Level.png");
    driver.wait(0.2);
  }
  EXPECT_EQ(stack(), (Names{"View2", "Ad_Popup"}));
  // One pauseAll also shows that the second press on the level button did not open the popup
  // again.
  EXPECT_EQ(takeAudio("pauseAll").size(), 1u);
  EXPECT_EQ(takeHost(), (Names{"showIconAd", "hideBanner", "showRectangleBanner"}));
  // The stack is checked again a second later, so a popup opened late by the ignored press would
  // show up as an extra entry.
  driver.wait(1);
  EXPECT_EQ(stack(), (Names{"View2", "Ad_Popup"}));
}

INSTANTIATE_TEST_SUITE_P(Openers, PopupOpen,
                         ::testing::Values(Opener::BackKey, Opener::LevelButton),
                         [](const auto& p) {
                           return std::string(p.param == Opener::BackKey ? "BackKey"
                                                                         : "LevelButton");
                         });

class PopupTest : public ScreensTest {
 protected:
  // Opens the popup with the back key, then empties both logs, so a test sees only what the
  // popup's own buttons cause. If the popup did not open, the ASSERT returns before the logs are
  // emptied.
  void openPopup() {
    launchInto("View2");
    driver.back();
    ASSERT_EQ(top(), "Ad_Popup");
    takeHost();
    takeAudio("");
  }
};

struct ReturnCase {
  const char* name;
  bool backKey;  // else the No button
  // The complete list of host calls expected, in order; empty means that there must be none.
  Names host;
  int clicks;
};

class PopupReturn : public PopupTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(PopupReturn, GoesBackToTheTreatmentWithItsAudioResumed) {
  const ReturnCase& c = GetParam();
  openPopup();
  if (c.backKey)
    driver.back();
  else
    tapOn("AdPopupNoBtn.png");
  EXPECT_EQ(stack(), Names{"View2"});
  EXPECT_EQ(takeHost(), c.host);
  auto calls = takeAudio("");
  // The lambda reduces the recorded calls to their operation names, so that count can look for
  // resumeAll. Exactly one is expected, whichever way the popup is left.
  EXPECT_EQ(count(
                [&] {
                  Names ops;
                  for (auto& a : calls) ops.push_back(a.op);
                  return ops;
                }(),
                "resumeAll"),
            1);
  int clicks = 0;
  for (auto& a : calls) clicks += a.op == "play" && a.file == "Other button.mp3";
  EXPECT_EQ(clicks, c.clicks);
  // A recorded resumeAll does not prove that the track runs again, so the player is asked for its
  // state as well.
  EXPECT_FALSE(eng::audio().isPaused(soundID));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PopupReturn,
    ::testing::Values(
        ReturnCase{"NoButton", false, {"bannerAdTop", "rectangleBannerHide", "showIconAd"}, 1},
        // No click and no ad calls: the rectangle banner stays up.
        ReturnCase{"BackKey", true, {}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

class PopupYes : public PopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(PopupYes, RestartsTheTrackAtVolumeMusicAndReleasesTheTreatmentScene) {
  openPopup();
  // MUSIC changes only after the popup is open, so the parameter affects nothing but the Yes path.
  // The old track id is kept to show later that a new track was started, not the old one resumed.
  MUSIC = GetParam();
  int oldTrack = soundID;
  eng::Rect yes = find("AdPopupYesBtn.png")->boundingBox();
  driver.tap({yes.midX(), yes.midY()});
  auto calls = takeAudio("");
  // The level select that follows makes its own host calls.
  Names host = takeHost();
  ASSERT_GE(host.size(), 2u);
  EXPECT_EQ(Names(host.begin(), host.begin() + 2),
            (Names{"interstitialAd", "rectangleBannerHide"}));
  // During the fade no scene takes input.
  driver.tap({yes.midX(), yes.midY()});
  // takeHost emptied the log just before the second tap, so a repeated ad request would be counted
  // here.
  EXPECT_EQ(count(takeHost(), "interstitialAd"), 0);
  Names ops;
  for (auto& a : calls) ops.push_back(a.op + (a.file.empty() ? "" : " " + a.file));
  // With MUSIC at 1 the order is stopAll, click, resumeAll, track. With 0 only the click is
  // missing: the track still starts, looped, at volume 0.
  Names expected = {"stopAll"};
  if (MUSIC == 1) expected.push_back("play Other button.mp3");
  expected.push_back("resumeAll");
  expected.push_back("play PX_080520_BGSFX.mp3");
  EXPECT_EQ(ops, expected);
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
  // recorded.
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.back().loop);
  EXPECT_EQ(calls.back().volume, float(MUSIC));
  EXPECT_EQ(soundID, calls.back().id);
  EXPECT_NE(soundID, oldTrack);

  driver.wait(0.5);
  EXPECT_EQ(stack(), Names{"LevelScreen"});
  // Only the level select is left: the treatment scene under the popup went with it.
  EXPECT_EQ(eng::Scene::liveCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Music, PopupYes, ::testing::Values(1, 0),
                         [](const auto& p) { return "MUSIC" + std::to_string(p.param); });

// The tap 0.5 s after the first is ignored, and the one about 1.1 s after it counts again.
// takeHost empties the log, so each check expects one call for its own stretch of time.
TEST_F(PopupTest, MoreOpensTheMoreAppsPageOnceASecond) {
  openPopup();
  tapOn("AdPopupMoreBtn.png");
  driver.wait(0.5);
  tapOn("AdPopupMoreBtn.png");
  EXPECT_EQ(count(takeHost(), "moreApps"), 1);
  driver.wait(0.6);
  tapOn("AdPopupMoreBtn.png");
  EXPECT_EQ(count(takeHost(), "moreApps"), 1);
  EXPECT_EQ(top(), "Ad_Popup");
}

TEST_F(ScreensTest, WithoutMoreGamesNoTouchOnThePopupReachesMore) {
  launchInto("View2");
  // The switch goes off before the back key opens the popup, so the popup is built without more
  // games.
  ISMOREGAMES = false;
  driver.back();
  ASSERT_EQ(top(), "Ad_Popup");
  takeHost();
  // Sweeps three rows in steps of 32. Columns within 100 of 125 or 650 are skipped, since a tap
  // there could close the popup. That leaves x = 0, 256 to 544 and 768: 12 columns, 36 taps.
  for (float x = 0; x <= 768; x += 32)
    for (float y : {60.0f, 100.0f, 140.0f}) {
      if (std::abs(x - 125) < 100 || std::abs(x - 650) < 100) continue;  // Yes and No
      driver.tap({x, y});
    }
  EXPECT_EQ(count(takeHost(), "moreApps"), 0);
  EXPECT_EQ(top(), "Ad_Popup");
}

// Events that arrive in one frame must not make the popup ask for two scene changes.
struct SameFrameCase {
  const char* name;
  bool yesTap;
  int backKeys;
  Names stackAfter;
};

class PopupSameFrame : public PopupTest, public ::testing::WithParamInterface<SameFrameCase> {};

TEST_P(PopupSameFrame, LeavesExactlyOnce) {
  const SameFrameCase& c = GetParam();
  openPopup();
  // Events go straight into the director's queue, so that all of them are waiting when the single
  // frame below runs. The queue takes world coordinates, hence the conversion of the button's
  // centre.
  auto& d = eng::director();
  if (c.yesTap) {
    eng::Rect yes = find("AdPopupYesBtn.png")->boundingBox();
    eng::Vec2 at = eng::ScriptDriver::layerToWorld({yes.midX(), yes.midY()});
    d.queueInput({eng::InputEvent::TouchEvent, eng::TouchPhase::Began, at, 0});
    d.queueInput({eng::InputEvent::TouchEvent, eng::TouchPhase::Ended, at, 0});
  }
  for (int i = 0; i < c.backKeys; ++i)
    d.queueInput({eng::InputEvent::KeyRelease, eng::TouchPhase::Began, {}, 6});
  driver.frames(1);
  // Longer than the half-second fade, so the stack has settled. In the two-key case a second key
  // that reached the treatment would have opened the popup again, and the stack would not be View2
  // alone.
  driver.wait(0.6);
  EXPECT_EQ(stack(), c.stackAfter);
}

// The Yes tap is queued ahead of the back key and wins: the level select opens, not the treatment.
INSTANTIATE_TEST_SUITE_P(Events, PopupSameFrame,
                         ::testing::Values(SameFrameCase{"TwoBackKeys", false, 2, {"View2"}},
                                           SameFrameCase{
                                               "YesThenBackKey", true, 1, {"LevelScreen"}}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- a whole road through the menus and the placeholders ---

TEST_F(ScreensTest, FromLaunchThroughTheLaterPatientsBackToTheLevelSelect) {
  launch();
  standInPatients();
  driver.wait(7);
  ASSERT_EQ(top(), "MainScreen");
  // The play button takes taps only from 2.75 s on. The 1.5 s after it cover the half-second fade
  // and the 0.7 s until patients answer.
  driver.wait(3);
  tapOn("PX_080520_MS_Play.png");
  driver.wait(1.5);
  ASSERT_EQ(top(), "LevelScreen");
  tapOn("PX_080520_Lvl_LvlBtn3.png");
  // A patient opens 1.5 s after the tap, so this wait ends just after the change.
  driver.wait(1.6);
  for (int patient = 3; patient <= 5; ++patient) {
    ASSERT_EQ(stack(), Names{"View" + std::to_string(patient)});
    tapOn("UI_Next.png");
    // Covers the half-second fade. Patients 3 and 4 then need the six seconds of the loading
    // screen, while patient 5 is already at the level select.
    driver.wait(0.6);
    if (patient < 5) {
      ASSERT_EQ(top(), "LodingScreen");
      driver.wait(6);
    }
  }
  EXPECT_EQ(stack(), Names{"LevelScreen"});
  // None of the scenes passed on the way may still be alive.
  EXPECT_EQ(eng::Scene::liveCount(), 1);
}

}  // namespace
}  // namespace screenstest
