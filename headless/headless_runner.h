// Runs the game with no window: fixed 1/60 s steps driven by a script of driver commands.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

struct HeadlessOptions {
  std::string script = "-";  // a file, or "-" for standard input
  std::optional<uint32_t> seed;
  std::string jumpScene;  // with jumpPhase: start here instead of the launch's first scene
  int jumpPhase = 1;
};

// Launches through `launch` (the application's start-up), then runs the script. Returns the
// process exit code: 0, 2 for a bad script line, an unreadable script file or a bad jump.
// (A script file that cannot be read is refused before the launch.)
int runHeadless(const HeadlessOptions& options, const std::function<void()>& launch);

// Why `path` cannot be read as a script ("no such file", "it is a folder", ...); empty when it
// can.
std::string unreadableFile(const std::string& path);

}  // namespace eng
