// Skin patient, falling-box game: boxes fall onto a bone the child slides along the bottom. The
// strategy keeps the finger on the bone and slides it under the lowest good box still coming,
// staying clear of a grumpy box (kind 7) that would land first. Once the bone has won (its
// second picture), it lets go.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/node.h"
#include "tools/strategies/strategy.h"

namespace {

constexpr const char* kWeakBone = "PX_080520_V2_MiniBone1.png";
constexpr const char* kStrongBone = "PX_080520_V2_MiniBone2.png";
constexpr const char* kBoxPrefix = "PX_080520_V2_MiniBox";
constexpr int kBadBox = 7;
constexpr float kLeftmost = 131, kRightmost = 638;  // where the bone can be slid
constexpr float kSlidePerTurn = 60;                 // a quick but human finger

eng::Node* bone(const tools::Player& p) {
  return p.find([](eng::Node& n) {
    std::string pic = tools::Player::picture(n);
    return (pic == kWeakBone || pic == kStrongBone) && tools::Player::shown(n);
  });
}

struct Box {
  tools::Vec2 at;
  bool bad;
};

// Boxes still falling and not yet below the bone's top.
std::vector<Box> coming(const tools::Player& p, float boneTop) {
  std::vector<Box> out;
  p.find([&](eng::Node& n) {
    if (n.opacity() == 255 && tools::Player::shown(n) &&
        tools::Player::picture(n).rfind(kBoxPrefix, 0) == 0) {
      tools::Vec2 c = p.centreInLayer(n);
      if (c.y > boneTop) out.push_back({c, n.tag() == kBadBox});
    }
    return false;
  });
  return out;
}

float targetX(const std::vector<Box>& boxes, float now) {
  std::optional<Box> good;
  for (const Box& b : boxes)
    if (!b.bad && (!good || b.at.y < good->at.y)) good = b;
  float x = good ? good->at.x : now;
  // A grumpy box landing before the good one, over the place we aim for: wait beside it.
  for (const Box& b : boxes) {
    if (!b.bad || (good && b.at.y > good->at.y) || std::abs(b.at.x - x) > 200) continue;
    x = b.at.x < 384 ? b.at.x + 220 : b.at.x - 220;
  }
  return std::clamp(x, kLeftmost, kRightmost);
}

tools::RegisterStrategy boxGame({
    "View2",
    "falling-box game",
    [](const tools::Player& p) { return bone(p) != nullptr; },
    [](tools::Player& p) {
      eng::Node* b = bone(p);
      tools::Vec2 at = p.centreInLayer(*b);
      if (tools::Player::picture(*b) == kStrongBone) {
        if (p.fingerDown()) p.up(at);
        p.frames(6);
        return;
      }
      if (!p.fingerDown()) {
        // 254: the bone is armed and may be taken.
        if (b->opacity() == 254) p.down(at);
        p.frames(2);
        return;
      }
      eng::Rect box = b->boundingBox();
      float goal = targetX(coming(p, at.y + box.size.height / 2 - 20), at.x);
      float step = std::clamp(goal - at.x, -kSlidePerTurn, kSlidePerTurn);
      p.move({at.x + step, at.y});
      p.frames(1);
    },
});

}  // namespace
