#include "tests/game_view1/view1_fixture.h"

#include <cmath>
#include <functional>

#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/log.h"

namespace view1test {

using eng::Vec2;

void View1Test::SetUp() {
  gametest::ResetProcess(gametest::BakedAssetDir(), /*hasView=*/true, /*seed=*/7);
  settings.emplace("game-view1");
  ASSERT_NO_FATAL_FAILURE(gametest::LaunchGame(app));
  eng::takeLogLines();
}

void View1Test::TearDown() {
  eng::director().reset();
  app.reset();
  settings.reset();
}

void View1Test::open(int phase) {
  ASSERT_TRUE(eng::registry::jump("View1", phase));
  driver.frames(1);
  ASSERT_NE(view(), nullptr);
  takeAudio("");
}

View1* View1Test::view() {
  return dynamic_cast<View1*>(gametest::RunningLayer());
}

void View1Test::waitArmed(double seconds) {
  int frames = int(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    driver.frames(1);
    if (view() && !view()->isBusy) return;
  }
  ADD_FAILURE() << "the scene did not arm its next step within " << seconds << " s";
}

Vec2 View1Test::centre(const eng::Node* n) {
  eng::Rect b = n->boundingBox();
  Vec2 mid{b.midX(), b.midY()};
  const eng::Node* parent = n->parent();
  if (parent == view() || parent == nullptr) return mid;
  return view()->convertToNodeSpace(parent->convertToWorldSpace(mid));
}

Vec2 View1Test::trayPoint() {
  return view()->tray->position();
}

bool View1Test::hintShown() {
  return view()->getChildByTag(101) != nullptr;
}

void View1Test::dragFromTray(Vec2 finger, bool lift) {
  Vec2 from = trayPoint();
  driver.down(from);
  for (int i = 1; i <= 10; ++i)
    driver.move(
        {from.x + (finger.x - from.x) * i / 10.0f, from.y + (finger.y - from.y) * i / 10.0f});
  if (lift) driver.up(finger);
}

void View1Test::rub(Vec2 finger, int n) {
  for (int i = 0; i < n; ++i) driver.move({finger.x + (i % 2 ? 2.0f : -2.0f), finger.y});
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

void View1Test::wipe(int side) {
  Vec2 at = view()->eyeDrop[side]->position();
  dragFromTray(at, false);
  rub(at, 255);
  driver.up(at);
  waitArmed();
}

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
  if (!view()->gameStarted) driver.tap(view()->currentEyeball()->position());
  int side = view()->side();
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
  static_assert(sizeof(steps) / sizeof(steps[0]) == size_t(Step::Finale));
  waitArmed();
  for (size_t i = 0; i < size_t(next); ++i) steps[i]();
}

std::vector<std::string> View1Test::missingAssets() {
  std::vector<std::string> missing;
  for (auto& line : eng::takeLogLines())
    if (line.find("missing asset") != std::string::npos) missing.push_back(line);
  return missing;
}

}  // namespace view1test
