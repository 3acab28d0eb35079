// Launches the game in-process and opens the skin patient at a screen, then plays it the way a
// child would: touches at points in the layer's space, time passing in fixed steps. Each step of
// the face is one function, so a test can stop right before the step it checks.
#pragma once

#include <gtest/gtest.h>

#include "engine/types.h"
#include "game/treatments/View2/View2.h"
#include "tests/support/treatment_fixture.h"

namespace view2test {

class View2Test : public gametest::TreatmentTest {
 public:
  static const View2* view() { return sceneAs<View2>(); }

 protected:
  // Launch, then straight into View2 at the screen; its first arming (0.7 s) is still to come.
  void open(int screen) { TreatmentTest::open("View2", screen); }

  // Finger down on a tray tool, glides so its working end (`probe` from the finger) reaches
  // `target`, optionally lifted there.
  void bring(const eng::Node* tool, eng::Vec2 target, eng::Vec2 probe, bool lift = true);
  // With the finger down: `moves` rubbing moves whose working end stays over `target`.
  void rubAt(eng::Vec2 target, eng::Vec2 probe, int moves);

  // --- the face's steps, in order ---
  void openers();
  void towel();
  void shower();
  void laser();
  void dropper();
  void kit();
  void trimmer();
  enum class Step { Openers, Towel, Shower, Laser, Dropper, Kit, Trimmer, Scanner };
  // From the start of screen 2, waits for its first arming, then plays every step before `next`.
  void faceUpTo(Step next);

  // --- the box game ---
  // Slides the (already taken) bone under the box, finger down, until the box is caught or gone.
  void catchBox(const eng::Sprite* box);
  // The next falling box of the kind wanted (bad or good) above the bone, waiting for one.
  const eng::Sprite* nextBox(bool bad);
};

}  // namespace view2test
