/*
 * Hands each non-empty address to the installed handler, or logs it while there is none.
 */
#include "engine/platform.h"

#include "engine/log.h"

namespace eng {

namespace {
std::function<void(const std::string&)>& handler() {
  // Never deleted, so calls made during static destruction still find it.
  static auto* h = new std::function<void(const std::string&)>;
  return *h;
}
}  // namespace

void setOpenUrlHandler(std::function<void(const std::string&)> h) {
  handler() = std::move(h);
}

void openUrl(const std::string& url) {
  if (url.empty()) {
    logLine("open url: no address is configured; nothing opened");
    return;
  }
  if (handler())
    handler()(url);
  else
    logLine("open url: " + url);
}

}  // namespace eng
