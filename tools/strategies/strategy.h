// Strategies: how the autoplayer plays the stretches of a scene that the hint hand does not
// teach, such as a mini-game. Each is registered for one scene class (the name the scene stack
// shows, e.g. "View1") and asked, every round, whether it plays the scene now. A patient's
// strategies live in tools/strategies/<class>.cpp and register themselves at start-up:
//
//   static tools::RegisterStrategy glassGame({"View1", "glass game",
//       [](const tools::Player& p) { return ...mini-game pieces on screen...; },
//       [](tools::Player& p) { ...tap one piece; p.frames(6); }});
//
// A strategy drives the game only through the Player (so it is recorded) and should spend a
// few frames per turn; the stuck check keeps running around it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/core/player.h"

namespace tools {

struct Strategy {
  std::string sceneClass;
  std::string name;
  std::function<bool(const Player&)> active;
  std::function<void(Player&)> play;
};

void registerStrategy(Strategy s);
const std::vector<Strategy>& registeredStrategies();
// The first registered strategy for the running scene's class that is active now, or null.
const Strategy* activeStrategy(const Player& p);

struct RegisterStrategy {
  explicit RegisterStrategy(Strategy s) { registerStrategy(std::move(s)); }
};

}  // namespace tools
