/*
 * Checks drawables by their numbers instead of by a picture: the part of a progress bar that is
 * uncovered, and the size and ink of a label. The label tests point the asset root at the system's
 * font folder or at one that does not exist, and so choose whether a font is found.
 */
#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_timer.h"

namespace eng::test {
namespace {

TEST(ProgressTimer, BarFromTheLeftShowsThePercentUncovered) {
  auto fill = Sprite::create();
  fill->setContentSize({200, 40});
  auto bar = ProgressTimer::create(fill);
  bar->setContentSize({200, 40});
  struct Case {
    float set, expectPercent, expectWidth;
  } cases[] = {{0, 0, 0}, {50, 50, 100}, {100, 100, 200}, {-5, 0, 0}, {140, 100, 200}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.set);
    bar->setPercentage(c.set);
    EXPECT_FLOAT_EQ(bar->percentage(), c.expectPercent);
    Rect r = bar->filledRect();
    EXPECT_FLOAT_EQ(r.minX(), 0);  // grows from the left edge
    EXPECT_FLOAT_EQ(r.size.width, c.expectWidth);
    EXPECT_FLOAT_EQ(r.size.height, 40);
  }
}

TEST(Label, SizeComesFromTheFontsMetrics) {
  const char* dir = "/usr/share/fonts/truetype/liberation";
  setAssetRoot(dir);
  auto one = Label::create("1", "LiberationSans-Regular.ttf", 40);
  auto hundred = Label::create("100", "LiberationSans-Regular.ttf", 40);
  // A label whose font could not be read has no size, which serves here as the sign that the font
  // is absent.
  if (one->contentSize().width == 0) GTEST_SKIP() << "Liberation Sans is not installed";
  // Liberation Sans digits advance 0.556 em; its line is about 1.15 em high.
  EXPECT_NEAR(one->contentSize().width, 0.556 * 40, 1.5);
  EXPECT_NEAR(hundred->contentSize().width, 3 * 0.556 * 40, 2);
  EXPECT_NEAR(one->contentSize().height, 1.15 * 40, 3);
  int w = 0, h = 0;
  auto alpha = hundred->rasterize(w, h);
  int inked = 0;
  // Counts the pixels that are more than half covered, so a bitmap of the right size but blank
  // would fail.
  for (auto a : alpha) inked += a > 128;
  EXPECT_GT(inked, 50);
}

TEST(Label, MissingFontYieldsAnEmptyLabel) {
  setLogEcho(false);
  setAssetRoot("/nonexistent");
  auto l = Label::create("0", "fonts/arial.ttf", 40);
  EXPECT_EQ(l->contentSize(), (Size{0, 0}));
  // The text must be kept even though there is no font to measure it with.
  l->setString("12");
  EXPECT_EQ(l->string(), "12");
}

}  // namespace
}  // namespace eng::test
