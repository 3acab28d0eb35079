#include "tools/core/hint.h"

#include <cmath>

namespace tools {

HandSample readHand(const Player&) {
  // The player drives the director's running scene, the one the game's reading looks at.
  return hints::readHand();
}

Hint watchHint(Player& p, double maxSeconds) {
  int budget = int(std::ceil(maxSeconds * 60.0));
  HandSample s = readHand(p);
  bool fresh = false;
  // A hand still waiting out its delay off screen: watch for its first frame.
  while (s.present && !s.onScreen && budget > 0) {
    p.frames(1);
    --budget;
    s = readHand(p);
    fresh = true;
  }
  if (!s.present || !s.onScreen) return {};
  std::vector<HandSample> samples{s};
  Hint h;
  while (budget-- > 0) {
    p.frames(1);
    s = readHand(p);
    if (!s.present) return {};  // the scene cleared it: what it showed no longer holds
    samples.push_back(s);
    h = classifyHint(samples, fresh);
    if (h.complete) return h;
  }
  return classifyHint(samples, fresh);
}

}  // namespace tools
