// Launches the game in-process and opens the mouth patient at a phase, then plays it as a child
// would: each step by pressing the tool the hint hand starts from and bringing the finger to
// where the hand ends (or tapping where it pulses). The hint points are the ones the child is
// shown, written down here as the child would see them; the tests check the scene shows them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/types.h"
#include "game/treatments/View4/View4.h"
#include "tests/support/treatment_fixture.h"

namespace view4test {

struct HintRow {
  int step;
  bool pulse;
  eng::Vec2 from;  // the hand's start: the tool to press (the pulse point for a tap)
  eng::Vec2 to;    // where the finger must end
};

// Phase 2, in the order a child plays it: openers, left tonsil, right tonsil, two blood spots,
// four pimples, the entry tool.
extern const std::vector<HintRow> kMouthHints;

class View4Test : public gametest::TreatmentTest {
 public:
  static const View4* view() { return sceneAs<View4>(); }

 protected:
  void open(int phase) { TreatmentTest::open("View4", phase); }

  // Waits for the step to be armed, checks the hand shows the row's hint, and plays it: a drag
  // from `from` to `to`, lifted there, or a tap at a pulse.
  void play(const HintRow& row);
  // Where the hand's glide ends: watched until it rests there.
  eng::Vec2 glideEnd();
  // From the start of phase 2, plays every step before `step`.
  void mouthUpTo(int step);
  // The scene for the germ tests that put pieces in place themselves (the scene's own spawn and
  // fire calls, which play never lines up).
  static View4* mutableView() { return dynamic_cast<View4*>(gametest::RunningLayer()); }
  // Fires at the lowest live germ where it will be when the bubble arrives, and waits for the
  // cannon to be ready again. Returns whether a germ was in reach.
  bool shootOnce();
};

}  // namespace view4test
