// The interlude between two patients: a loading character for 6 s while the host shows an
// interstitial and a rectangle banner, one store-rating request when the prompt is armed, then
// the scene LEVEL_NO names. Neither touches nor the back key shorten it.
#pragma once

#include "engine/scene.h"
#include "engine/sprite.h"

namespace eng {
class SkeletonNode;
}

class LodingScreen : public eng::Layer {
 public:
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<LodingScreen> create();
  std::string typeName() const override { return "LodingScreen"; }

  bool init();
  // Opens the destination; runs once, 6 s after creation.
  void ReplaceScreen(float dt);
  // Asks for a rating once per screen when the prompt is armed; every 0.2 s from 3 s on.
  void rateusMethod(float dt);

  static constexpr float kStay = 6.0f;
  static constexpr const char* kPrefetchKey = "PrefetchNext";
  static constexpr float kRateFirst = 3.0f;
  static constexpr float kRateEvery = 0.2f;

 private:
  void onTouchBegan(eng::Vec2 p);

  eng::Size visibleSize_;
  eng::Sprite* videoButton_ = nullptr;
  eng::Sprite* iconFrame_ = nullptr;
  eng::SkeletonNode* loader_ = nullptr;
  bool rateAsked_ = false;
};
