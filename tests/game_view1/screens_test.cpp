// The eye patient as it looks: screenshots through the game's own renderer (offscreen EGL, no
// display needed), measured where a flaw would show, and the tools' drawn ink against the edges
// of the screen.
#include <cmath>
#include <memory>

#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/texture.h"
#include "tests/game_view1/view1_fixture.h"

namespace view1test {
namespace {

using eng::Vec2;

constexpr int kW = 768, kH = 1024;  // the fixture's frame: design points are pixels

struct Pixel {
  uint8_t r, g, b;
};

class View1Screens : public View1Test {
 protected:
  void SetUp() override {
    View1Test::SetUp();
    std::string why;
    gl_ = eng::OffscreenGL::create(kW, kH, &why);
    if (!gl_) GTEST_SKIP() << "no offscreen GL: " << why;
    gl_->makeCurrent();
    renderer_ = std::make_unique<eng::GLRenderer>();
    ASSERT_TRUE(renderer_->ok()) << renderer_->error();
    // Whatever nothing covers shows in a colour no picture of the game uses.
    renderer_->setClearColor({1, 0, 1, 1});
  }
  void TearDown() override {
    renderer_.reset();
    View1Test::TearDown();
    gl_.reset();
  }
  void shoot() {
    eng::director().drawFrame(*renderer_);
    px_ = gl_->readPixels();
  }
  // The pixel under a point of the world (design space, y up).
  Pixel at(int x, int y) const {
    size_t i = (size_t(kH - 1 - y) * kW + size_t(x)) * 4;
    return {px_[i], px_[i + 1], px_[i + 2]};
  }
  // Pixels within `r` of a world point that pass `test`.
  template <class F>
  int countAround(Vec2 c, float r, F test) const {
    int n = 0;
    for (int y = int(c.y - r); y <= int(c.y + r); ++y)
      for (int x = int(c.x - r); x <= int(c.x + r); ++x)
        if (x >= 0 && x < kW && y >= 0 && y < kH && std::hypot(x - c.x, y - c.y) <= r &&
            test(at(x, y)))
          ++n;
    return n;
  }
  static Vec2 world(const eng::Node* n, Vec2 local) { return n->convertToWorldSpace(local); }

  std::unique_ptr<eng::OffscreenGL> gl_;
  std::unique_ptr<eng::GLRenderer> renderer_;
  std::vector<uint8_t> px_;
};

bool uncovered(Pixel p) {
  return p.r == 255 && p.g == 0 && p.b == 255;
}

// The banner adjustment places the layer at y 100 at 0.8 of its height, which shows a little
// more of it than the 1280 points of a full-screen picture: the background must still reach
// every row of the screen.
TEST_F(View1Screens, TheBackgroundCoversEveryRowInEveryPhase) {
  for (int phase : {1, 2, 3}) {
    SCOPED_TRACE(phase);
    open(phase);
    driver.wait(1);
    shoot();
    int bare = 0;
    for (int y : {0, 1, 2, 3, kH - 4, kH - 3, kH - 2, kH - 1})
      for (int x = 0; x < kW; ++x) bare += uncovered(at(x, y));
    EXPECT_EQ(bare, 0) << "pixels of the top and bottom rows with nothing drawn";
  }
}

// Each shot pushes the stopper towards the needle: less medicine shows after each.
TEST_F(View1Screens, EachShotLeavesLessMedicineInTheSyringe) {
  open(3);
  treatmentUpTo(Step::Shots);
  auto medicine = [&] {
    shoot();
    // The medicine is lime green; the syringe's box in the world holds it.
    eng::Rect box = view()->syringe->boundingBox();
    Vec2 a = world(scene(), box.origin), b = world(scene(), {box.maxX(), box.maxY()});
    Vec2 c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    return countAround(c, std::max(b.x - a.x, b.y - a.y), [](Pixel p) {
      return p.g > 170 && p.r > 110 && p.r < p.g - 25 && p.b < 110;
    });
  };
  int full = medicine();
  driver.tap(centre(view()->syringe));
  driver.wait(0.2);
  int afterOne = medicine();
  waitArmed();
  driver.tap(centre(view()->syringe));
  driver.wait(0.2);
  int afterTwo = medicine();
  EXPECT_GT(full, 0);
  EXPECT_LT(afterOne, full * 0.9);
  EXPECT_LT(afterTwo, afterOne * 0.85);
}

// The lens is clear and shows the eye under it larger: its pupil, inside the glass, covers more
// than twice the pupil of the other eye, seen plainly.
TEST_F(View1Screens, TheMagnifierShowsTheEyeLarger) {
  open(2);
  driver.wait(2.2);
  lamp();
  pluckers();
  Vec2 eye = view()->eyes[0].ball->position();
  dragFromTray({eye.x + 100, eye.y - 100}, false);
  ASSERT_TRUE(view()->eyeExamined);
  driver.wait(0.45);  // nearly at rest on the eye, before the reward's confetti
  shoot();
  // The pupil, under the sore eye's pink: dark and reddish.
  auto pupil = [](Pixel p) { return p.g < 125 && p.r > p.g + 20; };
  Vec2 lens = world(view()->magnifierInHand, {100, 291});
  Vec2 other = world(scene(), view()->eyes[1].ball->position());
  int seen = countAround(lens, 40, pupil);
  int plain = countAround(other, 40, pupil);
  EXPECT_GT(plain, 600);
  EXPECT_GT(seen, plain * 2) << "inside the lens " << seen << ", the other eye " << plain;
}

// The ink of a sprite (its picture less the clear margins) in world space.
eng::Rect inkInWorld(const eng::Sprite* s) {
  eng::Texture::Span ink{};
  float w = s->contentSize().width, h = s->contentSize().height;
  if (!s->texture() || !s->texture()->map(0, w, 0, h, ink)) return {};
  eng::Affine m = s->nodeToWorldTransform();
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (Vec2 p :
       {Vec2{ink.x0, ink.y0}, Vec2{ink.x1, ink.y0}, Vec2{ink.x0, ink.y1}, Vec2{ink.x1, ink.y1}}) {
    Vec2 q = m.apply(p);
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Over the right eye the dropper is turned on its side near the screen's edge; its bulb must
// stay on screen. The tapping game's bar sits beside its panel, never past an edge.
TEST_F(View1Test, TheDropperOverTheRightEyeAndTheGameBarsStayOnScreen) {
  open(3);
  treatmentUpTo(Step::Drops);
  for (int i = 0; i < 2; ++i) {
    driver.tap(view()->dropperInHand->position());
    waitArmed();
  }
  ASSERT_EQ(view()->dropCount, 2);
  eng::Rect dropper = inkInWorld(view()->dropperInHand);
  EXPECT_GE(dropper.minX(), 0);
  EXPECT_LE(dropper.maxX(), 768) << "the bulb runs off the right edge";

  open(3);
  treatmentUpTo(Step::Games);
  for (int eye = 0; eye < 2; ++eye) {
    SCOPED_TRACE(eye);
    driver.tap(view()->currentEyeball()->position());
    driver.wait(1.6);  // the panel slides in, then the bar
    eng::Rect bar = view()->progressBack->boundingBox();
    EXPECT_GE(bar.minX(), 0);
    EXPECT_LE(bar.maxX(), 768);
    game();
  }
}

}  // namespace
}  // namespace view1test
