// The bridges' own arithmetic and the desktop host that stands in for the Java side.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/jni.h"
#include "engine/log.h"
#include "game/host/ad_sponsor.h"
#include "game/host/host_methods.h"
#include "game/host/tessaly.h"
#include "tests/game_shell/shell_fixture.h"

namespace {

using shelltest::ShellTest;

// The bridge takes the icon's centre in 768 x 1024 design points with y running up, and hands over
// its top-left corner in pixels with y running down. In the phone row the left edge is (550 - 70)
// * 1.40625 = 675, the top is (1024 - 945 - 70) * 2.34375 = 21.09, cut to 21, and the width
// 196.875 is cut to 196.
TEST_F(ShellTest, IconRectangleMapsDesignPointsToScreenPixels) {
  struct Row {
    const char* what;
    eng::Size frame;
    float x, y, w, h;
    Tessaly::IconRect rect;
  };
  const Row rows[] = {
      // 1.40625 pixels a point across, 2.34375 up.
      {"phone", {1080, 2400}, 550, 945, 140, 140, {675, 21, 196, 328}},
      {"hide on a phone", {1080, 2400}, 0, 0, 0, 0, {0, 2400, 0, 0}},
      // Parts of the rectangle off the top-left corner truncate toward zero, not down.
      {"past the corner", {1080, 2400}, 0, 1024, 15, 15, {-10, -17, 21, 35}},
      {"design-sized frame", {768, 1024}, 144, 450, 100, 100, {94, 524, 100, 100}},
      {"hide at design size", {768, 1024}, 0, 0, 0, 0, {0, 1024, 0, 0}},
  };
  for (const Row& r : rows) {
    eng::director().setFrameSize(r.frame);
    EXPECT_EQ(Tessaly::iconRect(r.x, r.y, r.w, r.h), r.rect) << r.what;
  }
}

// Hiding goes out as one ordinary show call: a zero-size icon at the design origin, which on this
// frame is y = 2400, the bottom edge.
TEST_F(ShellTest, HideIconAdSendsAZeroSizeIconThroughShowIconAd) {
  eng::director().setFrameSize({1080, 2400});
  Tessaly::hideIconAd();
  auto log = eng::jni::takeCallLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, "showIconAd");
  EXPECT_EQ(log[0].sig, "(IIII)V");
  EXPECT_EQ(log[0].args,
            (std::vector<eng::jni::Arg>{int32_t(0), int32_t(2400), int32_t(0), int32_t(0)}));
}

// These are the rules of Java's own float-to-int narrowing. In C++ a plain cast of NaN or of a
// value out of range is undefined, so the conversion has to catch those before it casts.
TEST(JavaInt, FloatsTruncateTowardZeroAndSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const std::pair<float, int32_t> rows[] = {
      {2.9f, 2},      {-2.9f, -2}, {0.0f, 0},        {1e12f, kMax},
      {-1e12f, kMin}, {NAN, 0},    {INFINITY, kMax}, {-INFINITY, kMin},
  };
  for (auto [in, out] : rows) EXPECT_EQ(Tessaly::toJavaInt(in), out) << in;
}

TEST_F(ShellTest, DesktopHostAnswersEveryMethodTheBridgesCall) {
  // Walking the shared method table means that a method listed there but not answered by the
  // desktop host fails here under its own name.
  for (const host::JavaMethod& m : host::kAllMethods) {
    // One int argument for every I between the parentheses.
    std::string params(m.sig + 1, std::string_view(m.sig).find(')') - 1);
    std::vector<eng::jni::Arg> args(std::count(params.begin(), params.end(), 'I'), int32_t(1));
    EXPECT_TRUE(eng::jni::backend()->callStatic(host::className(m.cls), m.name, m.sig, args))
        << m.name;
  }
}

TEST_F(ShellTest, DesktopHostReportsAdsAsToldAndLogsWhenAsked) {
  // With 2 polls to wait, the first two answer no and the third yes. The banner height travels as
  // text, and " 90px" must still read as 90.
  useHost({.interstitialReadyAfterPolls = 2,
           .iconAdReady = true,
           .bannerHeight = " 90px",
           .logCalls = true});
  EXPECT_FALSE(Tessaly::isInterstitalADLoaded());
  EXPECT_FALSE(Tessaly::isInterstitalADLoaded());
  EXPECT_TRUE(Tessaly::isInterstitalADLoaded());
  EXPECT_TRUE(Tessaly::isIconADLoaded());
  EXPECT_EQ(Tessaly::getBannerHeight(), 90);
  AdSponsor::RateGame();
  auto lines = eng::takeLogLines();
  // Three interstitial polls, one icon query, one banner query and RateGame make six lines. A call
  // with no result is logged without the arrow.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "host: " + host::promoClass() + ".isLoadinterstitialAd() -> \"NO\"");
  EXPECT_EQ(lines[5], "host: " + host::activityClass() + ".Review_Popup()");

  // A second install replaces the first one's options whole, so logging is off again and the log
  // stays empty below.
  useHost({});
  EXPECT_TRUE(Tessaly::isInterstitalADLoaded());  // ready from the first poll by default
  EXPECT_FALSE(Tessaly::isIconADLoaded());
  EXPECT_EQ(Tessaly::getBannerHeight(), 0);
  EXPECT_TRUE(eng::takeLogLines().empty());

  // A count of -1 means an ad that does not become ready, sampled here over five polls.
  useHost({.interstitialReadyAfterPolls = -1});
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Tessaly::isInterstitalADLoaded());
}

TEST(DesktopHostFlags, ReadTheirValues) {
  DesktopHostOptions o;
  std::vector<std::string> values = {"3", "yes", "120"};
  size_t next = 0;
  // Hands out the next value on each call and throws once the three are used up, so neither
  // --log-host nor --seed may ask for one.
  auto value = [&] { return values.at(next++); };
  std::string error;
  EXPECT_TRUE(parseDesktopHostFlag("--interstitial-after", value, o, error));
  EXPECT_TRUE(parseDesktopHostFlag("--icon-ad", value, o, error));
  EXPECT_TRUE(parseDesktopHostFlag("--banner-height", value, o, error));
  EXPECT_TRUE(parseDesktopHostFlag("--log-host", value, o, error));
  // False with an empty error means the flag is not one of the host's; a known flag with a bad
  // value returns true and fills the error instead.
  EXPECT_FALSE(parseDesktopHostFlag("--seed", value, o, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(o.interstitialReadyAfterPolls, 3);
  EXPECT_TRUE(o.iconAdReady);
  EXPECT_EQ(o.bannerHeight, "120");
  EXPECT_TRUE(o.logCalls);
}

TEST(DesktopHostFlags, RefuseValuesAHostWouldNeverSend) {
  struct Row {
    const char* flag;
    const char* value;
  };
  // Spelling counts: "YES" is refused although "yes" is accepted. Numbers must be whole and in
  // range, so "1e9" may not pass as 1.
  const Row rows[] = {
      {"--interstitial-after", "soon"}, {"--interstitial-after", "99999999999"},
      {"--interstitial-after", "-5"},   {"--interstitial-after", "1.5"},
      {"--icon-ad", "maybe"},           {"--icon-ad", "YES"},
      {"--banner-height", "1e9"},       {"--banner-height", "5000"},
      {"--banner-height", "-1"},        {"--banner-height", ""},
  };
  for (const Row& r : rows) {
    DesktopHostOptions o;
    std::string error;
    EXPECT_TRUE(parseDesktopHostFlag(
        r.flag, [&] { return std::string(r.value); }, o, error));
    EXPECT_NE(error.find(r.flag), std::string::npos) << r.flag << " " << r.value << ": " << error;
    // A refused value must leave the option at its default, not half parsed or clamped.
    EXPECT_EQ(o.interstitialReadyAfterPolls, DesktopHostOptions{}.interstitialReadyAfterPolls);
    EXPECT_EQ(o.bannerHeight, DesktopHostOptions{}.bannerHeight);
  }
}

}  // namespace
