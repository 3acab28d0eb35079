// The bridges built against a promotion class that lacks most methods (two have the wrong
// signature) and a host activity class that does not exist: every call the host cannot answer
// is skipped, answers false or 0, and the game goes on.
#include <functional>

#include "engine/director.h"
#include "game/host/ad_sponsor.h"
#include "game/host/tessaly.h"
#include "tests/host/jvm.h"

namespace {

using hosttest::takeCalls;

class MissingMethodsTest : public hosttest::JvmTest {};

TEST_F(MissingMethodsTest, MissingJavaMethodsMakeSkippedCalls) {
  hosttest::setAnswer("isLoadinterstitialAd", "YES");
  struct Row {
    const char* what;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"isIconADLoaded (wrong signature)", [] { EXPECT_FALSE(Tessaly::isIconADLoaded()); }},
      {"getBannerHeight", [] { EXPECT_EQ(Tessaly::getBannerHeight(), 0); }},
      {"showIconAd (wrong signature)", [] { Tessaly::showIconAd(100, 100, 50, 50); }},
      {"hideIconAd", [] { Tessaly::hideIconAd(); }},
      {"showBannerAdsTop", [] { Tessaly::showBannerAdsTop(); }},
      {"hideBannerAds", [] { Tessaly::hideBannerAds(); }},
      {"showInterstitialAds", [] { Tessaly::showInterstitialAds(); }},
      {"showRectangleBanner", [] { Tessaly::showRectangleBanner(Tessaly::RECTANGLE_BOTTOM); }},
      {"hideRectangleBanner", [] { Tessaly::hideRectangleBanner(); }},
      {"RateGame (no such class)", [] { AdSponsor::RateGame(); }},
  };
  for (const Row& r : rows) {
    r.call();
    EXPECT_EQ(takeCalls(), "") << r.what;
    // The methods that do exist still answer after each failed lookup.
    EXPECT_TRUE(Tessaly::isInterstitalADLoaded()) << "after " << r.what;
    Tessaly::showMoreApps();
    EXPECT_EQ(takeCalls(), "isLoadinterstitialAd()\nmoreApps()") << "after " << r.what;
  }
}

}  // namespace
