// What the page asks of the game through its address: `index.html?seed=7&autoplay=1&speed=8`.
// The page turns each known parameter into a flag (`--seed 7 --autoplay 1 --speed 8`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace web {

struct PageOptions {
  std::optional<uint32_t> seed;
  // The autoplayer plays from launch: 1..5 one patient, 0 all of them; empty: a child plays.
  std::optional<int> autoplay;
  // Game seconds per real second while the autoplayer plays (1 to 1000).
  double speed = 1;
  bool mute = false;
  // Keeps what is played as a driver script the page can hand out (the browser tests).
  bool record = false;
};

// False, with why in `error`, on an unknown flag or a bad value.
bool parsePageOptions(int argc, char** argv, PageOptions& o, std::string& error);

}  // namespace web
