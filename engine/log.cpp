/*
 * Keeps one process-wide log behind a single mutex. logLine passes a line to stderr, to the sink
 * and to a buffer that holds the newest 10000 lines until takeLogLines empties it; logMissingAsset
 * drops repeated names and then goes through logLine.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace eng {

namespace {
struct LogState {
  std::mutex mu;
  std::vector<std::string> lines;
  std::set<std::string> missing;
  bool anyMissing = false;
  bool echo = true;
  std::function<void(const std::string&)> sink;
};
LogState& state() {
  // Never deleted, so destructors that run at exit can still log.
  static LogState* s = new LogState;
  return *s;
}
}  // namespace

void logLine(const std::string& line) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  // Runs with the mutex held, so a sink must not call back into this log.
  if (s.sink) s.sink(line);
  s.lines.push_back(line);
  if (s.lines.size() > 10000) s.lines.erase(s.lines.begin());
}

void logMissingAsset(const std::string& name, const std::string& why) {
  {
    auto& s = state();
    // Held for this block only, because logLine below takes the same non-recursive mutex.
    std::lock_guard lock(s.mu);
    s.anyMissing = true;
    if (!s.missing.insert(name).second) return;
  }
  logLine("missing asset: " + name + " (" + why + ")");
}

std::vector<std::string> takeLogLines() {
  auto& s = state();
  std::lock_guard lock(s.mu);
  return std::exchange(s.lines, {});
}

bool missingAssetLogged() {
  auto& s = state();
  std::lock_guard lock(s.mu);
  return s.anyMissing;
}

void resetLog() {
  auto& s = state();
  std::lock_guard lock(s.mu);
  s.lines.clear();
  s.missing.clear();
  s.anyMissing = false;
}

void setLogEcho(bool toStderr) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  s.echo = toStderr;
}

void setLogSink(std::function<void(const std::string&)> sink) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  s.sink = std::move(sink);
}

}  // namespace eng
