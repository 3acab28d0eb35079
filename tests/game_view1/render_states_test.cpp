// Not a check: with TC_VIEW1_RENDER_DIR set, plays the patient and writes a dump of the scene at
// each look worth seeing, one JSON a line, for render_dump.py to draw.
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/game_view1/view1_fixture.h"

namespace view1test {
namespace {

TEST_F(View1Test, RenderStates) {
  const char* dir = std::getenv("TC_VIEW1_RENDER_DIR");
  if (!dir) GTEST_SKIP() << "set TC_VIEW1_RENDER_DIR to write the dumps";
  std::ofstream file(std::string(dir) + "/view1_states.jsonl");
  auto shot = [&] { file << driver.dump().dump() << "\n"; };
  open(1);
  driver.wait(1);
  shot();
  driver.wait(1.6);
  waitArmed();
  lamp();
  pluckers();
  eng::Vec2 eye = view()->eyes[0].ball->position();
  dragFromTray({eye.x + 100, eye.y - 100});
  driver.wait(2.2);
  waitArmed();
  shot();
  placeDropper();
  driver.tap(view()->dropperInHand->position());
  driver.wait(0.6);
  shot();
  waitArmed();
  for (int i = 0; i < 3; ++i) {
    driver.tap(view()->dropperInHand->position());
    waitArmed();
  }
  eng::Vec2 at = view()->eyeDrop[0]->position();
  dragFromTray(at, false);
  rub(at, 120);
  shot();
  rub(at, 140);
  driver.up(at);
  waitArmed();
  wipe(1);
  driver.down(trayPoint());
  eng::Sprite* spot = view()->dust[0][1];
  rub({spot->positionX(), spot->positionY() - 175}, 20);
  shot();
  driver.up(trayPoint());
  waitArmed();
  dust(0);
  dust(1);
  zoom();
  shot();
  syringeToTarget();
  shot();
  shots();
  glass();
  shot();
  driver.tap(view()->currentEyeball()->position());
  driver.wait(5);
  shot();
  game();
  game();
  shot();
  plucker();
  plucker();
  iceBag();
  iceBag();
  shot();
  driver.wait(6.5);
  shot();
}

}  // namespace
}  // namespace view1test
