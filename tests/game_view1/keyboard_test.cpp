// The eye patient played with one key: Space does the step the hint hand shows and nothing else.
// The tapping games show no hand (the right objects must be aimed at), so they are played with
// taps, as a finger would; every other step comes from the key alone.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "game/app/globals.h"
#include "game/app/keyboard_play.h"
#include "tests/game_view1/view1_fixture.h"

namespace view1test {
namespace {

TEST_F(View1Test, SpaceAloneDoesEveryStepTheHintHandShowsToTheFinale) {
  open(1);
  KeyboardPlay keys;
  eng::Director& d = eng::director();
  int presses = 0, games = 0, lastGameSide = -1;
  auto finished = [] {
    const View1* v = view();
    return v && v->nextButton && v->nextButton->opacity() == 255 &&
           v->nextButton->positionX() < 768;
  };
  for (int frame = 0; frame < 60 * 600 && !finished(); ++frame) {
    // Each eye's game starts with a tap on the eyeball, which the hand shows.
    if (view() && view()->gameStarted && games < 2 && view()->side() != lastGameSide &&
        !keys.busy()) {
      lastGameSide = view()->side();
      game();
      ++games;
      continue;
    }
    // A child with one switch presses it once the hand has shown its whole motion.
    if (!keys.busy() && keys.hint().complete) {
      keys.press(KeyboardPlay::Key::Act);
      ++presses;
    }
    if (auto t = keys.next()) d.queueInput({eng::InputEvent::TouchEvent, t->phase, t->world, 0});
    d.stepFrame();
    keys.observe();
  }
  EXPECT_TRUE(finished()) << "phase " << RSCENENO << " after " << presses << " presses";
  EXPECT_EQ(games, 2);  // one tapping game for each eye
  EXPECT_GT(presses, 30);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

}  // namespace
}  // namespace view1test
