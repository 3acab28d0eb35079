#include "tests/game_screens/screens_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/debug_registry.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/app/globals.h"

#ifndef TC_TEST_ASSET_DIR
#define TC_TEST_ASSET_DIR "assets"
#endif

namespace screenstest {

namespace {

void resetGlobals() {
  MUSIC = 1;
  LEVEL_NO = 0;
  LEVELVIEWNO = 1;
  RSCENENO = 1;
  ISMOREGAMES = true;
  iPhone5 = false;
  BtnPosI5 = 0;
  ToolPosI5 = 0;
  soundID = 0;
  MuteSnd2 = 0;
  RateUsManage = false;
  LockManage = false;
  StoreiconadX = 0;
  StoreiconadY = 0;
  WinSize = {};
  ResolutionSize = {};
  Device_Resosultion_Height = 0;
}

eng::Sprite* findIn(eng::Node* n, const std::string& picture) {
  for (auto& c : n->children()) {
    if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && s->fileName() == picture) return s;
    if (eng::Sprite* deeper = findIn(c.get(), picture)) return deeper;
  }
  return nullptr;
}

}  // namespace

void ScreensTest::SetUp() {
  eng::setLogEcho(false);
  eng::setAssetRoot(TC_TEST_ASSET_DIR);
  eng::director().reset();
  eng::director().setHasView(true);
  eng::director().setFrameSize({768, 1024});
  eng::director().setDesignResolution({768, 1024});
  eng::setAudioBackend(std::make_unique<eng::RecordingAudio>());
  eng::jni::takeCallLog();
  eng::seedRandom(7);
  resetGlobals();

  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& ch : name)
    if (ch == '/') ch = '_';
  auto dir =
      std::filesystem::temp_directory_path() / ("tc-game-screens-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  settingsPath = (dir / (name + ".json")).string();
  std::filesystem::remove(settingsPath);
  eng::settings().setPath(settingsPath);
  eng::takeLogLines();
}

void ScreensTest::TearDown() {
  eng::director().reset();
  app.reset();
  std::filesystem::remove(settingsPath);
}

void ScreensTest::launch(const DesktopHostOptions& host) {
  installDesktopHost(host);
  app = std::make_unique<GameApplication>();
  ASSERT_TRUE(app->applicationDidFinishLaunching());
}

void ScreensTest::launchInto(const std::string& scene, const DesktopHostOptions& host) {
  launch(host);
  ASSERT_TRUE(eng::registry::jump(scene, 1)) << scene;
  driver.frames(1);
  ASSERT_EQ(top(), scene);
  takeHost();
  takeAudio("");
  eng::takeLogLines();
}

void ScreensTest::storeSetting(const std::string& key, bool value) {
  eng::settings().setBool(key, value);
  // A fresh read from the file, as the next process would make it.
  eng::settings().setPath(settingsPath);
}

std::vector<std::string> ScreensTest::stack() {
  std::vector<std::string> names;
  for (auto& s : eng::director().sceneStack()) names.push_back(s->stackName());
  return names;
}

std::string ScreensTest::top() {
  eng::Scene* s = eng::director().runningScene();
  return s ? s->stackName() : "";
}

eng::Node* ScreensTest::layer() {
  eng::Scene* s = eng::director().runningScene();
  if (!s || s->children().empty()) return nullptr;
  return s->children().front().get();
}

eng::Sprite* ScreensTest::find(const std::string& picture) {
  eng::Node* l = layer();
  return l ? findIn(l, picture) : nullptr;
}

void ScreensTest::tapOn(const eng::Node* node) {
  ASSERT_NE(node, nullptr);
  eng::Rect box = node->boundingBox();
  eng::Vec2 at{box.midX(), box.midY()};
  // A finger only reaches what is on the screen.
  eng::Vec2 world = eng::ScriptDriver::layerToWorld(at);
  eng::Size screen = eng::director().visibleSize();
  ASSERT_TRUE(world.x >= 0 && world.y >= 0 && world.x <= screen.width && world.y <= screen.height)
      << "off screen at (" << world.x << ", " << world.y << ")";
  driver.tap(at);
}

void ScreensTest::tapOn(const std::string& picture) {
  eng::Sprite* s = find(picture);
  ASSERT_NE(s, nullptr) << picture;
  tapOn(s);
}

std::vector<std::string> ScreensTest::takeHost() {
  std::vector<std::string> names;
  for (auto& c : eng::jni::takeCallLog()) names.push_back(c.name);
  return names;
}

std::vector<eng::RecordingAudio::Call> ScreensTest::takeAudio(const std::string& op) {
  std::vector<eng::RecordingAudio::Call> calls;
  for (auto& c : eng::recordingAudio()->takeCalls())
    if (op.empty() || c.op == op) calls.push_back(c);
  return calls;
}

std::vector<std::string> ScreensTest::playedFiles() {
  std::vector<std::string> files;
  for (auto& c : takeAudio("play")) files.push_back(c.file);
  return files;
}

}  // namespace screenstest
