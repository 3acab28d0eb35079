// Bridge to the promotion SDK's Java bridge class: banners, interstitials, the icon ad, the
// more-apps page, and the rewarded-ad listener the host's callbacks report to.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Told about rewarded ads by the host. The bridge never owns it: whoever installs one removes it
// before it dies. The host calls it from its own thread.
class TessalyRewardListener {
 public:
  virtual void onRewardADLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;

 protected:
  // Declared after the three operations so they keep the first three virtual slots.
  virtual ~TessalyRewardListener() = default;
};

// The installed listener, or null. Atomic because the host's callbacks read it on a Java thread
// while screens clear it on the main thread.
extern std::atomic<TessalyRewardListener*> tessalyRewardListener;

class Tessaly {
 public:
  // Passed to the host as an int; what each value means is the host's business. The game only
  // uses 1.
  enum rectangleBannerPostion : int32_t { RECTANGLE_TOP = 0, RECTANGLE_BOTTOM = 1 };

  // An icon-ad rectangle on the device screen in pixels, top-left origin.
  struct IconRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const IconRect&) const = default;
  };

  Tessaly() = delete;

  static bool isIconADLoaded();
  static bool isInterstitalADLoaded();
  static void showMoreApps();
  static void showBannerAdsTop();
  static void hideBannerAds();
  static int getBannerHeight();
  static void showInterstitialAds();
  static void showRectangleBanner(rectangleBannerPostion position);
  static void hideRectangleBanner();
  // (x, y) is the icon's centre and (w, h) its size, in design points.
  static void showIconAd(float x, float y, float w, float h);
  // The host takes the icon away when it is shown at zero size.
  static void hideIconAd();
  static void setTessalyRewardListener(TessalyRewardListener* listener);
  static void removeTessalyRewardListener();

  // The host's answers: only exactly "YES" means loaded.
  static bool isYes(const std::string& answer);
  // Reads a decimal int the way a text stream does (blanks, sign, digits up to the first
  // non-digit), clamped to the int range; anything that does not start with a number is 0.
  static int32_t parseBannerHeight(const std::string& answer);
  // The icon's rectangle through the current design-to-screen mapping.
  static IconRect iconRect(float x, float y, float w, float h);
  // Float to Java int, toward zero; out-of-range values saturate and NaN becomes 0.
  static int32_t toJavaInt(float v);
};
