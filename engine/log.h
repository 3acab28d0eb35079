// One-line diagnostics. Lines go to stderr and are kept for the script driver's dump, so tests
// and the autoplayer can see, for example, that an asset was missing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

void logLine(const std::string& line);
// Logs "missing asset: NAME (why)" once per name.
void logMissingAsset(const std::string& name, const std::string& why);
// Lines logged since the last call.
std::vector<std::string> takeLogLines();
// Whether any missing-asset line was logged since start.
bool missingAssetLogged();
void setLogEcho(bool toStderr);
// Every line logged from now on is also handed to `sink` (a runner's log file); null: none.
void setLogSink(std::function<void(const std::string&)> sink);
// Forgets the lines kept and the missing assets already named (tests start from a clean log).
void resetLog();

}  // namespace eng
