// tools/replay: runs a recorded script against a fresh launch, the way the autoplayer and the
// monkey ran it, and writes the final dump; the same script and seed give the same dump.
#include <fstream>
#include <iostream>

#include "tools/launch.h"
#include "tools/tool_output.h"

int main(int argc, char** argv) {
  tools::LaunchOptions launch;
  std::string script, dumpFile;
  bool print = false;
  std::string usage = std::string("replay SCRIPT [--final-dump FILE] [--print-final] ") +
                      tools::kLaunchUsage + " " + kDesktopHostUsage;
  tools::parseArgs(argc, argv, usage, [&](const std::string& a, const auto& value) {
    if (a == "--final-dump") {
      dumpFile = value();
    } else if (a == "--print-final") {
      print = true;
    } else if (!a.empty() && a[0] != '-' && script.empty()) {
      script = a;
    } else {
      return tools::parseLaunchFlag(a, value, launch);
    }
    return true;
  });
  if (script.empty()) {
    std::cerr << "usage: " << usage << "\n";
    return 2;
  }
  std::ifstream in(script);
  if (!in) {
    std::cerr << "cannot read script " << script << "\n";
    return 2;
  }
  tools::launchGame(launch);
  tools::Player p(std::cout);
  std::string error;
  if (!p.driver().runScript(in, error)) {
    std::cerr << script << ": " << error << "\n";
    return 2;
  }
  tools::finalDump(p, dumpFile, print);
  return 0;
}
