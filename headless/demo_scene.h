// A tiny scene that needs no assets: a ball that drifts and grows when tapped. It shows the
// runners and the script driver working before any game scene is loaded, and the driver's
// tests use it.
#pragma once

#include "engine/scene.h"
#include "engine/sprite.h"

namespace eng {

class DemoLayer : public Layer {
 public:
  static Ref<Scene> createScene();
  DemoLayer();
  std::string typeName() const override { return "DemoLayer"; }
  Sprite* ball() const { return ball_; }
  int taps() const { return taps_; }

 private:
  Sprite* ball_ = nullptr;
  int taps_ = 0;
};

// Registers the "Demo" jump target and the demo's globals, then runs the demo scene.
void launchDemo();

}  // namespace eng
