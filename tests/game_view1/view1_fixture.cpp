/*
 * Plays the eye patient's steps through the test driver, reading positions from the live view so
 * that touches follow what is on screen. Nearly every step ends by waiting until the game is armed
 * again, which lets steps be chained without a touch falling into an animation. They depend on the
 * view's current side and must run in treatment order, which treatmentUpTo keeps in one table.
 */
#include "tests/game_view1/view1_fixture.h"

#include <functional>

namespace view1test {

using eng::Vec2;

Vec2 View1Test::trayPoint() {
  return view()->tray->position();
}

// Gives up after 3600 turns of the loop, so with too few objects it returns quietly with fewer
// than `n` taps. Callers must check the outcome themselves.
void View1Test::tapRightObjects(int n) {
  for (int taps = 0, frame = 0; taps < n && frame < 60 * 60; ++frame) {
    const eng::Sprite* right = nullptr;
    for (const eng::Sprite* ob : view()->miniObjects)
      if (ob->tag() == 1 && ob->opacity() == 255 && ob->isVisible() && ob->positionY() > 0) {
        right = ob;
        break;
      }
    if (!right) {
      driver.frames(1);
      continue;
    }
    driver.tap(right->position());
    ++taps;
  }
}

void View1Test::lamp() {
  driver.tap(centre(view()->lamp));
  waitArmed();
}

void View1Test::pluckers() {
  driver.tap({110, 275});
  waitArmed();
  driver.tap({640, 270});
  waitArmed();
}

void View1Test::placeDropper() {
  // The probe runs 100 points above the finger.
  dragFromTray({200, 400});
  waitArmed();
}

void View1Test::drops() {
  for (int i = 0; i < 4; ++i) {
    driver.tap(view()->dropperInHand->position());
    waitArmed();
  }
}

// `side` is 0 or 1 and must be the eye whose turn it is. The finger stays down between the drag
// and the rubbing, so it is all one touch.
void View1Test::wipe(int side) {
  Vec2 at = view()->eyeDrop[side]->position();
  dragFromTray(at, false);
  rub(at, 255);
  driver.up(at);
  waitArmed();
}

// One touch rubs all the spots of a side. A move takes 5 off a spot's 255, so 51 clear it and 52
// leave one to spare.
void View1Test::dust(int side) {
  Vec2 start = trayPoint();
  driver.down(start);
  // The earbud's tip, which rubs, is 175 points above the finger.
  for (eng::Sprite* spot : view()->dust[side])
    rub({spot->positionX(), spot->positionY() - 175}, 52);
  driver.up(start);
  waitArmed();
}

void View1Test::zoom() {
  driver.tap(trayPoint());
  waitArmed();
}

void View1Test::syringeToTarget() {
  Vec2 t = view()->zoomTarget[0]->position();
  dragFromTray({t.x - 175, t.y - 175});
  waitArmed();
}

void View1Test::shots() {
  for (int i = 0; i < 2; ++i) {
    driver.tap(centre(view()->syringe));
    waitArmed();
  }
}

void View1Test::glass() {
  driver.tap(trayPoint());
  waitArmed();
}

void View1Test::game() {
  // A test may have started the game already to look at its panel; then the eyeball is not tapped
  // again.
  if (!view()->gameStarted) driver.tap(view()->currentEyeball()->position());
  int side = view()->side();
  // The game is over when the view passes to another side, so the side is remembered beforehand.
  // The frame limit keeps a game that never ends from hanging the test.
  for (int frame = 0; frame < 60 * 60 && view()->side() == side; ++frame) {
    bool tapped = false;
    for (eng::Sprite* ob : view()->miniObjects) {
      if (ob->tag() == 1 && ob->opacity() == 255 && ob->isVisible() && ob->positionY() > 0) {
        driver.tap(ob->position());
        tapped = true;
        break;
      }
    }
    if (!tapped) driver.frames(1);
  }
  waitArmed();
}

void View1Test::plucker() {
  driver.tap(view()->sideIndex == 1 ? Vec2{185, 680} : Vec2{525, 680});
  waitArmed();
}

void View1Test::iceBag() {
  // The right eye's bag leads to the finale, which arms nothing.
  bool left = view()->sideIndex == 1;
  dragFromTray(view()->currentEyeball()->position());
  if (left) waitArmed();
}

// Needs the treatment phase open. Step::Dropper plays nothing and only waits; Step::Wipes (2)
// plays entries 0 and 1, the dropper and the drops.
void View1Test::treatmentUpTo(Step next) {
  // One entry per Step, in the enum's order.
  const std::function<void()> steps[] = {
      [this] { placeDropper(); },
      [this] { drops(); },
      [this] {
        wipe(0);
        wipe(1);
      },
      [this] {
        dust(0);
        dust(1);
      },
      [this] { zoom(); },
      [this] { syringeToTarget(); },
      [this] { shots(); },
      [this] { glass(); },
      [this] {
        game();
        game();
      },
      [this] {
        plucker();
        plucker();
      },
      [this] {
        iceBag();
        iceBag();
      },
  };
  // Catches a step added to only one of the two lists, but not entries in the wrong order.
  static_assert(sizeof(steps) / sizeof(steps[0]) == size_t(Step::Finale));
  waitArmed();
  for (size_t i = 0; i < size_t(next); ++i) steps[i]();
}

}  // namespace view1test
