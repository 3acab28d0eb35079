// What the engine asks of the platform beyond drawing, sound and input.
#pragma once

#include <functional>
#include <string>

namespace eng {

// Opens a web address in the platform's browser. Runners install the handler; the default only
// logs. An empty address opens nothing.
void openUrl(const std::string& url);
void setOpenUrlHandler(std::function<void(const std::string&)> h);

}  // namespace eng
