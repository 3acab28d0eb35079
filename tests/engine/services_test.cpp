/*
 * Checks the services around the scenes: saved settings, random draws, sound, host calls, asset
 * names and the script driver. Most are reached through global state, so a test first installs its
 * own backend, seed or folder and empties the logs it is going to read. For the driver, runScript
 * does this in one place before it launches the demo, so that two runs of a script start from the
 * same state and their output can be compared.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "headless/demo_scene.h"
#include "headless/script_driver.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Makes the folder but not the file. The process id keeps test programs that run at the same time
// out of each other's files.
fs::path tempFile(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("tc_engine_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

TEST(Settings, MissingAndCorruptFilesReadAsDefaultsAndAreReplaced) {
  struct Case {
    const char* name;
    const char* content;   // null: no file
    const char* leftover;  // a temporary file a killed write left behind; null: none
  } cases[] = {{"missing", nullptr, nullptr},
               {"garbage", "{{{ not json", nullptr},
               {"wrong type", "[1,2,3]", nullptr},
               {"empty", "", nullptr},
               {"killed mid-write", "{\"FirstTimeRateUs\": false}", "{\"FirstTimeRateUs\": tr"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    setLogEcho(false);
    fs::path p = tempFile(std::string("settings_") + c.name + ".json");
    fs::remove(p);
    if (c.content) std::ofstream(p) << c.content;
    if (c.leftover) std::ofstream(p.string() + ".tmp") << c.leftover;
    Settings s;
    s.setPath(p.string());
    // In the last case the main file is intact and says false, while the leftover is cut off in
    // the middle of a value.
    EXPECT_FALSE(s.getBool("FirstTimeRateUs"));
    EXPECT_FALSE(fs::exists(p.string() + ".tmp")) << "a leftover is removed on the first read";
    EXPECT_TRUE(s.setBool("FirstTimeRateUs", true));
    // A second object has nothing in memory, so it can read true only if the value reached the
    // disk.
    Settings again;
    again.setPath(p.string());
    EXPECT_TRUE(again.getBool("FirstTimeRateUs"));
    EXPECT_FALSE(fs::exists(p.string() + ".tmp"));
  }
}

TEST(Settings, UnwritableFolderReportsFailure) {
  Settings s;
  // Folders cannot be created under /proc, even by root, so the write fails whoever runs the test.
  s.setPath("/proc/no-such-dir/settings.json");
  setLogEcho(false);
  EXPECT_FALSE(s.setBool("k", true));
  EXPECT_TRUE(s.getBool("k"));  // kept in memory for this run
}

TEST(Random, SameSeedSameDrawsAndRangesAreClosed) {
  seedRandom(7);
  std::vector<int> a;
  for (int i = 0; i < 200; ++i) a.push_back(randomInt(1, 3));
  seedRandom(7);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(randomInt(1, 3), a[size_t(i)]);
  // Both ends of the range must turn up. With 200 draws from three values, a miss would mean that
  // an end is left out.
  EXPECT_NE(std::find(a.begin(), a.end(), 1), a.end());
  EXPECT_NE(std::find(a.begin(), a.end(), 3), a.end());
  for (int v : a) EXPECT_TRUE(v >= 1 && v <= 3);
  for (int i = 0; i < 200; ++i) {
    double r = randomReal(0.5, 1.0);
    // Real draws may reach the lower bound but not the upper one, unlike whole numbers, which
    // include both.
    EXPECT_TRUE(r >= 0.5 && r < 1.0);
  }
}

TEST(Audio, PauseResumeOnlyWhatWasPlaying) {
  setAudioBackend(std::make_unique<RecordingAudio>());
  auto& a = audio();
  int music = a.play("bg.mp3", true, 1);
  // Started at volume 0, yet it still counts as playing in the lists below.
  int fx = a.play("fx.mp3", false, 0);
  EXPECT_LT(music, fx);
  a.pauseAll();
  EXPECT_TRUE(a.playingIds().empty());
  a.resumeAll();
  EXPECT_EQ(a.playingIds(), (std::vector<int>{music, fx}));
  a.stop(music);
  EXPECT_EQ(a.playingIds(), (std::vector<int>{fx}));
  a.stopAll();
  EXPECT_GT(a.play("x.mp3", false, 1), fx);  // ids are never reused
}

TEST(HostSeam, MissingMethodIsASkippedCall) {
  auto b = std::make_unique<jni::InProcessBackend>();
  b->define("a/B", "ready", "()Ljava/lang/String;",
            [](auto&) { return jni::Value{std::string("YES")}; });
  jni::setBackend(std::move(b));
  jni::takeCallLog();
  EXPECT_EQ(jni::callStaticString("a/B", "ready", "()Ljava/lang/String;"), "YES");
  EXPECT_EQ(jni::callStaticString("a/B", "missing", "()Ljava/lang/String;"), "");
  // Only the version without arguments was defined. The same name with another signature is not
  // found, and an int call then yields 0.
  EXPECT_EQ(jni::callStaticInt("a/B", "ready", "(I)I", {5}), 0);  // signature must match
  auto log = jni::takeCallLog();
  // Calls that found no method are logged as well, which is how a test can see that they were
  // skipped.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_TRUE(log[0].found);
  EXPECT_FALSE(log[1].found);
}

TEST(Files, NamesCannotLeaveTheAssetFolder) {
  fs::path p = tempFile("inside.txt");
  std::ofstream(p) << "x";
  setAssetRoot(p.parent_path().string());
  EXPECT_FALSE(assetPath("inside.txt").empty());
  // One name climbs out, one is absolute, one goes down before it climbs out, and one is empty.
  // Each gets an empty path.
  for (const char* bad : {"../inside.txt", "/etc/passwd", "a/../../b", ""})
    EXPECT_TRUE(assetPath(bad).empty()) << bad;
}

// The driver on the demo scene: the same script twice gives the same dumps; a bad line names
// itself and its number.
std::string runScript(const std::string& script, bool& ok, std::string& error) {
  director().reset();
  setAudioBackend(std::make_unique<RecordingAudio>());
  takeLogLines();
  jni::takeCallLog();
  // Seeded before the launch, so draws made while the demo scene is being built repeat as well.
  seedRandom(1);
  launchDemo();
  std::ostringstream out;
  ScriptDriver d(out);
  std::istringstream in(script);
  ok = d.runScript(in, error);
  return out.str();
}

TEST(ScriptDriver, RepeatableDumps) {
  setLogEcho(false);
  const char* script = "seed 4\nwait 1\ntap 534 512\ndrag 10 10 700 900 0.3\ndump\nback\n";
  bool ok1, ok2;
  std::string e1, e2;
  std::string a = runScript(script, ok1, e1);
  std::string b = runScript(script, ok2, e2);
  EXPECT_TRUE(ok1) << e1;
  EXPECT_EQ(a, b);
  // The script dumps once, so the whole output is a single JSON document.
  auto j = nlohmann::json::parse(a);
  EXPECT_EQ(j["stack"][0], "DemoLayer");
  EXPECT_EQ(j["globals"]["demoTaps"].get<int>() >= 1, true);
  EXPECT_EQ(j["audio"][0]["file"], "tapbutton.mp3");
}

TEST(ScriptDriver, BadLinesNameThemselves) {
  setLogEcho(false);
  struct Case {
    const char* script;
    // Only a part of the message has to match, so the driver may add more after it. 1e39 is too
    // large for a float and 1e10 for a 32-bit int, and both are refused as bad arguments. In the
    // last script the comment and the blank line count, which makes the bad line number 3.
    const char* expect;
  } cases[] = {{"wait 1\nfly 3\n", "line 2: unknown command fly"},
               {"tap 1\n", "line 1: tap takes x y"},
               {"tap 1e39 1e39\n", "line 1: tap takes x y"},
               {"drag 0 0 0 1e7 1\n", "line 1: drag takes"},
               {"wait -1\n", "line 1: wait takes seconds"},
               {"seed 1.5\n", "line 1: seed takes one whole number"},
               {"seed -1\n", "line 1: seed takes one whole number"},
               {"frames 1.5\n", "line 1: frames takes a whole count"},
               {"jump Nowhere 1\n", "line 1: unknown scene Nowhere"},
               {"jump Demo 1e10\n", "line 1: jump takes a scene name and a whole phase"},
               {"jump Demo 2\n", "line 1: Demo has only phase 1"},
               {"# fine\n\ndrag 1 2 3 4 x\n", "line 3: drag takes"}};
  for (auto& c : cases) {
    bool ok;
    std::string err;
    runScript(c.script, ok, err);
    EXPECT_FALSE(ok) << c.script;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

TEST(ScriptDriver, AHugeBadLineIsQuotedShort) {
  setLogEcho(false);
  bool ok;
  std::string err;
  // The message names the bad line, so quoting this one whole would make it 20 million characters
  // long.
  runScript(std::string(20'000'000, 'x') + "\n", ok, err);
  EXPECT_FALSE(ok);
  EXPECT_LT(err.size(), 1000u);
  EXPECT_NE(err.find("more characters"), std::string::npos) << err.substr(0, 300);
}

}  // namespace
}  // namespace eng::test
