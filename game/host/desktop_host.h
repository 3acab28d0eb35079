// The host the desktop and headless builds run against: the in-process JNI backend answering
// the same classes, methods and signatures as the Java host. It shows nothing (no banner, no
// interstitial a child would have to close); it only answers and, when asked, logs each call.
// There is no store and no more-apps page on a desktop: the more-games buttons show only when the
// host is given a page to open instead (ISMOREGAMES follows it), so no button does nothing.
#pragma once

#include <functional>
#include <string>

struct DesktopHostOptions {
  // How many interstitial polls answer "NO" before the answers turn "YES"; negative is never.
  int interstitialReadyAfterPolls = 0;
  bool iconAdReady = false;
  // The banner-height answer as the host would send it (a string, parsed by the bridge).
  std::string bannerHeight = "0";
  // One log line per host call.
  bool logCalls = false;
  // The web page the more-apps call opens (through the platform, so through the grown-ups'
  // gate on the desktop); empty: none, and the game hides its more-games buttons.
  std::string moreGamesUrl;
};

// Installs the desktop host as the JNI backend, replacing any earlier one, and sets ISMOREGAMES
// to whether it has a more-games page.
void installDesktopHost(const DesktopHostOptions& options = {});

// Reads one of the desktop host's command-line flags; `value` hands out the flag's argument.
// Returns false when `flag` is not one of them; a value the flag does not take leaves the
// option as it was and says why in `error`.
//   --interstitial-after N   polls before an interstitial is ready (-1: never)
//   --icon-ad yes|no         whether an icon ad is ready
//   --banner-height PIXELS   the banner-height answer, 0 to kMaxBannerHeight
//   --log-host               log every host call
//   --more-games URL         the page the more-games buttons open
bool parseDesktopHostFlag(const std::string& flag, const std::function<std::string()>& value,
                          DesktopHostOptions& options, std::string& error);
inline constexpr int kMaxBannerHeight = 4096;
inline constexpr const char* kDesktopHostUsage =
    "[--interstitial-after N] [--icon-ad yes|no] [--banner-height PIXELS] [--log-host]\n"
    "    [--more-games URL]";
