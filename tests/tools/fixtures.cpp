/*
 * Builds looping hint hands and small touch-driven layers out of plain nodes and engine actions.
 * In the step layer, arming shows a hint and unlocks touch, a touch on the start point clears the
 * hint and locks again, and completing or dropping the step schedules the next arming. Each layer
 * converts touches to its own space before comparing them with node positions, which undoes its
 * vertical squeeze.
 */
#include "tests/tools/fixtures.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"

namespace fixtures {

namespace {

constexpr int kHandTag = 101;
// Far outside any scene, so a parked node stays in the tree without being seen or touched.
constexpr Vec2 kParked{100000, 100000};

eng::Node* startHand(eng::Node* parent, Vec2 anchor, eng::ActionPtr cycle, float delay) {
  auto hand = eng::make<Picture>("Indication.png", eng::Size{60, 80});
  parent->addChild(hand, 100, kHandTag);
  hand->setPosition(kParked);
  hand->setAnchorPoint(anchor);
  // The delay runs once, ahead of the loop. Until it ends the hand sits at kParked, and the
  // `place` that opens each cycle brings it into view.
  hand->runAction(
      eng::sequence(eng::delay(delay), eng::repeat(std::move(cycle), eng::kRepeatForever)));
  return hand;
}

// A square with its edges included: with the default half of 40 around x 100, 140 is inside and
// 141 is not. That matches the default 80 by 80 picture.
bool inside(Vec2 p, Vec2 centre, float half = 40) {
  return std::abs(p.x - centre.x) <= half && std::abs(p.y - centre.y) <= half;
}

}  // namespace

eng::Node* moveHand(eng::Node* parent, Vec2 from, Vec2 to, float delay) {
  return startHand(parent, {0.2f, 0.9f},
                   eng::sequence(eng::place(from), eng::moveTo(0.8, to), eng::delay(0.3)), delay);
}

// Speed is fixed at 600 points a second, so a 300-point leg takes 0.5 s.
eng::Node* doubleMoveHand(eng::Node* parent, Vec2 p1, Vec2 p2, Vec2 p3, float delay) {
  return startHand(
      parent, {0.2f, 0.9f},
      eng::sequence(eng::place(p1), eng::delay(0.1), eng::moveTo(p1.distance(p2) / 600, p2),
                    eng::delay(0), eng::moveTo(p2.distance(p3) / 600, p3), eng::delay(0.2)),
      delay);
}

eng::Node* rubHand(eng::Node* parent, Vec2 from, Vec2 to, float delay) {
  // The toolkit's rub hint: a glide, then two strokes to and fro, 18 points either side.
  eng::ActionPtr stroke = eng::sequence(eng::moveBy(0.125, {18, 0}), eng::moveBy(0.25, {-36, 0}),
                                        eng::moveBy(0.125, {18, 0}));
  // Each stroke goes 18 right, 36 left and 18 right, ending where it began, so the second repeats
  // it without drift. A cycle lasts 0.8 + 2 x 0.5 + 0.3 = 2.1 s.
  return startHand(parent, {0.2f, 0.9f},
                   eng::sequence(eng::place(from), eng::moveTo(0.8, to), eng::repeat(stroke, 2),
                                 eng::delay(0.3)),
                   delay);
}

eng::Node* pulseHand(eng::Node* parent, Vec2 at, float delay) {
  return startHand(parent, {0.1f, 0.9f},
                   eng::sequence(eng::place(at), eng::scaleTo(0.3, 1.1f), eng::scaleTo(0.3, 1.0f),
                                 eng::delay(0.2)),
                   delay);
}

// Removes one hand per call, which is enough while a hint is cleared before the next is started.
void clearHand(eng::Node* parent) {
  if (parent->getChildByTag(kHandTag)) parent->removeChildByTag(kHandTag, true);
}

void resetDirector() {
  eng::director().reset();
}

void runScene(eng::Layer* layer) {
  eng::Ref<eng::Scene> scene = eng::Scene::create();
  scene->addChild(layer);
  eng::director().runWithScene(scene);
  eng::director().stepFrame();
}

StepsLayer::StepsLayer(std::string name, std::vector<Step> steps, bool nextButtonAtEnd)
    : NamedLayer(std::move(name)), steps_(std::move(steps)), nextAtEnd_(nextButtonAtEnd) {
  auto tool = eng::make<Picture>("tool.png");
  addChild(tool, 5);
  tool_ = tool;
  tool_->setPosition(kParked);
  eng::TouchListener l;
  // Began returns true even for a miss or while busy, so the layer claims every touch offered to
  // it.
  l.onBegan = [this](eng::Touch& t) { return began(convertToNodeSpace(t.location)); };
  l.onMoved = [this](eng::Touch& t) { moved(convertToNodeSpace(t.location)); };
  l.onEnded = [this](eng::Touch&) { ended(); };
  setTouchListener(std::move(l));
  scheduleOnce([this](float) { arm(); }, 0.5f, "arm");
}

// Runs 0.5 s after construction, a completed step or a dropped tool, and is the only place that
// clears busy_. Per-step progress restarts here, so a dropped rub or path begins again from
// nothing.
void StepsLayer::arm() {
  busy_ = false;
  if (finished()) {
    if (nextAtEnd_) {
      auto next = eng::make<Picture>("UI_Next.png");
      addChild(next, 8);
      next->setPosition(600, 900);
    }
    return;
  }
  const Step& s = steps_[size_t(done_)];
  passedB_ = false;
  rubbed_ = 0;
  switch (s.kind) {
    case Step::Tap:
      pulseHand(this, s.a);
      break;
    case Step::Drag:
    case Step::Rub:
      tool_->setPosition(s.a);
      moveHand(this, s.a, s.b);
      break;
    case Step::Path:
      tool_->setPosition(s.a);
      doubleMoveHand(this, s.a, s.b, s.c);
      break;
  }
}

bool StepsLayer::began(Vec2 p) {
  if (busy_ || finished()) return true;
  const Step& s = steps_[size_t(done_)];
  if (!inside(p, s.a)) return true;
  clearHand(this);
  // Stays set until arm() runs again, so a second touch cannot start the same step twice.
  busy_ = true;
  if (s.kind == Step::Tap)
    complete();
  else
    holding_ = true;
  return true;
}

void StepsLayer::moved(Vec2 p) {
  if (!holding_) return;
  const Step& s = steps_[size_t(done_)];
  tool_->setPosition(p);
  if (s.kind == Step::Drag && inside(p, s.b)) {
    // The condition counts a move only when it lands on the target, since the increment comes
    // after the inside test. With rubMoves at 60, the 60th such move completes the step; moves
    // elsewhere neither add nor reset.
    complete();
  } else if (s.kind == Step::Rub && inside(p, s.b) && ++rubbed_ >= s.rubMoves) {
    complete();
  } else if (s.kind == Step::Path) {
    if (inside(p, s.b, 20)) passedB_ = true;
    // The last point counts only once b has been passed, with a tighter reach of 20 points for
    // both.
    if (passedB_ && inside(p, s.c, 20)) complete();
  }
}

void StepsLayer::ended() {
  // A step completed in mid-drag has already cleared holding_, so the lift that follows is not
  // counted as a fallback.
  if (!holding_) return;
  holding_ = false;
  tool_->setPosition(steps_[size_t(done_)].a);
  ++fallbacks_;
  scheduleOnce([this](float) { arm(); }, 0.5f, "arm");
}

void StepsLayer::complete() {
  // Must be cleared along with the advance of done_: after the last step done_ equals the number
  // of steps, and a further move would index past the end.
  holding_ = false;
  tool_->setPosition(kParked);
  ++done_;
  scheduleOnce([this](float) { arm(); }, 0.5f, "arm");
}

GrowLayer::GrowLayer(std::string name, std::string backTo) : NamedLayer(std::move(name)) {
  eng::TouchListener l;
  l.onBegan = [this](eng::Touch& t) {
    auto n = eng::make<Picture>("grown.png", eng::Size{10, 10});
    n->setPosition(convertToNodeSpace(t.location));
    addChild(n);
    return true;
  };
  setTouchListener(std::move(l));
  eng::KeyListener k;
  // Takes any key, whatever its code. The name is captured by value because the constructor's
  // parameter is gone by the time a key is released.
  k.onReleased = [backTo](int) {
    eng::Ref<eng::Scene> s = eng::Scene::create();
    s->addChild(eng::make<NamedLayer>(backTo));
    eng::director().replaceScene(s);
  };
  setKeyListener(std::move(k));
}

ExitLayer::ExitLayer(std::string name, std::string outside) : NamedLayer(std::move(name)) {
  auto exit = eng::make<Picture>("exit.png", eng::Size{300, 300});
  exit->setPosition({384, 512});
  addChild(exit);
  eng::TouchListener l;
  // The raw pointer stays good because the layer holds the picture as its child. Its box spans x
  // 234 to 534 and y 362 to 662 in the layer's space, not the screen's.
  l.onBegan = [this, exit = exit.get(), outside](eng::Touch& t) {
    if (exit->boundingBox().containsPoint(convertToNodeSpace(t.location))) {
      eng::Ref<eng::Scene> s = eng::Scene::create();
      s->addChild(eng::make<NamedLayer>(outside));
      eng::director().replaceScene(s);
    }
    return true;
  };
  setTouchListener(std::move(l));
}

}  // namespace fixtures
