// Every baked picture, shown once on screen through the game's own renderer (offscreen EGL, so
// no display is needed): it loads without a missing-asset line and actually puts ink on screen.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/sprite.h"

namespace {

std::vector<std::string> pictureNames() {
  std::ifstream in(TC_ASSET_REVIEW_DIR "/manifest.json");
  auto j = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (!j.is_object()) return names;
  for (auto& a : j["assets"])
    if (a.value("kind", "") == "picture") names.push_back(a["name"]);
  return names;
}

TEST(AssetsOnScreen, EveryPictureDrawsWithoutAMissingAsset) {
  auto names = pictureNames();
  ASSERT_FALSE(names.empty()) << "no manifest at " TC_ASSET_REVIEW_DIR;
  std::string why;
  auto gl = eng::OffscreenGL::create(384, 512, &why);
  if (!gl) GTEST_SKIP() << "no offscreen GL: " << why;
  gl->makeCurrent();
  eng::GLRenderer renderer;
  ASSERT_TRUE(renderer.ok()) << renderer.error();

  eng::setLogEcho(false);
  eng::setAssetRoot(TC_ASSET_DIR);
  auto& d = eng::director();
  d.reset();
  d.setFrameSize({384, 512});
  auto scene = eng::Scene::create();
  d.runWithScene(scene);
  // A light backdrop, so that dark and see-through pictures (the dimmer) show too.
  auto backdrop = eng::Sprite::create("PX_080520_MS_BG.png");
  backdrop->setPosition({384, 512});
  scene->addChild(backdrop, -1);
  d.drawFrame(renderer);
  const auto empty = gl->readPixels();  // what the screen shows with nothing on it
  eng::takeLogLines();
  for (auto& name : names) {
    SCOPED_TRACE(name);
    auto sprite = eng::Sprite::create(name);
    eng::Size s = sprite->contentSize();
    ASSERT_GT(s.width, 0);
    // Fitted into the screen whatever its size, centred.
    float k = std::min({1.0f, 700 / s.width, 950 / s.height});
    sprite->setScale(k);
    sprite->setPosition({384, 512});
    scene->addChild(sprite);
    d.drawFrame(renderer);
    // Something shows when any pixel differs from the empty screen (compared whole: a loop over
    // every byte of every frame is most of this test's time in the sanitizer build).
    bool inked = gl->readPixels() != empty;
    sprite->removeFromParent();
    EXPECT_TRUE(inked) << "nothing visible";
  }
  auto lines = eng::takeLogLines();
  EXPECT_TRUE(lines.empty()) << lines.front();
  scene = nullptr;
  d.reset();
}

}  // namespace
