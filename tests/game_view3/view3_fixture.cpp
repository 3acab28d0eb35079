/*
 * Plays the two ear-cleaning sub-scenes through simulated touches, up to a chosen step. Each
 * sub-scene has a table of step functions indexed by its enum, and the steps before the requested
 * one run in order. Touch points are the wanted spot minus the tool's probe offset, since the
 * finger holds the tool away from its working end. Most steps end by waiting for the next one to
 * be armed.
 */
#include "tests/game_view3/view3_fixture.h"

#include <functional>

#include "game/treatments/View3/view3_tables.h"

namespace view3test {

using eng::Vec2;
using namespace view3;

void View3Test::rubWith(Vec2 trayPoint, Vec2 probe, Vec2 spot, int moves) {
  driver.down(trayPoint);
  rub(spot - probe, moves);
  driver.up(spot - probe);
}

// The start is read from the scene on each call, so carries can follow one another wherever the
// tweezers were left. One unbroken touch passes the bit and lifts at the dish.
void View3Test::carryBit(int bit) {
  driver.down(view()->tweezersInHand->position());
  driver.move(kEarBits[bit] - kTweezersProbe);
  driver.move(kDishHint - kTweezersProbe);
  driver.up(kDishHint - kTweezersProbe);
  waitArmed();
}

void View3Test::outerEarUpTo(Ear next) {
  // Spots are rubbed one after another with the finger down, 52 moves each (50 clean one).
  auto rubAll = [this](Vec2 tray, Vec2 probe, std::initializer_list<Vec2> spots) {
    driver.down(tray);
    for (Vec2 s : spots) rub(s - probe, 52);
    driver.up(tray);
    waitArmed();
  };
  // Some entries hold rubAll by reference, so the table must not outlive this call.
  const std::function<void()> steps[] = {
      [this] {
        drag(kTrayLow, kWaterAt - kPipeProbe);
        waitArmed();
      },
      [&] { rubAll(kTrayLow, {0, 0}, {kDust[0], kDust[1]}); },
      [this] {
        driver.tap(kBoxHint);
        waitArmed();
      },
      [&] { rubAll(kTrayHigh, kBudProbe, {kYellowDust[0], kYellowDust[1], kYellowDust[2]}); },
      [this] {
        for (int bit = 0; bit < 4; ++bit) carryBit(bit);
      },
      [this] {
        driver.down(kTrayHigh);
        for (Vec2 p : kPimples) driver.move(p - kPimpleToolProbe);
        driver.up(kPimples[3] - kPimpleToolProbe);
        waitArmed();
      },
      [this] {
        drag(kTrayHigh, kPimples[0] - kOintmentProbe);
        waitArmed();
      },
      [this] {
        for (Vec2 p : kPimples) {
          driver.tap(p + kTubeFromSpot);
          waitArmed();
        }
      },
      [this] { drag(kTrayHigh, kDropperHint - kDropperProbe); },
  };
  // This checks the number of steps, not their order: entries must be kept in enum order by hand.
  static_assert(std::size(steps) == size_t(Ear::End));
  waitArmed();
  // Ear::Bud is 3, so Water, Cotton and Box run; Ear::Water runs none.
  for (size_t i = 0; i < size_t(next); ++i) steps[i]();
}

void View3Test::canalUpTo(Canal next) {
  auto box = [this] {
    driver.tap(kBoxHint);
    waitArmed();
  };
  auto rubAll = [this](std::initializer_list<Vec2> spots) {
    driver.down(kTrayHigh);
    for (Vec2 s : spots) rub(s - kBudProbe, 55);
    driver.up(kTrayHigh);
    waitArmed();
  };
  const std::function<void()> steps[] = {
      box,
      [&] { rubAll({kGreenDust[0], kGreenDust[1], kGreenDust[2]}); },
      [this] {
        drag(kTrayLow, kCanalHint - kShowerPipeProbe);
        waitArmed();
      },
      [this] {
        driver.tap(kShowerHint);
        waitArmed();
      },
      box,
      [&] { rubAll({kWaterDrops[0], kWaterDrops[1], kWaterDrops[2], kWaterDrops[3], kWaterDrops[4]}); },
      [this] {
        drag(kTrayHigh, kCanalHint - kBottleProbe);
        waitArmed();
      },
      [this] { drag(kTrayHigh, kCanalHint - kMagnifierProbe); },
  };
  static_assert(std::size(steps) == size_t(Canal::End));
  waitArmed();
  for (size_t i = 0; i < size_t(next); ++i) steps[i]();
}

}  // namespace view3test
