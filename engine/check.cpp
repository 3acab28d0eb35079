/*
 * Keeps one process-wide flag that decides whether a failed check prints to stderr and aborts or
 * only logs; the build picks its starting value and setChecksFatal can change it at run time.
 */
#include "engine/check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace eng {

namespace {
#ifdef TC_CHECKS_FATAL
std::atomic<bool> fatal{true};
#else
std::atomic<bool> fatal{false};
#endif
}  // namespace

void checkFailed(const char* what, const char* file, int line) {
  std::string msg =
      std::string("check failed: ") + what + " (" + file + ":" + std::to_string(line) + ")";
  if (fatal.load()) {
    std::fprintf(stderr, "%s\n", msg.c_str());
    std::abort();
  }
  logLine(msg);
}

void setChecksFatal(bool f) {
  fatal.store(f);
}

bool checksFatal() {
  return fatal.load();
}

}  // namespace eng
