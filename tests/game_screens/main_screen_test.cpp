// The main screen: buttons take taps only once their entrance has ended, the sound switch, the
// video button, the icon ad and the back key.
#include <algorithm>
#include <string>

#include "engine/jni.h"
#include "game/app/globals.h"
#include "tests/game_screens/screens_fixture.h"

namespace screenstest {
namespace {

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

struct EntranceCase {
  const char* name;
  const char* picture;
  double readyAt;  // seconds after the screen opened
};

constexpr EntranceCase kEntrances[] = {
    {"Title", "PX_080520_MS_Title.png", 4.75},
    {"Play", "PX_080520_MS_Play.png", 2.75},
    {"More", "PX_080520_MS_MoreBtn.png", 2.5},
    {"Sound", "PX_080520_MS_SoundOn.png", 2.25},
};

class MainEntrance : public ScreensTest, public ::testing::WithParamInterface<EntranceCase> {
 protected:
  // What a tap on the button did, if anything.
  bool tapActed(const EntranceCase& c) {
    int musicBefore = MUSIC;
    tapOn(c.picture);
    std::vector<std::string> host = takeHost();
    std::vector<std::string> played = playedFiles();
    driver.frames(2);
    return top() == "LevelScreen" || eng::director().inTransition() || MUSIC != musicBefore ||
           contains(host, "moreApps") || contains(played, "PX_080520_MS_Title2.mp3");
  }
};

TEST_P(MainEntrance, TapsDuringTheEntranceAreIgnoredAndTakenOnceItEnds) {
  const EntranceCase& c = GetParam();
  launchInto("MainScreen");
  // A few frames before the entrance ends the tap does nothing; a few after, it acts.
  driver.wait(c.readyAt - 0.1);
  EXPECT_FALSE(tapActed(c)) << "tap at " << c.readyAt - 0.1 << " s";
  driver.wait(0.15);
  EXPECT_TRUE(tapActed(c)) << "tap after " << c.readyAt << " s";
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainEntrance, ::testing::ValuesIn(kEntrances),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, PlayOpensTheLevelSelectThroughAHalfSecondFadeOnce) {
  launchInto("MainScreen");
  driver.wait(3);
  tapOn("PX_080520_MS_Play.png");
  EXPECT_TRUE(eng::director().inTransition());
  EXPECT_EQ(top(), "LevelScreen");
  driver.wait(0.5);
  EXPECT_FALSE(eng::director().inTransition());
  EXPECT_EQ(stack(), std::vector<std::string>{"LevelScreen"});
}

TEST_F(ScreensTest, SoundButtonTogglesOncePerPressAndSetsTheTrackVolume) {
  launchInto("MainScreen");
  int track = soundID;
  driver.wait(2.5);
  takeAudio("");

  // Second tap inside the 0.2 s press: ignored.
  tapOn("PX_080520_MS_SoundOn.png");
  driver.wait(0.05);
  tapOn("PX_080520_MS_SoundOff.png");
  EXPECT_EQ(MUSIC, 0);
  auto calls = takeAudio("");
  ASSERT_EQ(calls.size(), 2u);
  // The click is heard when turning sound off: it plays before the switch flips.
  EXPECT_EQ(calls[0].op, "play");
  EXPECT_EQ(calls[0].file, "Tap Button.mp3");
  EXPECT_EQ(calls[1].op, "volume");
  EXPECT_EQ(calls[1].id, track);
  EXPECT_EQ(calls[1].volume, 0.0f);

  driver.wait(0.3);
  tapOn("PX_080520_MS_SoundOff.png");
  EXPECT_EQ(MUSIC, 1);
  EXPECT_NE(find("PX_080520_MS_SoundOn.png"), nullptr);
  calls = takeAudio("");
  // Turning sound on is silent.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].op, "volume");
  EXPECT_EQ(calls[0].volume, 1.0f);
}

TEST_F(ScreensTest, WithSoundOffTheScreenShowsTheOffPictureAndPlaysSilently) {
  launch();
  MUSIC = 0;
  ASSERT_TRUE(eng::registry::jump("MainScreen", 1));
  driver.frames(1);
  takeAudio("");
  EXPECT_NE(find("PX_080520_MS_SoundOff.png"), nullptr);
  EXPECT_EQ(find("PX_080520_MS_SoundOn.png"), nullptr);
  driver.wait(5);
  tapOn("PX_080520_MS_Title.png");
  for (auto& c : takeAudio("play")) {
    // Only volume-MUSIC sounds start, and they start at 0; switch-gated ones do not start.
    EXPECT_NE(c.file, "entry_sfx.mp3");
    EXPECT_EQ(c.volume, 0.0f) << c.file;
  }
}

TEST_F(ScreensTest, VideoButtonAnswersFromTheFirstFrameAndOpensItsPage) {
  launchInto("MainScreen");
  eng::Sprite* video = find("Icon_YT.png");
  ASSERT_NE(video, nullptr);
  EXPECT_LT(video->scale(), 0.1f);  // still growing
  // Its box is still tiny: tap its centre.
  driver.tap(video->position());
  EXPECT_EQ(playedFiles(), std::vector<std::string>{"tapbutton.mp3"});
  std::vector<std::string> log = eng::takeLogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), std::string("open url: ") + kVideoPage), log.end());
}

// A desktop has no store and no more-apps page: with no pages configured, the buttons that would
// open nothing are not on the screen at all.
TEST_F(ScreensTest, OnADesktopWithNoPagesNoButtonLeadsNowhere) {
  struct Case {
    const char* scene;
    std::vector<const char*> hidden;
  };
  const Case cases[] = {
      {"MainScreen", {"Icon_YT.png", "PX_080520_MS_MoreBtn.png"}},
      {"LevelScreen", {"Icon_YT.png", "UI_MoreGames.png"}},
      {"LodingScreen", {"Icon_YT.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    launchInto(c.scene, {}, /*bareDesktop=*/true);
    EXPECT_FALSE(ISMOREGAMES);
    driver.wait(3);  // every entrance has ended
    const eng::Rect screen{0, -128, 768, 1280};
    for (const char* picture : c.hidden) {
      eng::Sprite* s = find(picture);
      ASSERT_NE(s, nullptr) << picture;
      eng::Rect box = s->boundingBox();
      EXPECT_FALSE(box.intersectsRect(screen))
          << picture << " at " << box.midX() << ", " << box.midY();
    }
    eng::director().reset();
  }
}

struct IconAdCase {
  const char* name;
  bool ready;
  eng::Vec2 frame;
  std::vector<int32_t> iconRect;  // the last showIconAd: left, top, width, height in pixels
};

class MainIconAd : public ScreensTest, public ::testing::WithParamInterface<IconAdCase> {};

TEST_P(MainIconAd, CreationCallsTheHostInOrderAndPlacesTheFrame) {
  const IconAdCase& c = GetParam();
  DesktopHostOptions host;
  host.iconAdReady = c.ready;
  launchInto("LoadingScreenStart", host);
  ASSERT_TRUE(eng::registry::jump("MainScreen", 1));
  driver.frames(1);
  std::vector<std::string> names;
  std::vector<int32_t> lastRect;
  for (auto& call : eng::jni::takeCallLog()) {
    names.push_back(call.name);
    lastRect.clear();
    for (auto& a : call.args) lastRect.push_back(std::get<int32_t>(a));
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"hideBanner", "showIconAd", "isIconLoaded", "showIconAd"}));
  EXPECT_EQ(lastRect, c.iconRect);
  eng::Sprite* frame = find("Ad_frame_New.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->position(), c.frame);
}

// Tall layout: ToolPosI5 is 120. The icon centre is (550, 945) in design points.
INSTANTIATE_TEST_SUITE_P(
    Host, MainIconAd,
    ::testing::Values(IconAdCase{"Ready", true, {550, 1040}, {500, 29, 100, 100}},
                      IconAdCase{"NotReady", false, {2000, 2000}, {0, 1024, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, MoreButtonOpensTheMoreAppsPageAndBackKeyQuitsAtAnyTime) {
  launchInto("MainScreen");
  driver.wait(2.6);
  tapOn("PX_080520_MS_MoreBtn.png");
  EXPECT_EQ(takeHost(), std::vector<std::string>{"moreApps"});
  driver.back();
  EXPECT_TRUE(eng::director().endRequested());
}

}  // namespace
}  // namespace screenstest
