/*
 * Keeps one log file open behind a mutex and shifts the older files along at each start.
 * startRunLog opens the file before it installs append as the engine's log sink, and stopRunLog
 * removes the sink before closing. While no file is open append does nothing, so say still reaches
 * stderr.
 */
#include "desktop/run_log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "desktop/options.h"
#include "engine/log.h"

namespace desk {

namespace fs = std::filesystem;

namespace {

struct RunLog {
  std::mutex mu;
  FILE* file = nullptr;
};

RunLog& runLog() {
  // Never deleted, so a line logged while the program is shutting down still finds a live mutex.
  static auto* r = new RunLog;
  return *r;
}

void append(const std::string& line) {
  RunLog& r = runLog();
  std::lock_guard lock(r.mu);
  if (!r.file) return;
  std::fprintf(r.file, "%s\n", line.c_str());
  std::fflush(r.file);  // a crash keeps what was logged before it
}

fs::path logName(int age) {
  return age == 0 ? "log.txt" : "log." + std::to_string(age) + ".txt";
}

}  // namespace

std::string runLogFolder() {
  fs::path base;
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x && x[0] == '/')
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = fs::path(h) / ".local" / "state";
  else
    base = ".";
  return (base / "tinyclinic").string();
}

bool startRunLog(const std::string& startLine) {
  stopRunLog();
  fs::path dir = runLogFolder();
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::remove(dir / logName(kKeptRunLogs - 1), ec);
  // Goes from the oldest down so each rename lands on a freed name: log.4.txt is removed,
  // log.3.txt becomes log.4.txt, and last log.txt becomes log.1.txt.
  for (int age = kKeptRunLogs - 2; age >= 0; --age)
    if (fs::exists(dir / logName(age), ec))
      fs::rename(dir / logName(age), dir / logName(age + 1), ec);
  FILE* f = std::fopen((dir / logName(0)).c_str(), "w");
  if (!f) return false;
  {
    // The lock must end with this block: append takes the same mutex, which cannot be locked twice
    // by one thread.
    RunLog& r = runLog();
    std::lock_guard lock(r.mu);
    r.file = f;
  }
  append(std::string("tinyclinic ") + programVersion() + ": " + startLine);
  eng::setLogSink(append);
  return true;
}

void stopRunLog() {
  eng::setLogSink(nullptr);
  RunLog& r = runLog();
  std::lock_guard lock(r.mu);
  if (r.file) std::fclose(r.file);
  r.file = nullptr;
}

void say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  append(line);
}

}  // namespace desk
