/*
 * Keeps one process-wide list of strategies and searches it in registration order.
 */
#include "tools/strategies/strategy.h"

namespace tools {

namespace {
std::vector<Strategy>& all() {
  // Built on first use, because registrations run during static initialisation, whose order across
  // files is not fixed.
  static auto* v = new std::vector<Strategy>;
  return *v;
}
}  // namespace

void registerStrategy(Strategy s) {
  all().push_back(std::move(s));
}

const std::vector<Strategy>& registeredStrategies() {
  return all();
}

const Strategy* activeStrategy(const Player& p) {
  if (p.placeholder()) return nullptr;
  std::string cls = p.top();
  for (auto& s : all())
    if (s.sceneClass == cls && s.active && s.play && s.active(p)) return &s;
  return nullptr;
}

}  // namespace tools
