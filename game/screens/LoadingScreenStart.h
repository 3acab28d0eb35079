// The first screen: the title over the menu background while a bar fills to 100 %. The fill is
// slow until the host has an interstitial ready, then fast; at 100 % the rate prompt is armed on
// every launch but the first and the main screen follows.
#pragma once

#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class LoadingScreenStart : public eng::Layer {
 public:
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<LoadingScreenStart> create();
  std::string typeName() const override { return "LoadingScreenStart"; }

  bool init();
  // Starts the slow fill and the ad poll; runs when the bar back has slid in.
  void progressbar_fill_start();
  // One percent more.
  void progress_done(float dt);
  // Switches to the fast fill once the host has an interstitial.
  void AdLoad(float dt);

  static constexpr float kSlowTick = 0.6f;
  static constexpr float kFastTick = 0.05f;
  static constexpr float kAdPoll = 1.0f;

 private:
  eng::Size visibleSize_;
  eng::Sprite* background_ = nullptr;
  eng::Sprite* title_ = nullptr;
  eng::Sprite* barBack_ = nullptr;
  eng::ProgressTimer* bar_ = nullptr;
  eng::Label* counter_ = nullptr;
  eng::Sprite* loader_ = nullptr;
  int count_ = 0;
};
