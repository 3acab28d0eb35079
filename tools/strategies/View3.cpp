// Ear patient, germ game: rows of germs of two kinds fall; the cannon at the bottom fires while
// held, and letting go turns it to the other kind (its tag). The strategy always shoots the
// lowest row: holding the cannon under the lowest germ while it is of the cannon's kind, and
// letting go (or tapping the cannon) to turn it when the lowest germ is of the other kind.
#include <cmath>
#include <string>

#include "engine/node.h"
#include "tools/strategies/strategy.h"

namespace {

constexpr const char* kCannon = "PX_080520_V3Cannon.png";
constexpr const char* kGermPrefix = "PX_080520_V3Germ";
constexpr int kIdle = 255, kFiring = 254, kOver = 250;

eng::Node* cannon(const tools::Player& p) {
  return p.find([](eng::Node& n) { return tools::Player::picture(n) == kCannon; });
}

// The lowest germ still falling on screen, above the cannon's reach at the bottom.
eng::Node* lowestGerm(const tools::Player& p) {
  eng::Node* best = nullptr;
  float bestY = 1e9f;
  p.find([&](eng::Node& n) {
    if (!tools::Player::shown(n) || tools::Player::picture(n).rfind(kGermPrefix, 0) != 0)
      return false;
    tools::Vec2 at = p.positionInLayer(n);
    if (at.y < 90 || at.y > 1100 || at.y >= bestY) return false;
    best = &n;
    bestY = at.y;
    return false;
  });
  return best;
}

bool gameOver(const tools::Player& p) {
  eng::Node* c = cannon(p);
  return !c || c->opacity() == kOver;
}

// A few frames, lifting the finger at once when the game ends in one of them.
void wait(tools::Player& p, int n) {
  for (int i = 0; i < n; ++i) {
    p.frames(1);
    if (!gameOver(p)) continue;
    if (p.fingerDown()) p.up(p.clampToScreen({384, 0}));
    return;
  }
}

tools::RegisterStrategy germGame({
    "View3",
    "germ game",
    [](const tools::Player& p) { return cannon(p) != nullptr; },
    [](tools::Player& p) {
      eng::Node* c = cannon(p);
      if (gameOver(p)) {
        if (p.fingerDown()) p.up(p.positionInLayer(*c));
        wait(p, 6);
        return;
      }
      tools::Vec2 at = p.positionInLayer(*c);
      eng::Node* germ = lowestGerm(p);
      if (!germ || (c->opacity() != kIdle && c->opacity() != kFiring)) {
        wait(p, 3);  // nothing to aim at yet, or the cannon is turning
        return;
      }
      if (germ->tag() != c->tag()) {
        // The wrong barrel is up: let go (or tap) to turn the cannon.
        if (p.fingerDown())
          p.up(at);
        else if (c->opacity() == kIdle)
          p.tap(at);
        wait(p, 18);
        return;
      }
      if (!p.fingerDown()) {
        if (c->opacity() != kIdle) {
          wait(p, 3);
          return;
        }
        p.down(at);
      }
      // The germs fall straight down, so standing under one is aiming at it.
      p.move({p.positionInLayer(*germ).x, at.y});
      wait(p, 3);
    },
});

}  // namespace
