// The title screen: the ambulance drives in, the main character changes its animation every
// 3 s, the title drops in and three buttons slide in one after another (play, sound, more
// games). Play opens the level select; the back key quits.
#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"

namespace eng {
class SkeletonNode;
}

class MainScreen : public eng::Layer {
 public:
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<MainScreen> create();
  std::string typeName() const override { return "MainScreen"; }

  bool init();
  // Queues a randomly chosen animation after the one the character is playing.
  void randomanim(float dt);

  // Opacity of the play, sound, more and title sprites, used as their state. The three values
  // look the same on screen.
  static constexpr uint8_t kArriving = 255;  // sliding in: taps ignored
  static constexpr uint8_t kReady = 254;     // taps taken
  static constexpr uint8_t kBusy = 253;      // pressed: taps ignored until the press ends

 private:
  void onTouchBegan(eng::Vec2 p);
  void onKeyReleased(int keyCode);
  void startEntrances();

  eng::Size visibleSize_;
  eng::Sprite* background_ = nullptr;
  eng::Sprite* ambulance_ = nullptr;
  eng::Sprite* frontTyre_ = nullptr;
  eng::Sprite* rearTyre_ = nullptr;
  eng::SkeletonNode* character_ = nullptr;
  std::array<std::string, 3> animationNames_;
  eng::Sprite* playButton_ = nullptr;
  eng::Sprite* moreButton_ = nullptr;
  eng::Sprite* soundButton_ = nullptr;
  eng::Sprite* title_ = nullptr;
  eng::Sprite* videoButton_ = nullptr;
  eng::Sprite* iconFrame_ = nullptr;
};
