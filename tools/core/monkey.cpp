/*
 * Plays a weighted random mix of taps, drags, back presses and waits, stopping at the first event
 * after which the invariant check reports a problem. Touch points are drawn in layer coordinates,
 * anywhere on screen or near a shown node, and pass through a filter of avoided boxes before they
 * are played. All the randomness comes from one generator, so the order and number of draws fix
 * the whole run: adding, dropping or moving a draw changes what a given seed plays from there on.
 */
#include "tools/core/monkey.h"

#include <algorithm>
#include <iostream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace tools {

Monkey::Monkey(Player& p, MonkeyOptions o) : p_(p), o_(std::move(o)), rng_(o_.seed) {}

// Dividing by 2^32 keeps even the largest draw, 4294967295, below 1. The standard library's
// distributions may turn the same draws into different values from one implementation to another.
double Monkey::unit() {
  return double(rng_()) / 4294967296.0;
}

// Both ends are included and a must not exceed b. For between(6, 72) the span is 67, so a draw of
// 0.5 gives 6 + 33 = 39.
int Monkey::between(int a, int b) {
  return a + std::min(b - a, int(unit() * double(b - a + 1)));
}

Vec2 Monkey::anywhere() {
  eng::Size d = eng::director().visibleSize();
  // Braces evaluate left to right, so x takes the first draw and y the second.
  Vec2 w{float(unit() * d.width), float(unit() * d.height)};
  return p_.worldToLayer(w);
}

Vec2 Monkey::aimed() {
  std::vector<eng::Node*> targets;
  p_.find([&](eng::Node& n) {
    if (&n == p_.scene() || &n == p_.layer() || !Player::shown(n)) return false;
    eng::Size s = n.contentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    if (p_.onScreen(p_.centreInLayer(n))) targets.push_back(&n);
    return false;
  });
  if (targets.empty()) return anywhere();
  eng::Node* n = targets[size_t(between(0, int(targets.size()) - 1))];
  Vec2 c = p_.centreInLayer(*n);
  // A little off centre, as a finger lands.
  c += Vec2{float(unit() * 16 - 8), float(unit() * 16 - 8)};
  return p_.clampToScreen(c);
}

Vec2 Monkey::start() {
  return unit() < o_.aim ? aimed() : anywhere();
}

std::optional<Vec2> Monkey::allowed(const std::function<Vec2()>& draw) {
  if (o_.avoidPictures.empty()) return draw();
  // The avoided nodes' boxes in layer coordinates, a finger's width larger all round.
  constexpr float kMargin = 12;
  // Collected anew on each call, since nodes move and scenes change between events.
  std::vector<eng::Rect> boxes;
  p_.find([&](eng::Node& n) {
    if (!Player::shown(n) || std::find(o_.avoidPictures.begin(), o_.avoidPictures.end(),
                                       Player::picture(n)) == o_.avoidPictures.end())
      return false;
    eng::Size s = n.contentSize();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are converted because a rotated node's box is not spanned by two of them.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{s.width, 0}, Vec2{0, s.height}, Vec2{s.width, s.height}}) {
      Vec2 c = p_.toLayer(n, corner);
      x0 = std::min(x0, c.x);
      y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x);
      y1 = std::max(y1, c.y);
    }
    boxes.emplace_back(x0 - kMargin, y0 - kMargin, x1 - x0 + 2 * kMargin, y1 - y0 + 2 * kMargin);
    return false;
  });
  for (int attempt = 0; attempt < 20; ++attempt) {
    Vec2 p = draw();
    if (std::none_of(boxes.begin(), boxes.end(),
                     [&](const eng::Rect& r) { return r.containsPoint(p); }))
      return p;
  }
  return std::nullopt;
}

// Returns the first problem found, so a missing asset is named ahead of having left the patient.
std::string Monkey::check() const {
  if (p_.quitRequested()) return "the game quit";
  if (!p_.scene()) return "no scene is running";
  std::string top = p_.top();
  if (!o_.knownScenes.empty() &&
      std::find(o_.knownScenes.begin(), o_.knownScenes.end(), top) == o_.knownScenes.end())
    return "unknown scene on top of the stack: " + top;
  size_t nodes = p_.nodeCount();
  if (nodes > o_.nodeLimit)
    return "node count " + std::to_string(nodes) + " over the bound " +
           std::to_string(o_.nodeLimit);
  if (eng::missingAssetLogged() && !o_.ignoreMissingAssets) return "a missing asset was logged";
  if (!o_.stayScenes.empty() &&
      std::find(o_.stayScenes.begin(), o_.stayScenes.end(), top) == o_.stayScenes.end())
    return "left the patient for " + top;
  return {};
}

MonkeyResult Monkey::run() {
  MonkeyResult r;
  std::ostream& out = o_.out ? *o_.out : std::cout;
  p_.comment("monkey, seed " + std::to_string(o_.seed));
  p_.seed(o_.seed);
  double total = o_.taps + o_.drags + o_.backs + o_.waits;
  // With all weights zero, u falls below none of the bounds and each event is a wait.
  if (total <= 0) total = 1;
  for (int i = 0; i < o_.events; ++i) {
    // With the default weights the total is 10.5: below 5 is a tap, below 8 a drag, below 8.5 a
    // back press, the rest a wait.
    double u = unit() * total;
    int kind = u < o_.taps                         ? 0
               : u < o_.taps + o_.drags            ? 1
               : u < o_.taps + o_.drags + o_.backs ? 2
                                                   : 3;
    std::string top = p_.top();
    if (kind == 2 &&
        std::find(o_.quitScenes.begin(), o_.quitScenes.end(), top) != o_.quitScenes.end())
      kind = 3;
    std::optional<Vec2> from, to;
    if (kind == 0 || kind == 1) from = allowed([this] { return start(); });
    if (kind == 1 && from) to = allowed([this] { return anywhere(); });
    // Every try landed on a way out: this event becomes a wait.
    if ((kind == 0 && !from) || (kind == 1 && !to)) kind = 3;
    switch (kind) {
      case 0:
        p_.tap(*from);
        break;
      case 1:
        p_.drag(*from, *to, double(between(6, 72)) / 60.0);
        break;
      case 2:
        p_.back();
        break;
      default:
        p_.frames(between(1, 90));
        break;
    }
    // Counted by what was played: a back press or touch turned into a wait counts as a wait.
    ++r.counts[kind];
    r.events = i + 1;
    std::string why = check();
    if (!why.empty()) {
      r.ok = false;
      r.failure = "event " + std::to_string(i + 1) + ": " + why;
      return r;
    }
    if (o_.reportEvery > 0 && (i + 1) % o_.reportEvery == 0)
      out << "monkey: " << (i + 1) << " events, " << p_.top() << ", " << p_.nodeCount()
          << " nodes, " << p_.time() << " s" << std::endl;
  }
  return r;
}

}  // namespace tools
