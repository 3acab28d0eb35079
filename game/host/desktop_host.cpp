#include "game/host/desktop_host.h"

#include <limits>
#include <memory>

#include "engine/jni.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/whole_number.h"
#include "game/app/globals.h"
#include "game/host/host_methods.h"

namespace {

using eng::jni::Arg;
using eng::jni::Value;

std::string describeCall(const host::JavaMethod& m, const std::vector<Arg>& args,
                         const Value& result) {
  std::string line = "host: " + host::className(m.cls) + "." + m.name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line += ", ";
    if (auto* n = std::get_if<int32_t>(&args[i]))
      line += std::to_string(*n);
    else
      line += '"' + std::get<std::string>(args[i]) + '"';
  }
  line += ")";
  if (auto* s = std::get_if<std::string>(&result)) line += " -> \"" + *s + "\"";
  return line;
}

// What each method answers; void methods answer nothing and have nothing to show on a desktop.
Value answer(const host::JavaMethod& m, const DesktopHostOptions& o, int& interstitialPolls) {
  std::string name = m.name;
  if (name == host::kIsInterstitialLoaded.name) {
    bool ready =
        o.interstitialReadyAfterPolls >= 0 && interstitialPolls >= o.interstitialReadyAfterPolls;
    if (interstitialPolls < std::numeric_limits<int>::max()) ++interstitialPolls;
    return std::string(ready ? "YES" : "NO");
  }
  if (name == host::kIsIconLoaded.name) return std::string(o.iconAdReady ? "YES" : "NO");
  if (name == host::kBannerHeight.name) return o.bannerHeight;
  return std::monostate{};
}

}  // namespace

void installDesktopHost(const DesktopHostOptions& options) {
  auto backend = std::make_unique<eng::jni::InProcessBackend>();
  // Shared by every handler: the poll counter and the options live as long as the backend.
  struct HostState {
    DesktopHostOptions options;
    int interstitialPolls = 0;
  };
  auto state = std::make_shared<HostState>(HostState{options});
  for (const host::JavaMethod& m : host::kAllMethods) {
    backend->define(
        host::className(m.cls), m.name, m.sig, [state, m](const std::vector<Arg>& args) {
          Value v = answer(m, state->options, state->interstitialPolls);
          if (state->options.logCalls) eng::logLine(describeCall(m, args, v));
          // The page stands in for the phone's more-apps page.
          if (std::string(m.name) == host::kMoreApps.name && !state->options.moreGamesUrl.empty())
            eng::openUrl(state->options.moreGamesUrl);
          return v;
        });
  }
  eng::jni::setBackend(std::move(backend));
  ISMOREGAMES = !options.moreGamesUrl.empty();
}

bool parseDesktopHostFlag(const std::string& flag, const std::function<std::string()>& value,
                          DesktopHostOptions& o, std::string& error) {
  if (flag == "--interstitial-after") {
    if (!eng::parseWhole(value(), o.interstitialReadyAfterPolls, -1,
                         std::numeric_limits<int>::max()))
      error = "--interstitial-after takes a whole number of polls, or -1 for never";
  } else if (flag == "--icon-ad") {
    std::string v = value();
    if (v == "yes" || v == "no")
      o.iconAdReady = v == "yes";
    else
      error = "--icon-ad takes yes or no";
  } else if (flag == "--banner-height") {
    // Any text reaches the bridge's parser through the options; the flag takes what a host
    // really answers: a whole number of pixels no taller than a screen.
    std::string v = value();
    int pixels = 0;
    if (eng::parseWhole(v, pixels, 0, kMaxBannerHeight))
      o.bannerHeight = v;
    else
      error = "--banner-height takes a whole number of pixels from 0 to " +
              std::to_string(kMaxBannerHeight);
  } else if (flag == "--log-host") {
    o.logCalls = true;
  } else if (flag == "--more-games") {
    o.moreGamesUrl = value();
  } else {
    return false;
  }
  return true;
}
