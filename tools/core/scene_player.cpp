#include "tools/core/scene_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/node.h"
#include "engine/scene.h"
#include "tools/strategies/strategy.h"

namespace tools {

namespace {
constexpr int kMaxRearms = 6;     // the same hint shown anew counts as progress this often
constexpr float kRubRadius = 24;  // points
constexpr int kRubLoopFrames = 16;
constexpr double kMoveSeconds = 0.8;  // a plain glide takes this long, as the hand's does
constexpr double kPathSpeed = 600;    // points per second along a double glide
}  // namespace

ScenePlayer::ScenePlayer(Player& p, ScenePlayOptions o) : p_(p), o_(std::move(o)) {}

void ScenePlayer::reset() {
  last_ = {};
  rearms_ = 0;
  handWasGone_ = true;
  attempts_.clear();
  idleSince_ = -1;
  idleIndex_ = 0;
  rubEffects_ = 0;
  learned_.reset();
}

std::string ScenePlayer::progressKey() const {
  return last_.signature() + "#" + std::to_string(std::min(rearms_, kMaxRearms)) + "#" +
         std::to_string(std::min(rubEffects_, kMaxRearms));
}

void ScenePlayer::round() {
  if (const Strategy* s = activeStrategy(p_)) {
    idleSince_ = -1;
    s->play(p_);
    return;
  }
  HandSample hand = readHand(p_);
  if (!hand.present) {
    handWasGone_ = true;
    if (idleSince_ < 0) idleSince_ = p_.time();
    if (p_.time() - idleSince_ >= o_.idleTapAfter && idleTap()) return;
    p_.frames(6);
    return;
  }
  idleSince_ = -1;
  bool rearmed = handWasGone_;
  handWasGone_ = false;
  Hint h = watchHint(p_);
  if (h.kind == HintKind::None) {
    handWasGone_ = !readHand(p_).present;
    return;
  }
  std::string sig = h.signature();
  if (sig != last_.signature()) {
    attempts_.clear();
    rearms_ = 0;
    rubEffects_ = 0;
  } else if (rearmed) {
    ++rearms_;
  }
  last_ = h;
  int attempt = attempts_[sig]++;
  if (o_.say) o_.say(h.describe() + (attempt ? " (try " + std::to_string(attempt + 1) + ")" : ""));
  act(h, attempt);
  // A pulse the scene answered (its hand went) is done; a repeat of it starts afresh.
  if (h.kind == HintKind::Pulse) {
    for (int i = 0; i < 12 && readHand(p_).present; ++i) p_.frames(1);
    if (!readHand(p_).present) attempts_[sig] = 0;
  }
  handWasGone_ = !readHand(p_).present;
}

void ScenePlayer::act(const Hint& h, int attempt) {
  if (h.points.empty()) return;
  if (h.kind == HintKind::Pulse) {
    Vec2 at = h.points.front();
    if (attempt < 2) {
      p_.tap(at);
    } else if (attempt == 2) {
      p_.down(at);
      p_.frames(30);
      p_.up(at);
    } else {
      p_.down(at);
      if (rub(at, 4.0)) ++rubEffects_;
      p_.up(at);
    }
    return;
  }
  if (h.kind == HintKind::Rub) {
    // Shown as a rub: carry the tool there and rub until the scene moves on.
    dragPath(h.points, true);
    if (rub(h.points.back(), o_.rubSeconds)) ++rubEffects_;
    p_.up(h.points.back());
    return;
  }
  dragPath(h.points, attempt > 0);
  if (attempt > 0) {
    if (rub(h.points.back(), o_.rubSeconds)) ++rubEffects_;
    p_.up(h.points.back());
  }
}

void ScenePlayer::dragPath(const std::vector<Vec2>& pts, bool keepDown) {
  if (pts.size() == 2 && !keepDown) {
    p_.drag(pts[0], pts[1], kMoveSeconds);
    return;
  }
  p_.down(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) {
    double seconds =
        pts.size() == 2 ? kMoveSeconds : double(pts[i].distance(pts[i - 1])) / kPathSpeed;
    int n = std::max(6, int(std::lround(seconds * 60)));
    for (int k = 1; k <= n; ++k) {
      float t = float(k) / float(n);
      p_.move(pts[i - 1] + (pts[i] - pts[i - 1]) * t);
    }
  }
  if (!keepDown) p_.up(pts.back());
}

long ScenePlayer::effectLevel() const {
  // Opacity and visibility of everything shown: dirt fading under a rub, spots hidden, bursts
  // added. Positions are left out, since the tool in hand follows the finger.
  long level = 0;
  p_.find([&](eng::Node& n) {
    if (n.isVisible()) level += 256 + n.opacity();
    return false;
  });
  return level;
}

namespace {

// Finger offsets to search from the target when rubbing right on it does nothing: tools often
// test a probe held above the finger, so below the target comes first, ring by ring.
std::vector<Vec2> searchOffsets() {
  std::vector<Vec2> out;
  const float radii[] = {60, 120, 175, 230};
  const Vec2 dirs[] = {{0, -1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-1, 0},
                       {1, 0},  {-0.7f, 0.7f},  {0.7f, 0.7f},  {0, 1}};
  for (float r : radii)
    for (Vec2 d : dirs) out.push_back(d * r);
  return out;
}

}  // namespace

bool ScenePlayer::rub(Vec2 at, double maxSeconds) {
  const eng::Scene* scene = p_.scene();
  bool clamp = p_.onScreen(at);  // a target the scene put off screen is rubbed where it is
  int budget = int(maxSeconds * 60);
  int frame = 0;
  auto movedOn = [&] { return p_.quitRequested() || p_.scene() != scene || readHand(p_).present; };
  // One loop step around `centre`; returns whether the scene showed an effect.
  auto loopStep = [&](Vec2 centre) {
    double a = 2 * std::numbers::pi * double(frame++ % kRubLoopFrames) / kRubLoopFrames;
    Vec2 q = centre + Vec2{float(std::cos(a)), float(std::sin(a))} * kRubRadius;
    if (clamp) q = p_.clampToScreen(q);
    long before = effectLevel();
    p_.move(q);
    --budget;
    return effectLevel() != before;
  };

  std::vector<Vec2> offsets;
  if (learned_) offsets.push_back(*learned_);
  offsets.push_back({0, 0});
  for (Vec2 o : searchOffsets()) offsets.push_back(o);

  bool any = false;
  for (Vec2 o : offsets) {
    Vec2 centre = at + o;
    // Anywhere but where the hint pointed is a search: a child copying the hand would not go.
    if (o.x != 0 || o.y != 0) {
      ++searches_;
      if (o_.say)
        o_.say("searching around the hint point: offset (" + std::to_string(int(o.x)) + ", " +
               std::to_string(int(o.y)) + ")");
    }
    int dwell = o.x == 0 && o.y == 0 ? 60 : 24;
    bool effect = false;
    for (int i = 0; i < dwell && budget > 0 && !effect; ++i) {
      effect = loopStep(centre);
      if (movedOn()) return any || effect;
    }
    if (!effect) {
      if (budget <= 0) break;
      continue;
    }
    // This spot works: keep rubbing while the scene keeps answering.
    any = true;
    learned_ = o;
    int quiet = 0;
    while (budget > 0 && quiet < 60) {
      quiet = loopStep(centre) ? 0 : quiet + 1;
      if (movedOn()) return true;
    }
    break;
  }
  // End the rub back on the target, where the up is played.
  p_.move(clamp ? p_.clampToScreen(at) : at);
  return any;
}

bool ScenePlayer::idleTap() {
  if (lastIdleTap_ >= 0 && p_.time() - lastIdleTap_ < 0.25) return false;
  std::vector<eng::Node*> movers;
  p_.find([&](eng::Node& n) {
    if (&n == p_.scene() || &n == p_.layer()) return false;
    if (!Player::shown(n) || n.numberOfRunningActions() == 0) return false;
    std::string pic = Player::picture(n);
    if (pic.empty()) return false;
    for (auto& skip : o_.idleTapSkip)
      if (pic.rfind(skip, 0) == 0) return false;
    if (!p_.onScreen(p_.centreInLayer(n))) return false;
    movers.push_back(&n);
    return false;
  });
  if (movers.empty()) return false;
  eng::Node* n = movers[idleIndex_++ % movers.size()];
  if (o_.say) o_.say("no hint: tapping " + Player::picture(*n));
  p_.tap(p_.centreInLayer(*n));
  lastIdleTap_ = p_.time();
  p_.frames(6);
  return true;
}

}  // namespace tools
