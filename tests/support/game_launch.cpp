/*
 * Puts the engine's process-wide state and the game's globals back to a known start, launches the
 * application in-process and reads back what it did. The reset and the settings file have to come
 * before the launch, which runs on whatever the shared director, settings and audio backend hold
 * at that moment. Scene readers leave the director as it is, while the audio and host-call readers
 * drain their logs.
 */
#include "tests/support/game_launch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/app/globals.h"

#ifndef TC_TEST_ASSET_DIR
#define TC_TEST_ASSET_DIR "assets"
#endif

namespace gametest {

const char* BakedAssetDir() {
  return TC_TEST_ASSET_DIR;
}

void ResetProcess(const std::string& assetRoot, bool hasView, uint32_t seed) {
  eng::setLogEcho(false);
  eng::setAssetRoot(assetRoot);
  eng::director().reset();
  eng::director().setHasView(hasView);
  eng::director().setFrameSize({768, 1024});
  eng::director().setDesignResolution({768, 1024});
  eng::setAudioBackend(std::make_unique<eng::RecordingAudio>());
  eng::jni::takeCallLog();
  eng::seedRandom(seed);
  eng::ParticleSystem::resetSeeds();
  ResetGlobalsToLoadValues();
}

TestSettingsFile::TestSettingsFile(const std::string& group) {
  // current_test_info() is null when no test is running, so build this in SetUp or a test body,
  // not in a static or in suite set-up.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Test Bar/3 of suite All/Foo gets All_Foo.Bar_3.json; a slash left in would name a folder that
  // does not exist.
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised tests carry a '/' in their names.
  for (char& ch : name)
    if (ch == '/') ch = '_';
  auto dir =
      std::filesystem::temp_directory_path() / ("tc-" + group + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  path_ = (dir / (name + ".json")).string();
  std::filesystem::remove(path_);
  eng::settings().setPath(path_);
}

TestSettingsFile::~TestSettingsFile() {
  std::filesystem::remove(path_);
  // The process's folder goes too once its last file has: removing a folder that still holds
  // files fails, and that failure is ignored.
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(path_).parent_path(), ignored);
}

void TestSettingsFile::reload() const {
  eng::settings().setPath(path_);
}

void LaunchGame(std::unique_ptr<GameApplication>& app, const DesktopHostOptions& host) {
  installDesktopHost(host);
  app = std::make_unique<GameApplication>();
  // ASSERT_TRUE returns from this function only, so a caller that must stop too wraps the call in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(app->applicationDidFinishLaunching());
}

std::vector<std::string> SceneStack() {
  std::vector<std::string> names;
  for (auto& s : eng::director().sceneStack()) names.push_back(s->stackName());
  return names;
}

std::string RunningSceneName() {
  eng::Scene* s = eng::director().runningScene();
  return s ? s->stackName() : "";
}

eng::Node* RunningLayer() {
  eng::Scene* s = eng::director().runningScene();
  if (!s || s->children().empty()) return nullptr;
  return s->children().front().get();
}

std::vector<eng::RecordingAudio::Call> TakeAudio(const std::string& op) {
  std::vector<eng::RecordingAudio::Call> calls;
  // The take empties the log of all kinds, so calls filtered out here are gone: after a take of
  // "play", a take of "volume" sees only later calls.
  for (auto& c : eng::recordingAudio()->takeCalls())
    if (op.empty() || c.op == op) calls.push_back(c);
  return calls;
}

std::vector<std::string> TakeHostCalls() {
  std::vector<std::string> names;
  for (auto& c : eng::jni::takeCallLog()) names.push_back(c.name);
  return names;
}

}  // namespace gametest
