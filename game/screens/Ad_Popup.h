// The exit popup a treatment scene pushes over itself (back key or its level button). Yes
// leaves for the level select, No returns to the paused treatment, More opens the host's
// more-apps page. A rectangle banner shows while it is up.
#pragma once

#include "engine/scene.h"
#include "engine/sprite.h"

class Ad_Popup : public eng::Layer {
 public:
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<Ad_Popup> create();
  std::string typeName() const override { return "Ad_Popup"; }

  bool init();

  // Yes and No work while at this opacity; a press lowers it for good.
  static constexpr uint8_t kEnabled = 255;
  static constexpr uint8_t kPressed = 254;

 private:
  void onTouchBegan(eng::Vec2 p);
  void onKeyReleased(int keyCode);
  void pressMore();
  void pressYes();
  void pressNo();

  eng::Size visibleSize_;
  eng::Sprite* background_ = nullptr;
  eng::Sprite* yesButton_ = nullptr;
  eng::Sprite* noButton_ = nullptr;
  eng::Sprite* moreButton_ = nullptr;
  eng::Sprite* text_ = nullptr;
  // Set once Yes, No or the back key has asked for the popup to go. Events that arrive in the
  // same frame (a tap and the back key, or two back keys) would otherwise ask twice, and a
  // second pop would take the treatment scene, or the new level select, off the stack too.
  bool leaving_ = false;
};
