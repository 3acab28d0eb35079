#include "headless/headless_runner.h"

#include <fstream>
#include <iostream>

#include "engine/debug_registry.h"
#include "engine/director.h"
#include "engine/random.h"
#include "headless/script_driver.h"

namespace eng {

int runHeadless(const HeadlessOptions& o, const std::function<void()>& launch) {
  // The tests' and bots' runs are reproducible: without --seed the generator keeps its
  // standard default seed rather than reading a clock.
  if (o.seed) seedRandom(*o.seed);
  director().setHasView(true);
  if (launch) launch();
  ScriptDriver driver(std::cout);
  if (!o.jumpScene.empty()) {
    if (!registry::jump(o.jumpScene, o.jumpPhase)) {
      std::cerr << "unknown scene " << o.jumpScene << "\n";
      return 2;
    }
    driver.frames(1);
  }
  std::string error;
  bool ok;
  if (o.script == "-") {
    ok = driver.runScript(std::cin, error);
  } else {
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "cannot read script " << o.script << "\n";
      return 2;
    }
    ok = driver.runScript(in, error);
  }
  if (!ok) {
    std::cerr << (o.script == "-" ? "stdin" : o.script) << ": " << error << "\n";
    return 2;
  }
  return 0;
}

}  // namespace eng
