#include "tests/game_view4/view4_fixture.h"

namespace view4test {

using eng::Vec2;

const std::vector<HintRow> kMouthHints = {
    {1, false, {344, 53}, {699, 516}},   // right opener: its hook 174 left of the finger
    {2, false, {454, -25}, {66, 511}},   // left opener: its hook 174 right of the finger
    {3, false, {380, 28}, {264, 534}},   // scissors to the left tonsil
    {4, false, {390, 22}, {264, 534}},   // laser
    {5, false, {382, 25}, {264, 534}},   // cutter
    {6, false, {380, 28}, {511, 532}},   // scissors to the right tonsil
    {7, false, {390, 22}, {511, 532}},   // laser
    {8, false, {382, 25}, {511, 532}},   // cutter
    {9, false, {390, 22}, {264, 534}},   // suction to the first blood spot
    {10, true, {230, 270}, {230, 270}},  // suck it up
    {10, true, {546, 266}, {546, 266}},  // and the second
    {11, false, {390, 22}, {290, 567}},  // cream: the nozzle 125 left of the finger
    {11, false, {390, 22}, {453, 468}},
    {11, false, {390, 22}, {760, 541}},
    {11, false, {390, 22}, {711, 579}},
    {12, false, {390, 22}, {392, 391}},  // the entry tool: its working end 200 above the finger
};

void View4Test::play(const HintRow& row) {
  SCOPED_TRACE("step " + std::to_string(row.step));
  waitArmed();
  ASSERT_EQ(view()->stepNumber, row.step);
  if (row.pulse) {
    driver.frames(1);
    EXPECT_NEAR(hintPoint().x, row.from.x, 0.5f);
    EXPECT_NEAR(hintPoint().y, row.from.y, 0.5f);
    driver.tap(row.from);
    return;
  }
  Vec2 end = glideEnd();
  EXPECT_NEAR(end.x, row.to.x, 0.5f);
  EXPECT_NEAR(end.y, row.to.y, 0.5f);
  drag(row.from, row.to);
}

Vec2 View4Test::glideEnd() {
  // The hand glides for 0.8 s, rests at the end for 0.3 s, then starts again.
  Vec2 last = hintPoint();
  int still = 0;
  for (int i = 0; i < 80 && still < 3; ++i) {
    driver.frames(1);
    Vec2 p = hintPoint();
    still = (p.x == last.x && p.y == last.y && p.x < 10000) ? still + 1 : 0;
    last = p;
  }
  EXPECT_EQ(still, 3) << "the hand never came to rest";
  return last;
}

void View4Test::mouthUpTo(int step) {
  for (const HintRow& row : kMouthHints) {
    if (row.step == step) return;
    play(row);
  }
}

bool View4Test::shootOnce() {
  constexpr float kFallInHalfASecond = 1300.0f / 3.0f / 2.0f;
  const eng::Sprite* lowest = nullptr;
  for (const eng::Sprite* g : view()->germs) {
    float y = g->positionY() - kFallInHalfASecond;
    if (g->opacity() != 255 || y <= 430 || y > 930) continue;
    if (!lowest || g->positionY() < lowest->positionY()) lowest = g;
  }
  if (!lowest) {
    driver.frames(4);
    return false;
  }
  driver.tap(lowest->position() - Vec2{0, kFallInHalfASecond});
  driver.frames(31);
  return true;
}

}  // namespace view4test
