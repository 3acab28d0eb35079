#include "tools/core/monkey.h"

#include <algorithm>
#include <iostream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace tools {

Monkey::Monkey(Player& p, MonkeyOptions o) : p_(p), o_(std::move(o)), rng_(o_.seed) {}

double Monkey::unit() {
  return double(rng_()) / 4294967296.0;
}

int Monkey::between(int a, int b) {
  return a + std::min(b - a, int(unit() * double(b - a + 1)));
}

Vec2 Monkey::anywhere() {
  eng::Size d = eng::director().visibleSize();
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
  return {};
}

MonkeyResult Monkey::run() {
  MonkeyResult r;
  std::ostream& out = o_.out ? *o_.out : std::cout;
  p_.comment("monkey, seed " + std::to_string(o_.seed));
  p_.seed(o_.seed);
  double total = o_.taps + o_.drags + o_.backs + o_.waits;
  if (total <= 0) total = 1;
  for (int i = 0; i < o_.events; ++i) {
    double u = unit() * total;
    int kind = u < o_.taps                         ? 0
               : u < o_.taps + o_.drags            ? 1
               : u < o_.taps + o_.drags + o_.backs ? 2
                                                   : 3;
    std::string top = p_.top();
    if (kind == 2 &&
        std::find(o_.quitScenes.begin(), o_.quitScenes.end(), top) != o_.quitScenes.end())
      kind = 3;
    switch (kind) {
      case 0:
        p_.tap(start());
        break;
      case 1: {
        Vec2 a = start();
        Vec2 b = anywhere();
        p_.drag(a, b, double(between(6, 72)) / 60.0);
        break;
      }
      case 2:
        p_.back();
        break;
      default:
        p_.frames(between(1, 90));
        break;
    }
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
