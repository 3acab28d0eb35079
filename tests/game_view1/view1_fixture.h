// Launches the game in-process and opens the eye patient at a phase, then plays it the way a
// child would: touches at points in the layer's space, time passing in fixed steps. The steps
// of the treatment are one function each, so a test can stop right before the step it checks.
#pragma once

#include <gtest/gtest.h>

#include "engine/types.h"
#include "game/treatments/View1/View1.h"
#include "tests/support/treatment_fixture.h"

namespace view1test {

class View1Test : public gametest::TreatmentTest {
 public:
  static const View1* view() { return sceneAs<View1>(); }

 protected:
  // Launch, then straight into View1 at the phase; the first 2 s of set-up have not passed yet.
  void open(int phase) { TreatmentTest::open("View1", phase); }

  static eng::Vec2 trayPoint();
  // Finger down on the tray, a few moves to `finger`, optionally lifted there.
  void dragFromTray(eng::Vec2 finger, bool lift = true) { drag(trayPoint(), finger, lift); }
  // Taps `n` right objects of the running tapping game as they rise.
  void tapRightObjects(int n);

  // --- examination steps ---
  void lamp();
  void pluckers();
  // --- treatment steps, in order ---
  void placeDropper();
  void drops();
  void wipe(int side);
  void dust(int side);
  void zoom();
  void syringeToTarget();
  void shots();
  void glass();
  // Plays one eye's tapping game by tapping every right object as it appears.
  void game();
  void plucker();
  void iceBag();
  // The treatment's steps in the order a child plays them; each stands for both eyes' turns.
  enum class Step {
    Dropper,
    Drops,
    Wipes,
    Dust,
    Zoom,
    Syringe,
    Shots,
    Glass,
    Games,
    Pluckers,
    IceBags,
    Finale
  };
  // From the start of the treatment phase, waits for it to arm, then plays every step before
  // `next`, so the test goes on with `next` itself.
  void treatmentUpTo(Step next);
  void treatmentUpToFinale() { treatmentUpTo(Step::Finale); }
};

}  // namespace view1test
