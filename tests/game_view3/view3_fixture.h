// Opens the ear patient at a sub-scene and plays it the way a child would: touches at points in
// the layer's space, time passing in fixed steps. Each step of the two cleaning sub-scenes is one
// function, so a test can stop right before the step it checks.
#pragma once

#include <gtest/gtest.h>

#include "engine/types.h"
#include "game/treatments/View3/View3.h"
#include "tests/support/treatment_fixture.h"

namespace view3test {

class View3Test : public gametest::TreatmentTest {
 public:
  static const View3* view() { return sceneAs<View3>(); }

 protected:
  // Launch, then straight into View3 at the sub-scene; its set-up delays have not passed yet.
  void open(int subScene) { TreatmentTest::open("View3", subScene); }

  // The steps of the outer ear (sub-scene 2) and of the ear canal (3), in the order they run.
  enum class Ear { Water, Cotton, Box, Bud, Tweezers, Pimples, Ointment, Squeezes, Dropper, End };
  enum class Canal { Box, Gunk, Pipe, Shower, BoxAgain, Drops, Bottle, Glass, End };
  // From the start of the sub-scene: waits for it to arm, then plays every step before `next`.
  void outerEarUpTo(Ear next);
  void canalUpTo(Canal next);

  // One trip of the tweezers: picked up where they lie, tips to the bit, then to the dish.
  void carryBit(int bit);
  // Finger down on a tray item, then `moves` rubs with the tool's working end on `spot`.
  void rubWith(eng::Vec2 trayPoint, eng::Vec2 probe, eng::Vec2 spot, int moves);
};

}  // namespace view3test
