/*
 * Plays the stomach patient by touch alone. Each helper first waits until the scene is armed, then
 * taps or drags at points taken from the view's tables. The helpers for screen 2 work only in the
 * order of Step, because each starts from the place where the step before left its tool.
 */
#include "tests/game_view5/view5_fixture.h"

#include <functional>

#include "game/treatments/View5/view5_tables.h"

namespace view5test {

using eng::Vec2;
using namespace view5;

void View5Test::scan() {
  waitArmed();
  drag(kProbeRest, kZoneTummy);
  driver.wait(3.6);
}

void View5Test::germs(int n) {
  for (int i = 0; i < n; ++i) {
    waitArmed();
    // A hit germ leaves opacity 255 at once, so the first one still at 255 is the next live
    // target.
    for (const eng::Sprite* g : view()->germs)
      if (g->opacity() == 255) {
        driver.tap(g->position());
        break;
      }
  }
}

void View5Test::suctionToFirstSpot() {
  waitArmed();
  // The drag ends short of the zone by the probe's offset, so the probe lands on the zone, not the
  // tool's own position.
  drag(kSuctionRest, kZoneFirstSpot - kSuctionProbe);
}

void View5Test::suctionTaps(int n) {
  for (int i = 0; i < n; ++i) {
    waitArmed();
    driver.tap(view()->suctionTool->position());
  }
}

void View5Test::drainWater() {
  waitArmed();
  drag(kDrainRest, kZoneStomach - kDrainProbe);
}

void View5Test::bubbles(int n) {
  for (int i = 0; i < n; ++i) {
    waitArmed();
    for (const eng::Sprite* b : view()->bubbles)
      if (b->opacity() == 255) {
        driver.tap(b->position());
        break;
      }
  }
}

void View5Test::dropperToFirstUlcer() {
  waitArmed();
  drag(kDropperRest, kUlcers[0] - kDropperNozzle);
}

void View5Test::drops(int n) {
  for (int i = 0; i < n; ++i) {
    waitArmed();
    driver.tap(view()->dropper->position());
  }
}

void View5Test::play(Step from, Step to) {
  // In the order of Step; the default arguments play each step whole.
  const std::function<void()> steps[] = {
      [this] { germs(); },      [this] { suctionToFirstSpot(); }, [this] { suctionTaps(); },
      [this] { drainWater(); }, [this] { bubbles(); },            [this] { dropperToFirstUlcer(); },
      [this] { drops(); },
  };
  // The Step values index this array, so both must keep the same order. The end is exclusive:
  // Germs to Drain runs entries 0, 1 and 2, and equal ends run nothing.
  for (int k = int(from); k < int(to); ++k) steps[k]();
}

void View5Test::cap() {
  waitArmed();
  driver.tap(kBottleAt);
}

void View5Test::tablet() {
  waitArmed();
  drag(kBottleAt, kZoneMouth);
}

}  // namespace view5test
