/*
 * Wraps the host's promotion calls: the show, hide and query methods pass their entry in the host
 * method table to callVoid or callString. Text answers become a bool in isYes or a number in
 * parseBannerHeight, and iconRect turns an icon's design coordinates into screen pixels before
 * they are sent. The reward listener is a separate atomic pointer, because the host's callbacks
 * read it from their own thread.
 */
#include "game/host/tessaly.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/director.h"
#include "engine/jni.h"
#include "game/host/host_methods.h"

std::atomic<TessalyRewardListener*> tessalyRewardListener{nullptr};

namespace {

void callVoid(const host::JavaMethod& m, const std::vector<eng::jni::Arg>& args = {}) {
  eng::jni::callStaticVoid(host::className(m.cls), m.name, m.sig, args);
}

std::string callString(const host::JavaMethod& m) {
  return eng::jni::callStaticString(host::className(m.cls), m.name, m.sig);
}

}  // namespace

// The match is exact and case-sensitive: "yes" or an empty answer counts as no.
bool Tessaly::isYes(const std::string& answer) {
  return answer == "YES";
}

// Skips leading space, takes one optional sign and stops at the first non-digit: " -12px" gives
// -12, while "" and "-" give 0.
int32_t Tessaly::parseBannerHeight(const std::string& answer) {
  size_t i = 0;
  while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
  bool negative = false;
  if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) negative = answer[i++] == '-';
  if (i >= answer.size() || !std::isdigit(static_cast<unsigned char>(answer[i]))) return 0;
  // Accumulate as a magnitude, stopping once past the int range so long inputs cannot overflow.
  constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  int64_t value = 0;
  for (; i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i])); ++i) {
    value = value * 10 + (answer[i] - '0');
    // The cap is one past the int maximum, so that -2147483648 stays reachable; a positive value
    // at the cap is lowered to 2147483647 below.
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<int32_t>(-value);
  return value >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

// Truncates toward zero and clamps first, since casting NaN or an out-of-range float to int is
// undefined in C++.
int32_t Tessaly::toJavaInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

Tessaly::IconRect Tessaly::iconRect(float x, float y, float w, float h) {
  const eng::Director& d = eng::director();
  eng::Size frame = d.frameSize();
  eng::Size design = d.designSize();
  float sx = d.scaleX(), sy = d.scaleY();
  eng::Vec2 leftBottom{x - w / 2, y - h / 2};
  eng::Vec2 rightTop{x + w / 2, y + h / 2};
  // Offsets are taken from the centre and then scaled. With a frame 1000 wide, a design 500 wide
  // and sx 2, an icon at x 100 and 50 wide starts at 500 + (75 - 250) * 2 = 150.
  float left = frame.width / 2 + (leftBottom.x - design.width / 2) * sx;
  // Distance of the icon's upper edge from the top of the screen.
  float top = frame.height / 2 - (rightTop.y - design.height / 2) * sy;
  return {toJavaInt(left), toJavaInt(top), toJavaInt(w * sx), toJavaInt(h * sy)};
}

bool Tessaly::isIconADLoaded() {
  return isYes(callString(host::kIsIconLoaded));
}

bool Tessaly::isInterstitalADLoaded() {
  return isYes(callString(host::kIsInterstitialLoaded));
}

void Tessaly::showMoreApps() {
  callVoid(host::kMoreApps);
}

void Tessaly::showBannerAdsTop() {
  callVoid(host::kBannerTop);
}

void Tessaly::hideBannerAds() {
  callVoid(host::kHideBanner);
}

int Tessaly::getBannerHeight() {
  return parseBannerHeight(callString(host::kBannerHeight));
}

void Tessaly::showInterstitialAds() {
  callVoid(host::kInterstitial);
}

void Tessaly::showRectangleBanner(rectangleBannerPostion position) {
  callVoid(host::kShowRectangle, {static_cast<int32_t>(position)});
}

void Tessaly::hideRectangleBanner() {
  callVoid(host::kHideRectangle);
}

void Tessaly::showIconAd(float x, float y, float w, float h) {
  IconRect r = iconRect(x, y, w, h);
  callVoid(host::kShowIconAd, {r.left, r.top, r.width, r.height});
}

void Tessaly::hideIconAd() {
  // The method table has no call to hide the icon, so one of zero width and height is sent; left
  // and top still pass through iconRect and need not be 0.
  showIconAd(0, 0, 0, 0);
}

void Tessaly::setTessalyRewardListener(TessalyRewardListener* listener) {
  tessalyRewardListener.store(listener);
}

void Tessaly::removeTessalyRewardListener() {
  tessalyRewardListener.store(nullptr);
}
