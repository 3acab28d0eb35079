#include "game/effects/hint_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/effects/generator_class2.h"

namespace hints {

static_assert(kHandTag == GeneratorClass2::kHandTag);

namespace {

std::string fixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  return s == "-0.00" ? "0.00" : s;
}

constexpr float kStill = 0.5f;         // a per-frame step below this is standing still
constexpr int kPauseFrames = 4;        // this many still frames end a stroke of the motion
constexpr float kMinJump = 12.0f;      // a jump back to the start is at least this long...
constexpr float kJumpRatio = 3.0f;     // ...and this many times the steps around it
constexpr int kStillCycleFrames = 60;  // longer than any pause inside a moving hint
constexpr float kRubSpread = 24;       // a rub's strokes stay this close to where the glide ended
constexpr float kMinGlide = 60;        // ...and the glide before them is at least this long

float distToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  if (len2 == 0) return p.distance(a);
  float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
  return p.distance(a + ab * t);
}

void rdp(const std::vector<Vec2>& pts, size_t i0, size_t i1, float eps, std::vector<bool>& keep) {
  if (i1 <= i0 + 1) return;
  float best = -1;
  size_t at = i0;
  for (size_t i = i0 + 1; i < i1; ++i) {
    float d = distToSegment(pts[i], pts[i0], pts[i1]);
    if (d > best) {
      best = d;
      at = i;
    }
  }
  if (best > eps) {
    keep[at] = true;
    rdp(pts, i0, at, eps, keep);
    rdp(pts, at, i1, eps, keep);
  }
}

int round4(float v) {
  return int(std::lround(v / 4.0f)) * 4;
}

}  // namespace

std::vector<Vec2> simplifyPath(const std::vector<Vec2>& pts, float epsilon) {
  if (pts.size() <= 2) return pts;
  std::vector<bool> keep(pts.size(), false);
  keep.front() = keep.back() = true;
  rdp(pts, 0, pts.size() - 1, epsilon, keep);
  std::vector<Vec2> out;
  for (size_t i = 0; i < pts.size(); ++i)
    if (keep[i]) out.push_back(pts[i]);
  return out;
}

namespace {

// Each kind's word in a signature and in a description.
struct KindWords {
  const char* signature;
  const char* description;
};

KindWords wordsFor(HintKind k) {
  switch (k) {
    case HintKind::None:
      return {"none", "no hint"};
    case HintKind::Pulse:
      return {"pulse", "pulse at"};
    case HintKind::Move:
      return {"move", "move"};
    case HintKind::DoubleMove:
      return {"double", "double move"};
    case HintKind::Path:
      return {"path", "path"};
    case HintKind::Rub:
      return {"rub", "rub"};
  }
  return {"none", "no hint"};
}

}  // namespace

std::string Hint::signature() const {
  std::string s = wordsFor(kind).signature;
  if (kind == HintKind::None) return s;
  for (Vec2 p : points) s += " " + std::to_string(round4(p.x)) + "," + std::to_string(round4(p.y));
  return s;
}

std::string Hint::describe() const {
  std::string s = wordsFor(kind).description;
  if (kind == HintKind::None) return s;
  for (size_t i = 0; i < points.size(); ++i)
    s += (i ? " -> (" : " (") + fixed2(points[i].x) + ", " + fixed2(points[i].y) + ")";
  return s;
}

Hint classifyHint(const std::vector<HandSample>& samples, bool fresh) {
  Hint h;
  std::vector<Vec2> pts;
  float smin = 1e9f, smax = -1e9f;
  for (auto& s : samples) {
    if (!s.present || !s.onScreen) continue;
    pts.push_back(s.pos);
    smin = std::min(smin, s.scale);
    smax = std::max(smax, s.scale);
  }
  if (pts.empty()) return h;

  size_t n = pts.size();
  std::vector<float> step(n, 0.0f);  // step[i]: from pts[i-1] to pts[i]
  float maxStep = 0;
  for (size_t i = 1; i < n; ++i) {
    step[i] = pts[i].distance(pts[i - 1]);
    maxStep = std::max(maxStep, step[i]);
  }
  if (maxStep < kStill) {
    h.kind = HintKind::Pulse;
    h.points = {pts.back()};
    h.complete = n >= size_t(kStillCycleFrames);
    return h;
  }

  auto isJump = [&](size_t i) {
    float before = i >= 2 ? step[i - 1] : 0.0f;
    float after = i + 1 < n ? step[i + 1] : 0.0f;
    return step[i] > kMinJump && step[i] > kJumpRatio * std::max(before, after);
  };

  // Strokes: runs of moving steps. A jump or a long enough pause bounds a stroke; the first
  // stroke is bounded at its start only when the watch began with the hand's first frame.
  struct Stroke {
    size_t first, last;  // pts indices: the stroke goes from pts[first] to pts[last]
    bool startBounded, endBounded;
  };
  std::vector<Stroke> strokes;
  bool bounded = fresh;
  bool inStroke = false;
  int still = 0;
  size_t lastMoving = 0;
  Stroke cur{};
  auto close = [&] {
    cur.last = lastMoving;
    cur.endBounded = true;
    strokes.push_back(cur);
    inStroke = false;
  };
  for (size_t i = 1; i < n; ++i) {
    if (isJump(i)) {
      if (inStroke) close();
      bounded = true;
      still = 0;
      continue;
    }
    if (step[i] < kStill) {
      if (++still >= kPauseFrames) {
        if (inStroke) close();
        bounded = true;
      }
      continue;
    }
    still = 0;
    if (!inStroke) {
      cur = {i - 1, i, bounded, false};
      inStroke = true;
      bounded = false;
    }
    lastMoving = i;
  }
  if (inStroke) {
    cur.last = lastMoving;
    cur.endBounded = false;
    strokes.push_back(cur);
  }
  if (strokes.empty()) return h;

  const Stroke* pick = nullptr;
  for (auto& s : strokes)
    if (s.startBounded && s.endBounded) {
      pick = &s;
      break;
    }
  h.complete = pick != nullptr;
  if (!pick) {
    // Half a cycle seen: the longest stroke is the best guess.
    float best = -1;
    for (auto& s : strokes) {
      float len = 0;
      for (size_t i = s.first + 1; i <= s.last; ++i) len += step[i];
      if (len > best) {
        best = len;
        pick = &s;
      }
    }
  }
  std::vector<Vec2> path(pts.begin() + long(pick->first), pts.begin() + long(pick->last) + 1);
  float len = 0;
  for (size_t i = 1; i < path.size(); ++i) len += path[i].distance(path[i - 1]);
  // A long glide and then strokes to and fro around its end: a rub there. The rub is the
  // longest tail of the path that stays within a small box while travelling at least twice as
  // far as the box is wide; the glide before it must be a real one.
  {
    Vec2 lo = path.back(), hi = path.back();
    float tailLen = 0;
    size_t k = path.size() - 1;
    while (k > 0) {
      Vec2 q = path[k - 1];
      Vec2 nlo{std::min(lo.x, q.x), std::min(lo.y, q.y)};
      Vec2 nhi{std::max(hi.x, q.x), std::max(hi.y, q.y)};
      if (nhi.x - nlo.x > 2 * kRubSpread || nhi.y - nlo.y > 2 * kRubSpread) break;
      tailLen += q.distance(path[k]);
      lo = nlo;
      hi = nhi;
      --k;
    }
    float span = std::max(hi.x - lo.x, hi.y - lo.y);
    if (span > 4 && tailLen >= 2 * span && path.front().distance(path[k]) >= kMinGlide) {
      // The strokes end where they began, on the spot the glide led to.
      h.kind = HintKind::Rub;
      h.points = {path.front(), path.back()};
      return h;
    }
  }
  h.points = simplifyPath(path, std::max(4.0f, len * 0.03f));
  if (h.points.size() == 2)
    h.kind = HintKind::Move;
  else if (h.points.size() == 3)
    h.kind = HintKind::DoubleMove;
  else
    h.kind = HintKind::Path;
  return h;
}

namespace {

bool shown(const eng::Node& n);

eng::Node* findHand(eng::Node& n) {
  if (n.tag() == kHandTag && shown(n)) return &n;
  for (auto& c : n.children())
    if (eng::Node* h = findHand(*c)) return h;
  return nullptr;
}

bool shown(const eng::Node& n) {
  for (const eng::Node* p = &n; p; p = p->parent())
    if (!p->isVisible()) return false;
  return true;
}

}  // namespace

eng::Node* runningLayer() {
  eng::Scene* s = eng::director().runningScene();
  if (!s) return nullptr;
  return s->children().empty() ? static_cast<eng::Node*>(s) : s->children().front().get();
}

HandSample readHand() {
  HandSample s;
  eng::Scene* scene = eng::director().runningScene();
  eng::Node* layer = runningLayer();
  eng::Node* hand = scene ? findHand(*scene) : nullptr;
  if (!hand) return s;
  s.present = true;
  eng::Vec2 world =
      hand->parent() ? hand->parent()->convertToWorldSpace(hand->position()) : hand->position();
  s.pos = layer ? layer->convertToNodeSpace(world) : world;
  s.scale = hand->scaleX();
  // The parking spot is far outside; anything within a screen's reach counts as shown, so a
  // target the scene puts just off the edge is still read.
  s.onScreen = std::abs(world.x) < 5000 && std::abs(world.y) < 5000;
  return s;
}

void HintWatcher::observe(const HandSample& s) {
  if (!s.present || !s.onScreen) {
    // Waiting off screen, or gone: what it showed no longer holds.
    fresh_ = true;
    samples_.clear();
    hint_ = {};
    return;
  }
  samples_.push_back(s);
  // A cycle lasts a few seconds; keep a little more than the longest.
  if (samples_.size() > kMaxSamples) {
    samples_.erase(samples_.begin(), samples_.begin() + long(samples_.size() - kMaxSamples));
    fresh_ = false;
  }
  hint_ = classifyHint(samples_, fresh_);
}

void HintWatcher::reset() {
  samples_.clear();
  hint_ = {};
  fresh_ = true;
}

}  // namespace hints
