// Mouth patient, germ game: germs fall through the mouth at a steady speed and a tap above the
// floor line fires one bubble that reaches the tapped point half a second later. The strategy
// taps where a falling germ will be when the bubble arrives, then waits for the cannon to be
// ready again.
#include <optional>
#include <string>

#include "engine/node.h"
#include "tools/strategies/strategy.h"

namespace {

constexpr const char* kGermPrefix = "PX_080520_V4Mini_Germ";
constexpr const char* kCannon = "PX_080520_V4Mini_GunU.png";
constexpr float kFallPerSecond = 1300.0f / 3.0f;
constexpr float kBubbleSeconds = 0.5f;
constexpr float kFloorY = 400;
// Germs come out from behind the upper teeth; aim only where they are in the open.
constexpr float kHighestAim = 930;
constexpr int kReloadFrames = 31;  // the cannon is ready again 0.5 s after a shot

bool isGerm(const eng::Node& n) {
  return tools::Player::picture(n).rfind(kGermPrefix, 0) == 0;
}

// Where the lowest live germ still in reach will be when a bubble fired now arrives.
std::optional<tools::Vec2> aim(const tools::Player& p) {
  std::optional<tools::Vec2> best;
  p.find([&](eng::Node& n) {
    if (!isGerm(n) || n.opacity() != 255 || !tools::Player::shown(n)) return false;
    tools::Vec2 at = p.centreInLayer(n) - tools::Vec2{0, kFallPerSecond * kBubbleSeconds};
    if (at.y <= kFloorY + 30 || at.y > kHighestAim) return false;
    if (!best || at.y < best->y) best = at;
    return false;
  });
  return best;
}

tools::RegisterStrategy germGame({
    "View4",
    "germ game",
    [](const tools::Player& p) { return p.findShownPicture(kCannon) != nullptr; },
    [](tools::Player& p) {
      if (std::optional<tools::Vec2> at = aim(p)) {
        p.tap(*at);
        p.frames(kReloadFrames);
        return;
      }
      p.frames(4);
    },
});

}  // namespace
