/*
 * Plays a command script against the game and turns the outcome into an exit code. The order
 * matters: the script file is checked and opened first, the generator is seeded before the launch
 * so that the launch's own draws follow the seed, and the optional jump comes before the first
 * script line.
 */
#include "headless/headless_runner.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/random.h"
#include "headless/script_driver.h"

namespace eng {

std::string unreadableFile(const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_directory(status)) return "it is a folder";
  // Existing is not enough: only an attempt to open the file shows whether this process may read
  // it.
  if (!std::ifstream(path)) return "it cannot be opened";
  return {};
}

int runHeadless(const HeadlessOptions& o, const std::function<void()>& launch) {
  // The tests' and bots' runs are reproducible: without --seed the generator keeps its
  // standard default seed rather than reading a clock.
  std::ifstream file;
  if (o.script != "-") {
    std::string why = unreadableFile(o.script);
    if (!why.empty()) {
      std::cerr << "cannot read script " << o.script << ": " << why << "\n";
      return 2;
    }
    file.open(o.script);
  }
  if (o.seed) seedRandom(*o.seed);
  director().setHasView(true);
  if (launch) launch();
  ScriptDriver driver(std::cout);
  if (!o.jumpScene.empty()) {
    std::string why;
    if (!registry::jump(o.jumpScene, o.jumpPhase, &why)) {
      std::cerr << "--jump: " << why << "\n";
      return 2;
    }
    // Steps the new scene once, as the script's own jump command does.
    driver.frames(1);
  }
  std::string error;
  std::istream& in = o.script == "-" ? std::cin : file;
  bool ok = driver.runScript(in, error);
  // runScript returns true both at the end of the input and after a read error; bad() tells them
  // apart.
  if (ok && in.bad()) {
    std::cerr << "reading " << o.script << " failed\n";
    return 2;
  }
  if (!ok) {
    std::cerr << (o.script == "-" ? "stdin" : o.script) << ": " << error << "\n";
    return 2;
  }
  return 0;
}

}  // namespace eng
