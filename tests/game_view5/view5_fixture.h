// Launches the game in-process and opens the stomach patient at a screen, then plays it the way a
// child would: touches at points in the layer's space, time passing in fixed steps. Each step of
// the stomach screen is one function, so a test can stop right before the step it checks.
#pragma once

#include <gtest/gtest.h>

#include "engine/types.h"
#include "game/treatments/View5/View5.h"
#include "tests/support/treatment_fixture.h"

namespace view5test {

class View5Test : public gametest::TreatmentTest {
 public:
  static const View5* view() { return sceneAs<View5>(); }

 protected:
  // Launch, then straight into View5 at the screen; its first arming (0.7 s) is still to come.
  void open(int screen) { TreatmentTest::open("View5", screen); }

  // --- screen 1 ---
  // The probe onto the tummy; it sweeps and the stomach screen opens.
  void scan();

  // --- screen 2, the steps in order; each waits for its arming first ---
  void germs(int n = 7);
  void suctionToFirstSpot();
  void suctionTaps(int n = 7);
  void drainWater();
  void bubbles(int n = 8);
  void dropperToFirstUlcer();
  void drops(int n = 6);
  enum class Step { Germs, Suction, SuctionTaps, Drain, Bubbles, Dropper, Drops, Done };
  // Plays the steps from `from` up to, not including, `to`.
  void play(Step from, Step to);
  // From the start of screen 2, plays every step before `next`.
  void stomachUpTo(Step next) { play(Step::Germs, next); }

  // --- screen 3 ---
  void cap();
  void tablet();
};

}  // namespace view5test
