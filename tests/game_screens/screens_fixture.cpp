/*
 * Drives the whole game from a test: starts it on a fresh process state, jumps to a scene, taps
 * pictures by file name and reads back what was played. SetUp must run before launch, and launch
 * before any jump. Taps go from picture name to node to the centre of its box, and from there to
 * the driver. The audio, host and log records are emptied as they are read, so each check covers
 * only what happened since the last one.
 */
#include "tests/game_screens/screens_fixture.h"

#include "engine/debug_registry.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "game/app/scene_flow.h"
#include "game/screens/menu_common.h"
#include "game/treatments/placeholder/placeholder_view.h"

namespace screenstest {

namespace {

// Searches depth first and returns the first match, so with duplicates the earlier branch wins.
// The node passed in is not compared itself, and it must not be null.
eng::Sprite* findIn(eng::Node* n, const std::string& picture) {
  for (auto& c : n->children()) {
    if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && s->fileName() == picture) return s;
    if (eng::Sprite* deeper = findIn(c.get(), picture)) return deeper;
  }
  return nullptr;
}

}  // namespace

void ScreensTest::SetUp() {
  gametest::ResetProcess(gametest::BakedAssetDir(), /*hasView=*/true, /*seed=*/7);
  settings.emplace("game-screens");
  eng::takeLogLines();
}

void ScreensTest::TearDown() {
  // The director is reset first, while the app and the settings still exist.
  eng::director().reset();
  app.reset();
  settings.reset();
  menu::SetVideoChannelUrl("");
}

void ScreensTest::launch(const DesktopHostOptions& host, bool bareDesktop) {
  DesktopHostOptions h = host;
  // A page given by the caller is kept; a bare desktop gets no default.
  if (!bareDesktop && h.moreGamesUrl.empty()) h.moreGamesUrl = kMorePage;
  menu::SetVideoChannelUrl(bareDesktop ? "" : kVideoPage);
  gametest::LaunchGame(app, h);
}

void ScreensTest::launchInto(const std::string& scene, const DesktopHostOptions& host,
                             bool bareDesktop) {
  launch(host, bareDesktop);
  ASSERT_TRUE(eng::registry::jump(scene, 1)) << scene;
  driver.frames(1);
  ASSERT_EQ(top(), scene);
  // What the launch and the opening frame recorded is dropped here.
  takeHost();
  takeAudio("");
  eng::takeLogLines();
}

// Only registers factories, so call it before the patient scene is opened.
void ScreensTest::standInPatients() {
  flow::SetStandInFactory(flow::Screen::View1, &PlaceholderView::createScene<1>);
  flow::SetStandInFactory(flow::Screen::View2, &PlaceholderView::createScene<2>);
  flow::SetStandInFactory(flow::Screen::View3, &PlaceholderView::createScene<3>);
  flow::SetStandInFactory(flow::Screen::View4, &PlaceholderView::createScene<4>);
  flow::SetStandInFactory(flow::Screen::View5, &PlaceholderView::createScene<5>);
}

void ScreensTest::storeSetting(const std::string& key, bool value) {
  eng::settings().setBool(key, value);
  // A fresh read from the file, as the next process would make it.
  settings->reload();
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

// The picture is looked up at each call, so a button that swaps its picture must be named by the
// one it shows now.
void ScreensTest::tapOn(const std::string& picture) {
  eng::Sprite* s = find(picture);
  ASSERT_NE(s, nullptr) << picture;
  tapOn(s);
}

std::vector<std::string> ScreensTest::playedFiles() {
  std::vector<std::string> files;
  for (auto& c : takeAudio("play")) files.push_back(c.file);
  return files;
}

}  // namespace screenstest
