/*
 * Shows a ball that moves to and fro and counts the taps that land on it. launchDemo resets the
 * counter and registers its getter and the jump handler before running the first scene; a jump
 * later swaps in a fresh DemoLayer.
 */
#include "headless/demo_scene.h"

#include <nlohmann/json.hpp>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"

namespace eng {

namespace {
// Outlives the layers: after a jump taps_ starts again at 0 while this keeps counting.
int gDemoTaps = 0;
}

Ref<Scene> DemoLayer::createScene() {
  auto scene = Scene::create();
  scene->addChild(make<DemoLayer>());
  return scene;
}

DemoLayer::DemoLayer() {
  auto ball = Sprite::create();
  ball->setContentSize({120, 120});
  ball->setColor({255, 120, 80});
  ball->setPosition({384, 512});
  addChild(ball, 1, 7);
  ball_ = ball;
  ball_->runAction(repeatForever(sequence(moveBy(1, {150, 0}), moveBy(1, {-150, 0}))));
  setTouchListener({.onBegan = [this](Touch& t) {
    // The bounding box is in the space of the ball's parent, this layer, so the touch is converted
    // to it first.
    Vec2 p = convertToNodeSpace(t.getLocation());
    if (!ball_->boundingBox().containsPoint(p)) return true;
    ++taps_;
    ++gDemoTaps;
    audio().play("tapbutton.mp3", false, 1.0f);
    ball_->runAction(sequence(scaleTo(0.1, 1.3f), scaleTo(0.1, 1.0f)));
    logLine("demo: the ball was tapped");
    return true;
  }});
  setKeyListener({.onReleased = [](int code) {
    if (code == int(KeyCode::Back)) director().end();
  }});
}

void launchDemo() {
  gDemoTaps = 0;
  registry::addGlobal("demoTaps", [] { return gDemoTaps; });
  registry::setJumpHandler([](const std::string& name, int phase) -> std::string {
    if (name != "Demo") return "unknown scene " + name;
    if (phase != 1) return "Demo has only phase 1";
    director().replaceScene(DemoLayer::createScene());
    // An empty text reports that the jump worked.
    return {};
  });
  director().runWithScene(DemoLayer::createScene());
}

}  // namespace eng
