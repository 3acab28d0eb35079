// Stand-in for a patient's treatment scene until that scene is written: the treatment shell's
// set-up with its level button and back key, and the next button shown at once, so the flow
// from patient to patient can be played through.
#pragma once

#include <string>

#include "game/treatments/common/treatment_scene.h"

class PlaceholderView : public TreatmentScene {
 public:
  // Patient 1..5, shown as the scene class View1..View5.
  explicit PlaceholderView(int patient) : TreatmentScene(patient) {}
  static eng::Ref<PlaceholderView> create(int patient);
  template <int Patient>
  static eng::Ref<eng::Scene> createScene() {
    return createSceneFor(Patient);
  }
  static eng::Ref<eng::Scene> createSceneFor(int patient);

  bool init();
};
