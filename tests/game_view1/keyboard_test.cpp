// The eye patient played with one key: Space does the step the hint hand shows, and where no hand
// shows (the tapping games) it starts the scanning ring and taps what the ring is on.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "game/app/globals.h"
#include "game/app/keyboard_play.h"
#include "tests/game_view1/view1_fixture.h"

namespace view1test {
namespace {

// One switch and nothing else, from the intro to the finale: the switch does what the hint hand
// shows, and in the tapping games (no hand there) it starts the scanning ring and taps the
// moment the ring is on a smiling object, as a child watching the ring would.
TEST_F(View1Test, SpaceAlonePlaysTheEyePatientToTheFinale) {
  open(1);
  KeyboardPlay keys;
  eng::Director& d = eng::director();
  int presses = 0, gameTaps = 0;
  auto finished = [] {
    const View1* v = view();
    return v && v->nextButton && v->nextButton->opacity() == 255 &&
           v->nextButton->positionX() < 768;
  };
  auto gameOn = [] { return view() && view()->miniPanel && view()->miniPanel->tag() == 1; };
  auto ringOnARightObject = [&] {
    auto* s = dynamic_cast<const eng::Sprite*>(keys.focus());
    return s && s->tag() == 1 && s->opacity() == 255 &&
           s->fileName().rfind("PX_080520_V1S5_MiniOb", 0) == 0;
  };
  for (int frame = 0; frame < 60 * 900 && !finished(); ++frame) {
    if (!keys.busy()) {
      if (gameOn() && !keys.scanning()) {
        keys.press(KeyboardPlay::Key::Act);
        ++presses;
      } else if (gameOn() && ringOnARightObject()) {
        keys.press(KeyboardPlay::Key::Act);
        ++presses;
        ++gameTaps;
      } else if (!gameOn() && keys.hint().complete) {
        keys.press(KeyboardPlay::Key::Act);
        ++presses;
      }
    }
    if (auto t = keys.next()) d.queueInput({eng::InputEvent::TouchEvent, t->phase, t->world, 0});
    d.stepFrame();
    keys.observe();
  }
  EXPECT_TRUE(finished()) << "phase " << RSCENENO << " after " << presses << " presses";
  EXPECT_GE(gameTaps, 20);  // ten smiling objects for each eye
  EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

}  // namespace
}  // namespace view1test
