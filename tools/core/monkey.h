// The monkey: random input with a seed (taps, drags, the back key, waits, in proportions set by
// weights), checking after every event that the game still runs: a known scene on top of the
// stack, the node count bounded, no missing asset, no quit. Its choices come from a generator
// of its own seeded with the run's seed, and the game's generator is seeded through the driver,
// so a run is a script that replays exactly.
//
// To shake one patient hard the monkey can keep away from the ways out of it (`avoidPictures`:
// the level and next buttons, the popup's Yes): taps and drags that would land on one of those
// are drawn again, and leaving the scenes it was told to stay in is a failure like any other.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/core/player.h"

namespace tools {

struct MonkeyOptions {
  uint32_t seed = 1;
  int events = 2000;
  double taps = 5, drags = 3, backs = 0.5, waits = 2;  // relative weights
  double aim = 0.5;  // share of taps and drag starts aimed at a shown node, not anywhere
  size_t nodeLimit = 20000;
  std::vector<std::string> knownScenes;  // empty: any scene class
  // Scenes where the back key ends the game; there the monkey waits instead.
  std::vector<std::string> quitScenes;
  bool ignoreMissingAssets = false;  // while a patient's art is still on its way
  // Shown nodes with these pictures take no touch from the monkey (a margin around them too).
  std::vector<std::string> avoidPictures;
  // Non-empty: the scenes the run must stay in; another on top of the stack is a failure.
  std::vector<std::string> stayScenes;
  int reportEvery = 500;  // a progress line every so many events (0: none)
  std::ostream* out = nullptr;
};

struct MonkeyResult {
  bool ok = true;
  int events = 0;       // events played
  std::string failure;  // what broke, when not ok
  int counts[4] = {};   // taps, drags, backs, waits
};

class Monkey {
 public:
  Monkey(Player& p, MonkeyOptions o);
  MonkeyResult run();
  // The invariant check made after every event; empty when the game is fine.
  std::string check() const;

 private:
  double unit();  // [0, 1) from the monkey's generator, the same on every platform
  int between(int a, int b);
  Vec2 anywhere();
  Vec2 aimed();
  Vec2 start();
  // A point from `draw` that misses every avoided node, drawn again a few times; none when
  // every try hit one.
  std::optional<Vec2> allowed(const std::function<Vec2()>& draw);

  Player& p_;
  MonkeyOptions o_;
  std::mt19937 rng_;
};

}  // namespace tools
