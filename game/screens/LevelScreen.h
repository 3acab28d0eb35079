// The level select: five patient buttons slide in from both sides and sway. Tapping one plays
// a burst and a cheer, switches input off, asks the host for an interstitial and 1.5 s later
// opens that patient's treatment scene. Home returns to the main screen.
#pragma once

#include <array>

#include "engine/scene.h"
#include "engine/sprite.h"

class LevelScreen : public eng::Layer {
 public:
  static eng::Ref<eng::Scene> createScene();
  static eng::Ref<LevelScreen> create();
  std::string typeName() const override { return "LevelScreen"; }

  bool init();
  // Lets the patient buttons take taps; runs once, 0.7 s after creation.
  void AllTouchSet(float dt);
  // The tap reward: a random burst and a random cheer at `p`.
  void ParticlePlay(eng::Vec2 p);
  // Opens the treatment scene of the chosen patient (LEVELVIEWNO).
  void replacescene(float dt);

  static constexpr int kPatients = 5;
  static constexpr float kPatientTapDelay = 0.7f;
  static constexpr float kOpenDelay = 1.5f;

 private:
  void onTouchBegan(eng::Vec2 p);
  void onKeyReleased(int keyCode);
  void openPatient(int n);

  eng::Size visibleSize_;
  eng::Sprite* background_ = nullptr;
  eng::Sprite* title_ = nullptr;
  std::array<eng::Sprite*, kPatients + 1> patientButtons_{};  // 1..5
  eng::Sprite* homeButton_ = nullptr;
  eng::Sprite* moreGamesButton_ = nullptr;
  eng::Sprite* videoButton_ = nullptr;
  eng::Sprite* iconFrame_ = nullptr;
  bool busy_ = true;
};
