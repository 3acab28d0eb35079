// Ducking as the recording backend models it: the music and the jingles turn down while a voice
// speaks and come back after it, without a single call in the audio log changing.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio.h"
#include "engine/audio_mix.h"
#include "engine/files.h"
#include "tests/engine/fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

DuckingRules smallRules() {
  DuckingRules r;
  // The value is the voice's length in seconds, so `hello.mp3` speaks for 60 frames.
  r.voices["hello.mp3"] = 1.0;
  r.music = {"tune.mp3"};
  r.under = {"jingle.mp3"};
  r.musicGain = 0.25f;
  r.underGain = 0.5f;
  // In frames, the attack lasts 6 and the release 30.
  r.attack = 0.1;
  r.release = 0.5;
  return r;
}

class DuckingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A new recorder for each test, so calls() lists only the sounds that test played.
    setAudioBackend(std::make_unique<RecordingAudio>());
    setDuckingRules(smallRules());
  }
  void TearDown() override {
    // The rules are shared by the whole program. Empty ones are put back so that later tests hear
    // no ducking.
    setDuckingRules({});
    EngineTest::TearDown();
  }
  static RecordingAudio& rec() { return *recordingAudio(); }
};

TEST_F(DuckingTest, MusicAndJingleTurnDownWhileAVoiceSpeaksAndComeBackAfterIt) {
  int tune = audio().play("tune.mp3", true, 1);
  int jingle = audio().play("jingle.mp3", false, 1);
  int click = audio().play("click.mp3", false, 1);
  frames(60);  // the voice starts at 1 s
  int voice = audio().play("hello.mp3", false, 1);
  struct Case {
    int frame;  // frames after the voice started
    // Gains move in a straight line between 1 and the ducked level. Half way, the music is at 1 -
    // 0.75 / 2 = 0.625 and the jingle at 1 - 0.5 / 2 = 0.75.
    float tune, jingle;
  } cases[] = {
      {0, 1.0f, 1.0f},      // it has just started
      {3, 0.625f, 0.75f},   // half way through the 0.1 s attack
      {30, 0.25f, 0.5f},    // speaking
      {75, 0.625f, 0.75f},  // half way back (the voice ended at 60, the release is 30 frames)
      {120, 1.0f, 1.0f},    // long after
  };
  int at = 0;
  for (const Case& c : cases) {
    // The table counts from the start of the voice, so only the difference is stepped: 0, 3, 27,
    // 45 and 45 frames.
    frames(c.frame - at);
    at = c.frame;
    SCOPED_TRACE(c.frame);
    EXPECT_NEAR(rec().mixGain(tune), c.tune, 1e-4);
    EXPECT_NEAR(rec().mixGain(jingle), c.jingle, 1e-4);
    EXPECT_EQ(rec().mixGain(click), 1.0f) << "a sound of no role is never ducked";
    EXPECT_EQ(rec().mixGain(voice), 1.0f) << "nor is the voice itself";
  }
  for (auto& call : rec().calls()) {
    if (call.op == "play") {
      EXPECT_EQ(call.volume, 1.0f) << "the game's volumes are untouched";
    }
  }
}

TEST_F(DuckingTest, AStoppedOrPausedVoiceDucksNothing) {
  int tune = audio().play("tune.mp3", true, 1);
  int voice = audio().play("hello.mp3", false, 1);
  // Twice the 6 frames of the attack, so the music has settled at its lowest gain.
  frames(12);
  EXPECT_NEAR(rec().mixGain(tune), 0.25f, 1e-4);
  audio().pauseAll();
  // No frame is stepped between the pause and this check: the gain is back at once, without the
  // release ramp. The same holds for the stop below.
  EXPECT_EQ(rec().mixGain(tune), 1.0f);
  audio().resumeAll();
  audio().stop(voice);
  EXPECT_EQ(rec().mixGain(tune), 1.0f);
}

TEST(DuckingRulesFile, ReadsGainsInDecibelsAndIgnoresAMissingOrBrokenFile) {
  setLogEcho(false);
  // The process id in the folder name keeps test programs that run at the same time apart.
  fs::path dir = fs::temp_directory_path() / ("tc_mix_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "mix.json") << R"({"music_gain_db": -12, "under_gain_db": -6, "attack": 0.05,
      "release": 0.3, "voices": {"a.mp3": {"length": 0.9, "text": "Hi!"}},
      "music": ["bg.mp3"], "under": ["j.mp3"]})";
  std::ofstream(dir / "broken.json") << R"({"music_gain_db": "loud"})";
  setAssetRoot(dir.string());
  // Empties the log, so the checks below see only lines written by the loads.
  takeLogLines();

  DuckingRules r = loadDuckingRules("mix.json");
  // Decibels become a factor as 10^(dB / 20): -12 gives about 0.251 and -6 about 0.501.
  EXPECT_NEAR(r.musicGain, std::pow(10.0, -12.0 / 20), 1e-6);
  EXPECT_NEAR(r.underGain, std::pow(10.0, -6.0 / 20), 1e-6);
  EXPECT_EQ(r.voices.at("a.mp3"), 0.9);
  EXPECT_EQ(r.role("bg.mp3"), DuckingRules::Role::Music);
  EXPECT_EQ(r.role("j.mp3"), DuckingRules::Role::Under);
  EXPECT_EQ(r.role("a.mp3"), DuckingRules::Role::Voice);
  EXPECT_TRUE(takeLogLines().empty());

  EXPECT_TRUE(loadDuckingRules("none.json").empty());
  EXPECT_TRUE(takeLogLines().empty()) << "no rules file is no ducking, not a fault";
  EXPECT_TRUE(loadDuckingRules("broken.json").empty());
  // Unlike a missing file, one that is there but cannot be used leaves a line in the log, and
  // still yields empty rules.
  EXPECT_EQ(takeLogLines().size(), 1u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng::test
