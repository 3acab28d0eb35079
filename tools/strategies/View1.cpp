// Eye patient, glass game: objects rise through a panel beside the face; the ones tagged 1 are
// the ones to tap, those tagged 2 cost progress. The strategy taps a rising kind-1 object at a
// point no kind-2 object covers.
#include <string>
#include <vector>

#include "engine/node.h"
#include "tools/strategies/strategy.h"

namespace {

constexpr const char* kObjectPrefix = "PX_080520_V1S5_MiniOb";

bool isObject(const eng::Node& n) {
  return tools::Player::picture(n).rfind(kObjectPrefix, 0) == 0;
}

// Tappable objects of one kind, on screen.
std::vector<eng::Node*> objects(const tools::Player& p, int kind) {
  std::vector<eng::Node*> out;
  p.find([&](eng::Node& n) {
    if (n.tag() == kind && n.opacity() == 255 && tools::Player::shown(n) && isObject(n) &&
        p.onScreen(p.centreInLayer(n)))
      out.push_back(&n);
    return false;
  });
  return out;
}

bool covered(const tools::Player& p, const std::vector<eng::Node*>& avoid, tools::Vec2 at) {
  for (eng::Node* n : avoid) {
    tools::Vec2 c = p.centreInLayer(*n);
    eng::Rect b = n->boundingBox();
    // A margin for the object's climb between the look and the touch.
    if (std::abs(at.x - c.x) <= b.size.width / 2 + 10 &&
        std::abs(at.y - c.y) <= b.size.height / 2 + 20)
      return true;
  }
  return false;
}

tools::RegisterStrategy glassGame({
    "View1",
    "glass game",
    // While objects rise the game is on, also when none of the right kind is in sight: the
    // strategy then waits rather than leave the field to the idle tapper.
    [](const tools::Player& p) { return !objects(p, 1).empty() || !objects(p, 2).empty(); },
    [](tools::Player& p) {
      std::vector<eng::Node*> avoid = objects(p, 2);
      for (eng::Node* n : objects(p, 1)) {
        // Aim a little ahead: the object climbs about 4 points a frame.
        tools::Vec2 at = p.centreInLayer(*n) + tools::Vec2{0, 4};
        if (covered(p, avoid, at)) continue;
        p.tap(at);
        p.frames(4);
        return;
      }
      p.frames(4);
    },
});

}  // namespace
