// The level select: patients take taps from 0.7 s on, a patient tap switches input off and
// opens that patient 1.5 s later with the host calls just before; home, more games, back key.
#include <algorithm>
#include <string>

#include "engine/audio_mix.h"
#include "engine/jni.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "tests/game_screens/screens_fixture.h"

namespace screenstest {
namespace {

std::string patientPicture(int n) {
  return "PX_080520_Lvl_LvlBtn" + std::to_string(n) + ".png";
}

class PatientTap : public ScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(PatientTap, OpensThatPatientAfterOneAndAHalfSecondsWithInputOffMeanwhile) {
  const int n = GetParam();
  launchInto("LevelScreen");
  RSCENENO = 3;
  LEVEL_NO = 0;

  // Still sliding in: taken by nobody, answered with the soft sound only.
  driver.wait(0.5);
  takeAudio("");
  tapOn(patientPicture(n));
  EXPECT_TRUE(eng::director().inputEnabled());
  EXPECT_EQ(LEVEL_NO, 0);
  EXPECT_EQ(playedFiles(), std::vector<std::string>{"Soft Tap.mp3"});

  driver.wait(0.3);
  eng::jni::takeCallLog();
  double tapped = eng::director().time() + 1.0 / 60;  // the touch arrives next frame
  tapOn(patientPicture(n));
  EXPECT_FALSE(eng::director().inputEnabled());
  EXPECT_EQ(RSCENENO, 1);
  EXPECT_EQ(LEVEL_NO, 2);
  EXPECT_EQ(LEVELVIEWNO, n);
  std::vector<std::string> played = playedFiles();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].rfind("EventCompleteSFX", 0), 0u) << played[0];

  // Input is off: another patient and the back key reach nobody.
  tapOn(patientPicture(n == 1 ? 2 : 1));
  driver.back();
  EXPECT_EQ(LEVELVIEWNO, n);
  EXPECT_EQ(top(), "LevelScreen");
  EXPECT_TRUE(takeAudio("pauseAll").empty());

  driver.wait(1.6);
  std::vector<std::string> host;
  for (auto& call : eng::jni::takeCallLog()) {
    if (call.name == "bannerHeight") break;  // the treatment scene is up
    host.push_back(call.name);
    EXPECT_NEAR(call.time - tapped, 1.5, 1.0 / 60 + 1e-9) << call.name;
  }
  EXPECT_EQ(host, (std::vector<std::string>{"showIconAd", "interstitialAd", "bannerAdTop"}));
  played = playedFiles();
  EXPECT_NE(std::find(played.begin(), played.end(),
                      "PX_080520_Lvl_LvlBtn" + std::to_string(n) + "SFX.mp3"),
            played.end());
  EXPECT_EQ(stack(), std::vector<std::string>{"View" + std::to_string(n)});
  EXPECT_TRUE(eng::director().inputEnabled());
}

INSTANTIATE_TEST_SUITE_P(Patients, PatientTap, ::testing::Range(1, 6));

TEST_F(ScreensTest, BackKeyPausesTheTrackWhichStaysPausedThroughTheMainScreen) {
  launchInto("LevelScreen");
  int track = soundID;
  driver.back();
  EXPECT_TRUE(eng::audio().isPaused(track));
  driver.wait(0.6);
  ASSERT_EQ(top(), "MainScreen");
  driver.wait(3);
  tapOn("PX_080520_MS_Play.png");
  driver.wait(0.6);
  ASSERT_EQ(top(), "LevelScreen");
  EXPECT_TRUE(eng::audio().isPaused(track));
}

TEST_F(ScreensTest, HomeLeavesOnceThroughAOneSecondFadeAndMoreGamesAnswersEveryTap) {
  launchInto("LevelScreen");
  for (int i = 0; i < 3; ++i) tapOn("UI_MoreGames.png");
  EXPECT_EQ(takeHost(), (std::vector<std::string>{"moreApps", "moreApps", "moreApps"}));

  tapOn("UI_Home.png");
  EXPECT_TRUE(eng::director().inTransition());
  driver.wait(0.9);
  EXPECT_TRUE(eng::director().inTransition());
  driver.wait(0.2);
  EXPECT_EQ(stack(), std::vector<std::string>{"MainScreen"});
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// The patient burst is drawn from the first five reward bursts only (the completion reward of
// the treatment scenes draws from all ten), whatever the seed.
TEST_F(ScreensTest, PatientBurstComesFromTheFirstFiveRewardBursts) {
  std::vector<int> seen;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    launchInto("LevelScreen");
    eng::seedRandom(seed);
    driver.wait(0.8);
    tapOn(patientPicture(1));
    for (auto& child : layer()->children()) {
      auto* burst = dynamic_cast<eng::ParticleSystem*>(child.get());
      if (!burst) continue;
      const std::string& f = burst->fileName();
      ASSERT_EQ(f.rfind("EventParticle", 0), 0u) << f;
      seen.push_back(std::stoi(f.substr(13)));
    }
  }
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 5);
}

// The patient's line is heard over the music and the jingle: the mixer turns both down while
// it speaks and brings them back after, while the game's own calls stay as they were.
TEST_F(ScreensTest, MusicAndJingleMakeRoomForThePatientsLine) {
  launchInto("LevelScreen");
  driver.wait(0.8);
  takeAudio();
  tapOn(patientPicture(1));
  auto* rec = eng::recordingAudio();
  ASSERT_NE(rec, nullptr);
  int jingle = takeAudio().at(0).id;
  EXPECT_EQ(rec->mixGain(soundID), 1.0f) << "nothing speaks yet";
  driver.wait(0.75);  // the line starts 0.5 s after the tap
  ASSERT_EQ(playedFiles(), std::vector<std::string>{"PX_080520_Lvl_LvlBtn1SFX.mp3"});
  const eng::DuckingRules& rules = eng::duckingRules();
  EXPECT_NEAR(rec->mixGain(soundID), rules.musicGain, 1e-4);
  EXPECT_NEAR(rec->mixGain(jingle), rules.underGain, 1e-4);
  EXPECT_LT(rules.musicGain, 0.5f);
  driver.wait(3);
  EXPECT_EQ(rec->mixGain(soundID), 1.0f);
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The level select's table is what its sound backend decodes ahead: whatever a patient tap
// plays or bursts, for any seed, must be on it, or its first play decodes on the drawing thread.
TEST_F(ScreensTest, EverythingAPatientTapPlaysIsInTheLevelSelectsTable) {
  const ScenePlays table = PlaysOf(flow::Screen::LevelScreen);
  launchInto("MainScreen");
  driver.wait(3);
  tapOn("PX_080520_MS_Play.png");
  ASSERT_NE(eng::recordingAudio(), nullptr);
  EXPECT_EQ(eng::recordingAudio()->prepared(), table.sounds)
      << "the play button hands the table over";

  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    launchInto("LevelScreen");
    eng::seedRandom(seed);
    driver.wait(0.8);
    takeAudio();
    const int n = int(seed % 5) + 1;
    tapOn(patientPicture(n));
    EXPECT_EQ(eng::recordingAudio()->prepared(), std::vector<std::string>{PatientLine(n)})
        << "after the tap only the patient's line is still to come";
    for (auto& child : layer()->children()) {
      if (auto* burst = dynamic_cast<eng::ParticleSystem*>(child.get())) {
        EXPECT_TRUE(contains(table.bursts, burst->fileName())) << burst->fileName();
      }
    }
    driver.wait(0.6);
    std::vector<std::string> played = playedFiles();
    EXPECT_EQ(played.size(), 2u);
    for (const std::string& file : played) EXPECT_TRUE(contains(table.sounds, file)) << file;
  }
}

}  // namespace
}  // namespace screenstest
