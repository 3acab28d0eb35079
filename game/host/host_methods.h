// Every Java static method the game calls, by class, name and JNI signature. The bridges call
// through this table and the desktop host answers exactly this table, so the two cannot drift.
#pragma once

#include <string>

namespace host {

enum class JavaClass { Promo, Activity };

struct JavaMethod {
  JavaClass cls;
  const char* name;
  const char* sig;
};

// Class paths in slash form; build settings (TC_JAVA_PROMO_CLASS, TC_JAVA_ACTIVITY_CLASS).
const std::string& promoClass();
const std::string& activityClass();
const std::string& className(JavaClass c);

inline constexpr const char* kStringAnswer = "()Ljava/lang/String;";

inline constexpr JavaMethod kIsIconLoaded{JavaClass::Promo, "isIconLoaded", kStringAnswer};
inline constexpr JavaMethod kIsInterstitialLoaded{JavaClass::Promo, "isLoadinterstitialAd",
                                                  kStringAnswer};
inline constexpr JavaMethod kMoreApps{JavaClass::Promo, "moreApps", "()V"};
inline constexpr JavaMethod kBannerTop{JavaClass::Promo, "bannerAdTop", "()V"};
inline constexpr JavaMethod kHideBanner{JavaClass::Promo, "hideBanner", "()V"};
inline constexpr JavaMethod kBannerHeight{JavaClass::Promo, "bannerHeight", kStringAnswer};
inline constexpr JavaMethod kInterstitial{JavaClass::Promo, "interstitialAd", "()V"};
inline constexpr JavaMethod kShowRectangle{JavaClass::Promo, "showRectangleBanner", "(I)V"};
inline constexpr JavaMethod kHideRectangle{JavaClass::Promo, "rectangleBannerHide", "()V"};
inline constexpr JavaMethod kShowIconAd{JavaClass::Promo, "showIconAd", "(IIII)V"};
inline constexpr JavaMethod kReviewPopup{JavaClass::Activity, "Review_Popup", "()V"};

inline constexpr JavaMethod kAllMethods[] = {
    kIsIconLoaded, kIsInterstitialLoaded, kMoreApps,      kBannerTop,  kHideBanner,  kBannerHeight,
    kInterstitial, kShowRectangle,        kHideRectangle, kShowIconAd, kReviewPopup,
};

}  // namespace host
