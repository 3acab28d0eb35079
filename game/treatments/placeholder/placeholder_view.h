// Stand-in for a patient's treatment scene until that scene is written: it does the set-up
// every treatment scene shares (listeners, tall layout, banner-height adjustment, the level
// button and back key opening the exit popup) and shows the next button at once, so the flow
// from patient to patient can be played through.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"

class PlaceholderView : public eng::Layer {
 public:
  // Patient 1..5, shown as the scene class View1..View5.
  explicit PlaceholderView(int patient) : patient_(patient) {}
  static eng::Ref<PlaceholderView> create(int patient);
  template <int Patient>
  static eng::Ref<eng::Scene> createScene() {
    return createSceneFor(Patient);
  }
  static eng::Ref<eng::Scene> createSceneFor(int patient);
  std::string typeName() const override { return "View" + std::to_string(patient_); }

  bool init();
  int patient() const { return patient_; }

 private:
  void onTouchBegan(eng::Vec2 p);
  void onKeyReleased(int keyCode);
  void pressNext();

  int patient_;
  eng::Size screenSize_;
  bool isBusy_ = false;
  bool isLeaving_ = false;
  int sideIndex_ = 0;
  eng::Sprite* background_ = nullptr;
  eng::Sprite* touchProbe_ = nullptr;
  eng::Sprite* bigProbe_ = nullptr;
  eng::Sprite* levelButton_ = nullptr;
  eng::Sprite* moreGamesButton_ = nullptr;
  eng::Sprite* nextButton_ = nullptr;
};
