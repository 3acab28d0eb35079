// What the autoplay and monkey programs share at the end of a run: the recording file, and the
// final dump written to a file or printed when the run failed.
#pragma once

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/core/player.h"

namespace tools {

// Opens the recording (exits 2 when it cannot), heads it with how the run was started.
inline std::unique_ptr<std::ofstream> openRecord(const std::string& file, int argc, char** argv) {
  if (file.empty()) return nullptr;
  auto out = std::make_unique<std::ofstream>(file);
  if (!*out) {
    std::cerr << "cannot write " << file << "\n";
    std::exit(2);
  }
  *out << "#";
  for (int i = 0; i < argc; ++i) *out << " " << argv[i];
  *out << "\n# Replay: build/default/tools/replay " << file << "\n";
  return out;
}

// The final dump: to `file` when given, and on standard output when the run failed, so the
// fault can be seen.
inline void finalDump(Player& p, const std::string& file, bool failed) {
  p.flush();
  std::string d = p.driver().dump().dump();
  if (!file.empty()) {
    std::ofstream out(file);
    out << d << "\n";
  }
  if (failed) std::cout << "last dump:\n" << d << std::endl;
}

}  // namespace tools
