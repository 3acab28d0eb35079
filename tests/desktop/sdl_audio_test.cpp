// The SDL_mixer backend under SDL's dummy driver (no sound device needed): ids, channels,
// pause and resume. The dummy driver consumes sound at real speed, so short effects finish.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/sdl_mixer_audio.h"
#include "engine/audio_mix.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;
using eng::SdlMixerAudio;
using Ids = std::vector<int>;

namespace {

// A mono 16-bit tone of `seconds`.
void writeWav(const fs::path& path, double seconds) {
  const uint32_t rate = 22050;
  auto samples = uint32_t(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i % 50) * 200 - 5000)));
}

class SdlAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = new fs::path(fs::temp_directory_path() / ("sdl_audio_test_" + std::to_string(getpid())));
    fs::create_directories(*dir_);
    writeWav(*dir_ / "short.wav", 0.05);
    writeWav(*dir_ / "long.wav", 30);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  void SetUp() override {
    eng::setLogEcho(false);
    eng::takeLogLines();
    eng::setAssetRoot(dir_->string());
  }
  std::unique_ptr<SdlMixerAudio> open(int channels = 16) {
    auto a = std::make_unique<SdlMixerAudio>(SdlMixerAudio::Options{.channels = channels});
    if (!a->open()) ADD_FAILURE() << "the dummy driver did not open";
    return a;
  }
  static bool waitUntilGone(SdlMixerAudio& a, int id) {
    for (int i = 0; i < 200; ++i) {
      auto ids = a.playingIds();
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static inline fs::path* dir_ = nullptr;
};

TEST_F(SdlAudioTest, AFinishedSoundsIdNeverReachesTheSoundThatTookItsChannel) {
  auto a = open(1);  // one channel: the second sound must take the first one's
  int first = a->play("short.wav", false, 1);
  ASSERT_TRUE(waitUntilGone(*a, first));
  int second = a->play("long.wav", false, 1);
  EXPECT_GT(second, first);
  EXPECT_EQ(a->channelCount(), 1);
  a->setVolume(first, 0);
  a->stop(first);
  EXPECT_EQ(a->playingIds(), Ids{second});
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
  a->stopAll();
  EXPECT_TRUE(a->playingIds().empty());
  EXPECT_GT(a->play("long.wav", true, 1), second) << "ids keep growing after stopAll";
}

TEST_F(SdlAudioTest, ResumeAllBringsBackOnlyWhatPauseAllPaused) {
  auto a = open();
  int music = a->play("long.wav", true, 1);
  int effect = a->play("long.wav", false, 1);
  int stopped = a->play("long.wav", false, 1);
  a->pauseAll();
  a->pauseAll();  // twice is the same as once
  EXPECT_TRUE(a->playingIds().empty());
  EXPECT_TRUE(a->isPaused(music));
  int during = a->play("long.wav", false, 1);  // the popup's own sound
  a->stop(stopped);
  EXPECT_EQ(a->playingIds(), Ids{during});
  a->resumeAll();
  EXPECT_EQ(a->playingIds(), (Ids{music, effect, during}));
  EXPECT_FALSE(a->isPaused(music));
  a->resumeAll();  // nothing left to resume
  EXPECT_EQ(a->playingIds(), (Ids{music, effect, during}));
}

TEST_F(SdlAudioTest, MoreChannelsWhenAllAreBusy) {
  auto a = open(2);
  Ids ids;
  for (int i = 0; i < 5; ++i) ids.push_back(a->play("long.wav", false, 1));
  EXPECT_EQ(a->playingIds(), ids);
  EXPECT_GE(a->channelCount(), 5);
}

TEST_F(SdlAudioTest, AMissingSoundStillGetsAnIdAndOneLogLine) {
  auto a = open();
  int first = a->play("nowhere.mp3", false, 1);
  int again = a->play("nowhere.mp3", false, 1);
  EXPECT_EQ(again, first + 1);
  EXPECT_TRUE(a->playingIds().empty());
  int lines = 0;
  for (auto& l : eng::takeLogLines()) lines += l.find("nowhere.mp3") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(SdlAudioTest, TheGamesMp3SoundsDecode) {
  eng::setAssetRoot(TC_ASSET_DIR);
  if (eng::assetPath("vac_snd_1.mp3").empty()) GTEST_SKIP() << "assets are not baked";
  auto a = open();
  int id = a->play("vac_snd_1.mp3", false, 1);
  EXPECT_EQ(a->playingIds(), Ids{id}) << "no MP3 decoder in SDL_mixer?";
}

TEST_F(SdlAudioTest, AWavBesideAnMp3IsWhatPlays) {
  // The MP3 here is not even sound: only the WAV beside it can play.
  std::ofstream(*dir_ / "loop.mp3") << "not an mp3";
  writeWav(*dir_ / "loop.wav", 5);
  auto a = open();
  eng::takeLogLines();  // the dummy driver's own line
  int id = a->play("loop.mp3", true, 1);
  EXPECT_EQ(a->playingIds(), Ids{id});
  EXPECT_TRUE(eng::takeLogLines().empty());
}

TEST_F(SdlAudioTest, MusicIsDuckedWhileAVoiceChannelPlaysAndComesBackAfterIt) {
  writeWav(*dir_ / "voice.wav", 0.4);
  eng::DuckingRules rules;
  rules.voices["voice.wav"] = 0.4;
  rules.music = {"long.wav"};
  rules.musicGain = 0.25f;
  rules.attack = 0.02;
  rules.release = 0.05;
  eng::setDuckingRules(rules);
  auto a = open();
  int music = a->play("long.wav", true, 1);
  auto waitFor = [&](auto done) {
    for (int i = 0; i < 200 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
  };
  EXPECT_TRUE(waitFor([&] { return a->duckDepth() == 0.0f; }));
  int voice = a->play("voice.wav", false, 1);
  EXPECT_EQ(a->voicesPlaying(), 1);
  EXPECT_TRUE(waitFor([&] { return a->duckDepth() == 1.0f; })) << "turned down while it speaks";
  ASSERT_TRUE(waitUntilGone(*a, voice));
  EXPECT_EQ(a->voicesPlaying(), 0);
  EXPECT_TRUE(waitFor([&] { return a->duckDepth() == 0.0f; })) << "and back up after it";
  EXPECT_EQ(a->playingIds(), Ids{music});
  // A voice stopped early gives the music back too.
  a->play("voice.wav", false, 1);
  a->stopAll();
  EXPECT_EQ(a->voicesPlaying(), 0);
  eng::setDuckingRules({});
}

TEST_F(SdlAudioTest, SoundsPlayedWhileTheDeviceOpensStartOnceItIsOpen) {
  auto a = std::make_unique<SdlMixerAudio>(SdlMixerAudio::Options{.openInBackground = true});
  int music = a->play("long.wav", true, 1);
  int missing = a->play("missing_while_opening.mp3", false, 1);
  int effect = a->play("long.wav", false, 1);
  EXPECT_EQ(missing, music + 1);
  EXPECT_EQ(effect, missing + 1);
  // Any call but play waits for the device, by when the sounds asked for are playing.
  EXPECT_EQ(a->playingIds(), (Ids{music, effect}));
  int lines = 0;
  for (auto& l : eng::takeLogLines())
    lines += l.find("missing_while_opening.mp3") != std::string::npos;
  EXPECT_EQ(lines, 1) << "logged by the main thread, once";
}

TEST_F(SdlAudioTest, DecodedSoundsGoTwoSceneChangesAfterTheirLastPlayButNeverWhilePlaying) {
  auto a = open();
  int music = a->play("long.wav", true, 1);  // still sounding at every change
  int effect = a->play("short.wav", false, 1);
  ASSERT_TRUE(waitUntilGone(*a, effect));
  size_t both = SdlMixerAudio::chunkBytes();
  a->sceneChanged();  // the scene that played them is the one before: kept
  EXPECT_EQ(a->chunksHeld(), 2);
  a->sceneChanged();
  EXPECT_EQ(a->chunksHeld(), 1) << "the finished effect goes";
  EXPECT_LT(SdlMixerAudio::chunkBytes(), both);
  EXPECT_EQ(a->playingIds(), Ids{music}) << "the music is not cut";
  a->pauseAll();
  a->sceneChanged();
  a->sceneChanged();
  EXPECT_EQ(a->chunksHeld(), 1) << "a paused sound is kept";
  a->resumeAll();
  EXPECT_EQ(a->playingIds(), Ids{music});
  int again = a->play("short.wav", false, 1);
  EXPECT_EQ(a->playingIds(), (Ids{music, again})) << "decoded again when played again";
  a.reset();
  EXPECT_EQ(SdlMixerAudio::chunkBytes(), 0u);
}

// Decoding ahead changes nothing the game can see: the same ids and the same playing state,
// whether the sounds were decoded before they were asked for, are being decoded as they are
// asked for, or were never prepared.
TEST_F(SdlAudioTest, APreparedSoundPlaysWithTheSameIdAndStateAsAnUnpreparedOne) {
  enum Mode { Unprepared, Decoded, StillDecoding };
  struct Seen {
    Ids first, afterStop;
    bool paused = false;
    bool operator==(const Seen&) const = default;
  };
  auto run = [&](Mode mode) {
    auto a = open();
    if (mode != Unprepared) a->prepare({"long.wav", "short.wav", "never_played.wav"});
    if (mode == Decoded) a->finishPreparing();
    Seen seen;
    int music = a->play("long.wav", true, 1);
    a->play("short.wav", false, 1);
    int effect = a->play("long.wav", false, 1);
    seen.first = a->playingIds();
    a->stop(effect);
    a->pauseAll();
    seen.paused = a->isPaused(music);
    a->resumeAll();
    seen.afterStop = a->playingIds();
    return seen;
  };
  writeWav(*dir_ / "never_played.wav", 1);
  Seen plain = run(Unprepared);
  EXPECT_EQ(plain.first, (Ids{1, 2, 3}));
  EXPECT_EQ(run(Decoded), plain);
  EXPECT_EQ(run(StillDecoding), plain);
}

// Whatever ends a list's scene before the preparing thread is done, each sound it decoded is
// freed once (ASan would see a second free or a leak) and nothing of the list stays held.
TEST_F(SdlAudioTest, WhatIsPreparedForAPassingSceneIsFreedOnceAndNotKept) {
  std::vector<std::string> list;
  for (int i = 0; i < 6; ++i) {
    list.push_back("ahead" + std::to_string(i) + ".wav");
    writeWav(*dir_ / list.back(), 20);
  }
  struct Case {
    const char* name;
    void (*end)(SdlMixerAudio&);
  } cases[] = {
      {"two scene changes",
       [](SdlMixerAudio& a) {
         a.sceneChanged();
         a.sceneChanged();
       }},
      {"a list without them", [](SdlMixerAudio& a) { a.prepare({}); }},
      {"the backend closes", [](SdlMixerAudio& a) { a.beginClose(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto a = open();
      a->prepare(list);
      c.end(*a);
      a->finishPreparing();
      // A closing backend's sounds belong to its closing thread until it is gone.
      if (!a->closing()) {
        EXPECT_EQ(a->chunksHeld(), 0);
      }
    }
    EXPECT_EQ(SdlMixerAudio::chunkBytes(), 0u);
  }
  // One scene change keeps them: the scene they were prepared for is still running.
  auto a = open();
  a->prepare(list);
  a->sceneChanged();
  a->finishPreparing();
  EXPECT_EQ(a->chunksHeld(), int(list.size()));
}

TEST_F(SdlAudioTest, ANewListLetsGoOfWhatWasDecodedAheadAndNotPlayed) {
  writeWav(*dir_ / "cheer.wav", 0.5);
  writeWav(*dir_ / "other_cheer.wav", 0.5);
  writeWav(*dir_ / "line.wav", 0.5);
  auto a = open();
  a->prepare({"cheer.wav", "other_cheer.wav", "line.wav"});
  a->finishPreparing();
  EXPECT_EQ(a->chunksHeld(), 3);
  int cheer = a->play("cheer.wav", false, 1);
  a->prepare({"line.wav"});
  a->finishPreparing();
  EXPECT_EQ(a->chunksHeld(), 2) << "the cheer that played and the line to come";
  EXPECT_EQ(a->playingIds(), Ids{cheer}) << "the cheer plays on";
}

TEST_F(SdlAudioTest, AMissingOrDamagedSoundInAListIsLoggedOnceAndStillGetsIds) {
  std::ofstream(*dir_ / "damaged_ahead.mp3") << "not a sound at all";
  auto a = open();
  eng::takeLogLines();  // the dummy driver's own line
  a->prepare({"missing_ahead.mp3", "damaged_ahead.mp3"});
  a->finishPreparing();
  Ids ids;
  for (int i = 0; i < 2; ++i) {
    ids.push_back(a->play("missing_ahead.mp3", false, 1));
    ids.push_back(a->play("damaged_ahead.mp3", false, 1));
  }
  EXPECT_EQ(ids, (Ids{1, 2, 3, 4}));
  EXPECT_TRUE(a->playingIds().empty());
  int missing = 0, damaged = 0;
  for (auto& l : eng::takeLogLines()) {
    missing += l.find("missing_ahead.mp3") != std::string::npos;
    damaged += l.find("damaged_ahead.mp3") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(damaged, 1);
}

TEST_F(SdlAudioTest, AfterBeginCloseEveryCallIsHarmlessAndPlaysNothing) {
  auto a = open();
  int music = a->play("long.wav", true, 1);
  a->beginClose();
  int later = a->play("long.wav", false, 1);
  EXPECT_GT(later, music);
  a->setVolume(music, 0.5f);
  a->stop(music);
  a->pauseAll();
  a->resumeAll();
  a->sceneChanged();
  a->prepare({"long.wav"});
  a->stopAll();
  EXPECT_TRUE(a->playingIds().empty());
  EXPECT_FALSE(a->isPaused(music));
  a->beginClose();  // twice is the same as once
}

}  // namespace
