/*
 * Runs effects on a node over time by stepping small action objects. A builder wraps a private
 * class in a shared pointer; start() then binds the node and reads start values, and each step(dt)
 * advances the action, returns true once it is finished and leaves the unused time in dt. Timed
 * actions turn elapsed time into a fraction and hand it to update(), while composites drive their
 * children through the same start, step and stop calls. Progress is stored in the action object
 * itself, so start() must come before the first step, and calling it again restarts the action.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/check.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"

namespace eng {

// Clears the stopped flag as well as binding the node, so an action that was stopped can run
// again. The overrides call this first because their later code relies on target_. The node is
// held by raw pointer and not kept alive.
void Action::start(Node* target) {
  target_ = target;
  stopped_ = false;
}

void IntervalAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
}

// Finishes with update(1.0f) rather than a computed fraction, so the end value is reached whatever
// the frame lengths were. With duration 1, elapsed 0.9 and dt 0.25, elapsed becomes 1.15, the node
// gets its end state and dt leaves as 0.15 for whatever runs next.
bool IntervalAction::step(double& dt) {
  if (stopped_) return true;
  elapsed_ += dt;
  // The tolerance lets rounding in the summed frame times end the action now instead of one frame
  // late. It can finish a hair early, which makes `left` negative, hence the clamp to zero.
  if (elapsed_ + Scheduler::kEpsilon >= duration_) {
    double left = elapsed_ - duration_;
    dt = left > 0 ? left : 0;
    elapsed_ = duration_;
    update(1.0f);
    return true;
  }
  dt = 0;
  update(duration_ > 0 ? float(elapsed_ / duration_) : 1.0f);
  return false;
}

namespace {

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// --- interval actions ---

class MoveTo : public IntervalAction {
 public:
  MoveTo(double d, Vec2 p, bool relative) : IntervalAction(d), end_(p), relative_(relative) {}
  void start(Node* t) override {
    IntervalAction::start(t);
    // last_ has to start at the current position, or the first relative update would read the
    // whole position as drift.
    from_ = last_ = t->position();
    to_ = relative_ ? from_ + end_ : end_;
  }
  void update(float k) override {
    if (relative_) {
      // Relative moves stack: whatever else moved the node since the last update is kept, so
      // a move and a hop running together add up.
      Vec2 drift = target_->position() - last_;
      // Shifting both ends keeps the distance travelled. For a move of 100 from x = 0, last_ is 50
      // at half way; if something else pushes the node to 60, the ends become 10 and 110, and at k
      // = 0.75 the node is at 85.
      from_ += drift;
      to_ += drift;
    }
    last_ = {lerp(from_.x, to_.x, k), lerp(from_.y, to_.y, k)};
    target_->setPosition(last_);
  }

 private:
  Vec2 end_, from_, to_, last_;
  bool relative_;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double d, float sx, float sy, bool relative)
      : IntervalAction(d), sx_(sx), sy_(sy), relative_(relative) {}
  // A relative scale multiplies: scaleBy 2 on a node at 1.5 ends at 3. The target is fixed here,
  // so changes made to the scale by others during the run are overwritten, unlike a relative move.
  void start(Node* t) override {
    IntervalAction::start(t);
    fx_ = t->scaleX();
    fy_ = t->scaleY();
    tx_ = relative_ ? fx_ * sx_ : sx_;
    ty_ = relative_ ? fy_ * sy_ : sy_;
  }
  void update(float k) override { target_->setScale(lerp(fx_, tx_, k), lerp(fy_, ty_, k)); }

 private:
  float sx_, sy_, fx_ = 1, fy_ = 1, tx_ = 1, ty_ = 1;
  bool relative_;
};

// Picks which of the node's three angles a RotateTo reads and writes, so one class serves them
// all.
enum class Axis { Z, X, Y };

float readAngle(Node* n, Axis a) {
  return a == Axis::Z ? n->rotation() : a == Axis::X ? n->rotationX() : n->rotationY();
}
void writeAngle(Node* n, Axis a, float v) {
  if (a == Axis::Z)
    n->setRotation(v);
  else if (a == Axis::X)
    n->setRotationX(v);
  else
    n->setRotationY(v);
}

class RotateTo : public IntervalAction {
 public:
  RotateTo(double d, float deg, Axis axis, bool relative)
      : IntervalAction(d), deg_(deg), axis_(axis), relative_(relative) {}
  void start(Node* t) override {
    IntervalAction::start(t);
    from_ = readAngle(t, axis_);
    if (relative_) {
      // A relative turn keeps its full size, so rotateBy 720 makes two whole turns.
      diff_ = deg_;
      return;
    }
    // The shorter way round: start folded into one turn, difference into (-180, 180].
    from_ = std::fmod(from_, 360.f);
    // From 350 to 10 the difference is -340, which becomes 20, so the node turns on through 360
    // and ends at 370, the same direction as 10. fmod keeps the sign, so -350 to 10 gives 360 and
    // then 0: no turn at all.
    diff_ = deg_ - from_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
  }
  void update(float k) override { writeAngle(target_, axis_, from_ + diff_ * k); }

 private:
  float deg_, from_ = 0, diff_ = 0;
  Axis axis_;
  bool relative_;
};

class FadeTo : public IntervalAction {
 public:
  FadeTo(double d, uint8_t to) : IntervalAction(d), to_(to) {}
  void start(Node* t) override {
    IntervalAction::start(t);
    from_ = t->opacity();
  }
  void update(float k) override {
    // The cast truncates, so 255 to 0 at half way gives 127. At the end to_ is used directly and
    // no rounding can miss it.
    target_->setOpacity(k >= 1 ? to_ : uint8_t(float(from_) + (float(to_) - float(from_)) * k));
  }

 private:
  uint8_t to_, from_ = 255;
};

class TintTo : public IntervalAction {
 public:
  TintTo(double d, Color3 c) : IntervalAction(d), to_(c) {}
  void start(Node* t) override {
    IntervalAction::start(t);
    from_ = t->color();
  }
  void update(float k) override {
    // Each channel is mixed in float because b - a may be negative; 200 to 100 at k = 0.25 gives
    // 175.
    auto mix = [k](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * k); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
  }

 private:
  Color3 to_, from_;
};

// Moves in a straight line with n equal hops added on top. The hop count is raised to at least 1.
class JumpBy : public IntervalAction {
 public:
  JumpBy(double d, Vec2 v, float h, int n, bool absolute)
      : IntervalAction(d), v_(v), h_(h), n_(n < 1 ? 1 : n), absolute_(absolute) {}
  void start(Node* t) override {
    IntervalAction::start(t);
    from_ = last_ = t->position();
    // An absolute jump becomes an offset from the start position, so both forms share update().
    delta_ = absolute_ ? v_ - from_ : v_;
  }
  void update(float k) override {
    // frac is the progress within the current hop, and 4 * frac * (1 - frac) is a parabola that is
    // 0 at both ends and 1 in the middle. With n = 2 and k = 0.25, frac is 0.5 and the node is the
    // full h_ above the line.
    float frac = std::fmod(k * float(n_), 1.0f);
    // From k = 1 on there is no hop height, so the node lands on the end point even if an easing
    // curve overshoots.
    if (k >= 1) frac = 0;
    float y = h_ * 4 * frac * (1 - frac) + delta_.y * k;
    if (!absolute_) from_ += target_->position() - last_;  // stacks like a relative move
    last_ = {from_.x + delta_.x * k, from_.y + y};
    target_->setPosition(last_);
  }

 private:
  Vec2 v_, from_, delta_, last_;
  float h_;
  int n_;
  bool absolute_;
};

// Does nothing but use up time, through the elapsed count in IntervalAction::step.
class Delay : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  void update(float) override {}
};

// Drives the inner action's update() directly with a bent fraction. The inner step() is not
// called, so this object alone keeps the time, but the inner start() is still needed to read the
// start values.
class Eased : public IntervalAction {
 public:
  // The base is initialised before the members, so the duration is read before `inner` is moved
  // from.
  Eased(std::shared_ptr<IntervalAction> inner, ease::Fn fn)
      : IntervalAction(inner->duration()), inner_(std::move(inner)), fn_(std::move(fn)) {}
  void start(Node* t) override {
    IntervalAction::start(t);
    inner_->start(t);
  }
  void stop() override {
    IntervalAction::stop();
    inner_->stop();
  }
  // The end is passed as exactly 1 without asking the curve, so the inner action settles on its
  // end value.
  void update(float k) override { inner_->update(k >= 1 ? 1.0f : fn_(k)); }

 private:
  std::shared_ptr<IntervalAction> inner_;
  ease::Fn fn_;
};

class Animate : public IntervalAction {
 public:
  // The base initialiser reads frames.size() before the member initialiser moves the list away.
  Animate(std::vector<std::string> frames, double frameDelay)
      : IntervalAction(frameDelay * double(frames.size())), frames_(std::move(frames)) {}
  void start(Node* t) override {
    IntervalAction::start(t);
    shown_ = -1;
  }
  void update(float k) override {
    if (frames_.empty()) return;
    // With 3 frames, k = 0.5 gives index 1; k = 1 would give 3, so it is clamped to the last
    // frame, 2.
    int idx = std::min(int(k * float(frames_.size())), int(frames_.size()) - 1);
    // The texture is set only when the index changes, not on each update. start() resets shown_ to
    // -1 so a repeated run sets its first frame again.
    if (idx == shown_) return;
    shown_ = idx;
    // A target that is not a Sprite is left alone, though the time still passes.
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(frames_[size_t(idx)]);
  }

 private:
  std::vector<std::string> frames_;
  int shown_ = -1;
};

// --- instant actions ---

class Instant : public Action {
 public:
  explicit Instant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  // Leaves dt untouched, so the whole frame time goes to the next action. It would call fn_ again
  // if stepped again, so the caller must not step it after it returns true.
  bool step(double&) override {
    if (stopped_) return true;
    fn_(target_);
    return true;
  }

 private:
  std::function<void(Node*)> fn_;
};

// --- composites ---

class Sequence : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
    TC_CHECK(std::find(steps_.begin(), steps_.end(), nullptr) == steps_.end(),
             "a null step in a sequence");
    // Where the check lets the run go on, null steps are dropped here, since the loops below
    // dereference each entry.
    std::erase(steps_, nullptr);
    for (auto& s : steps_) duration_ += s->duration();
  }
  void start(Node* t) override {
    Action::start(t);
    index_ = 0;
    startedIndex_ = -1;
  }
  void stop() override {
    Action::stop();
    // Steps not yet reached are stopped too; this does not block a later restart, because start()
    // clears the flag.
    for (auto& s : steps_) s->stop();
  }
  double duration() const override { return duration_; }
  bool step(double& dt) override {
    // One call may run through several steps. With delay(1) first and dt = 1.25, the delay
    // finishes and the next step starts at once with the remaining 0.25.
    while (index_ < steps_.size()) {
      if (stopped_) return true;
      Action& cur = *steps_[index_];
      if (startedIndex_ != long(index_)) {
        // Started when reached, so it reads the node as the previous step left it.
        cur.start(target_);
        startedIndex_ = long(index_);
      }
      if (!cur.step(dt)) return false;
      // A step may run a callback that stops this sequence, so the flag is read again before
      // moving on; otherwise the next step would still start.
      if (stopped_) return true;
      ++index_;
    }
    return true;
  }

 private:
  std::vector<ActionPtr> steps_;
  size_t index_ = 0;
  long startedIndex_ = -1;
  double duration_ = 0;
};

class Spawn : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
    TC_CHECK(std::find(parts_.begin(), parts_.end(), nullptr) == parts_.end(),
             "a null part in a spawn");
    std::erase(parts_, nullptr);
    for (auto& p : parts_) duration_ = std::max(duration_, p->duration());
  }
  void start(Node* t) override {
    Action::start(t);
    done_.assign(parts_.size(), false);
    // All parts start before the first is stepped, so each reads the node as it was before the
    // spawn changed it.
    for (auto& p : parts_) p->start(t);
  }
  void stop() override {
    Action::stop();
    for (auto& p : parts_) p->stop();
  }
  double duration() const override { return duration_; }
  bool step(double& dt) override {
    bool all = true;
    double leftover = dt;
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (stopped_) return true;
      if (done_[i]) continue;
      // Each part gets its own copy of the frame time, since they run side by side rather than one
      // after another.
      double d = dt;
      if (parts_[i]->step(d)) {
        done_[i] = true;
        // The unused time is that of the part finishing last. Parts of 1 and 1.5 seconds given dt
        // = 2 leave 1 and 0.5, so 0.5 is passed on. An empty spawn finishes at once and passes on
        // all of dt.
        leftover = std::min(leftover, d);
      } else {
        all = false;
      }
    }
    if (!all) {
      dt = 0;
      return false;
    }
    dt = leftover;
    return true;
  }

 private:
  std::vector<ActionPtr> parts_;
  std::vector<bool> done_;
  double duration_ = 0;
};

class Repeat : public Action {
 public:
  Repeat(ActionPtr inner, unsigned times, bool forever)
      : inner_(std::move(inner)), times_(times), forever_(forever) {}
  void start(Node* t) override {
    Action::start(t);
    count_ = 0;
    // Each run starts the inner action afresh, so a repeated moveBy continues from where the
    // previous run ended.
    inner_->start(t);
  }
  void stop() override {
    Action::stop();
    inner_->stop();
  }
  // The huge value stands for endless and still works in the sums and maxima that composites build
  // from durations.
  double duration() const override { return forever_ ? 1e300 : inner_->duration() * times_; }
  bool step(double& dt) override {
    if (!forever_ && times_ == 0) return true;
    // Runs of an inner action that takes no time are capped per frame, so repeating an
    // instant action for ever cannot hang the frame.
    int zeroRuns = 0;
    while (true) {
      if (stopped_) return true;
      double before = dt;
      if (!inner_->step(dt)) return false;
      if (stopped_) return true;
      ++count_;
      if (!forever_ && count_ >= times_) return true;
      // A run counts as taking no time if its duration is zero or it left dt undiminished.
      // Repeating a call 3 times therefore makes all 3 calls in one step and keeps dt, while the
      // endless form makes one call per step.
      bool tookNoTime = inner_->duration() <= 0 || dt >= before;
      if (tookNoTime && ++zeroRuns >= (forever_ ? 1 : 10000)) {
        // The inner action is restarted before leaving, so the next frame begins a new run. The
        // rest of this frame's time is dropped.
        inner_->start(target_);
        dt = 0;
        return false;
      }
      inner_->start(target_);
    }
  }

 private:
  ActionPtr inner_;
  unsigned times_;
  bool forever_;
  unsigned count_ = 0;
};

// Scales time on the way in and back on the way out. With factor 2, dt = 0.5 and 0.8 left in the
// inner action, it receives 1.0, leaves 0.2, and 0.1 of real time is passed on.
class Speed : public Action {
 public:
  Speed(ActionPtr inner, double f) : inner_(std::move(inner)), factor_(f) {}
  void start(Node* t) override {
    Action::start(t);
    inner_->start(t);
  }
  void stop() override {
    Action::stop();
    inner_->stop();
  }
  double duration() const override { return factor_ > 0 ? inner_->duration() / factor_ : 1e300; }
  bool step(double& dt) override {
    if (stopped_) return true;
    double d = dt * factor_;
    bool done = inner_->step(d);
    // Guards the division: with factor 0 the inner action is given no time and none is handed on.
    dt = factor_ > 0 ? d / factor_ : 0;
    return done;
  }

 private:
  ActionPtr inner_;
  double factor_;
};

}  // namespace

ActionPtr moveTo(double d, Vec2 p) {
  return std::make_shared<MoveTo>(d, p, false);
}
ActionPtr moveBy(double d, Vec2 v) {
  return std::make_shared<MoveTo>(d, v, true);
}
ActionPtr scaleTo(double d, float s) {
  return std::make_shared<ScaleTo>(d, s, s, false);
}
ActionPtr scaleTo(double d, float sx, float sy) {
  return std::make_shared<ScaleTo>(d, sx, sy, false);
}
ActionPtr scaleBy(double d, float s) {
  return std::make_shared<ScaleTo>(d, s, s, true);
}
ActionPtr scaleBy(double d, float sx, float sy) {
  return std::make_shared<ScaleTo>(d, sx, sy, true);
}
ActionPtr rotateTo(double d, float deg) {
  return std::make_shared<RotateTo>(d, deg, Axis::Z, false);
}
ActionPtr rotateBy(double d, float deg) {
  return std::make_shared<RotateTo>(d, deg, Axis::Z, true);
}
ActionPtr rotateXTo(double d, float deg) {
  return std::make_shared<RotateTo>(d, deg, Axis::X, false);
}
ActionPtr rotateYTo(double d, float deg) {
  return std::make_shared<RotateTo>(d, deg, Axis::Y, false);
}
ActionPtr rotateXBy(double d, float deg) {
  return std::make_shared<RotateTo>(d, deg, Axis::X, true);
}
ActionPtr rotateYBy(double d, float deg) {
  return std::make_shared<RotateTo>(d, deg, Axis::Y, true);
}
ActionPtr fadeTo(double d, uint8_t o) {
  return std::make_shared<FadeTo>(d, o);
}
ActionPtr fadeIn(double d) {
  return std::make_shared<FadeTo>(d, 255);
}
ActionPtr fadeOut(double d) {
  return std::make_shared<FadeTo>(d, 0);
}
ActionPtr jumpTo(double d, Vec2 p, float h, int n) {
  return std::make_shared<JumpBy>(d, p, h, n, true);
}
ActionPtr jumpBy(double d, Vec2 v, float h, int n) {
  return std::make_shared<JumpBy>(d, v, h, n, false);
}
ActionPtr tintTo(double d, Color3 c) {
  return std::make_shared<TintTo>(d, c);
}
ActionPtr delay(double d) {
  return std::make_shared<Delay>(d);
}

ActionPtr place(Vec2 p) {
  return std::make_shared<Instant>([p](Node* n) { n->setPosition(p); });
}
ActionPtr show() {
  return std::make_shared<Instant>([](Node* n) { n->setVisible(true); });
}
ActionPtr hide() {
  return std::make_shared<Instant>([](Node* n) { n->setVisible(false); });
}
ActionPtr flipX(bool f) {
  return std::make_shared<Instant>([f](Node* n) { n->setFlipX(f); });
}
// The node is ignored. `fn` must not be empty, as calling an empty std::function throws.
ActionPtr call(std::function<void()> fn) {
  return std::make_shared<Instant>([fn = std::move(fn)](Node*) { fn(); });
}
ActionPtr removeSelf() {
  return std::make_shared<Instant>([](Node* n) { n->removeFromParent(true); });
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
  return std::make_shared<Sequence>(std::move(steps));
}
// The parts must be separate objects: the same pointer given twice would be stepped twice per
// frame on one shared clock.
ActionPtr spawn(std::vector<ActionPtr> parts) {
  return std::make_shared<Spawn>(std::move(parts));
}
// The special count is turned into the endless form here. A count of 0 finishes on the first step
// without stepping the inner action.
ActionPtr repeat(ActionPtr a, unsigned times) {
  if (times == kRepeatForever) return repeatForever(std::move(a));
  return std::make_shared<Repeat>(std::move(a), times, false);
}
ActionPtr repeatForever(ActionPtr a) {
  return std::make_shared<Repeat>(std::move(a), 0, true);
}
ActionPtr speed(ActionPtr a, double f) {
  return std::make_shared<Speed>(std::move(a), f);
}

// Instant actions and null also come back unchanged. An eased action is itself an interval action,
// so curves can be nested.
ActionPtr eased(ActionPtr a, ease::Fn fn) {
  auto inner = std::dynamic_pointer_cast<IntervalAction>(a);
  if (!inner) return a;  // composites keep their own timing
  return std::make_shared<Eased>(std::move(inner), std::move(fn));
}
ActionPtr easeBackIn(ActionPtr a) {
  return eased(std::move(a), ease::backIn);
}
ActionPtr easeBackOut(ActionPtr a) {
  return eased(std::move(a), ease::backOut);
}
ActionPtr easeBackInOut(ActionPtr a) {
  return eased(std::move(a), ease::backInOut);
}
ActionPtr easeBounceIn(ActionPtr a) {
  return eased(std::move(a), ease::bounceIn);
}
ActionPtr easeBounceOut(ActionPtr a) {
  return eased(std::move(a), ease::bounceOut);
}
ActionPtr easeElasticOut(ActionPtr a, float period) {
  // The period is captured by value because the curve is called long after this function has
  // returned.
  return eased(std::move(a), [period](float t) { return ease::elasticOut(t, period); });
}
ActionPtr easeSineInOut(ActionPtr a) {
  return eased(std::move(a), ease::sineInOut);
}

ActionPtr animate(std::vector<std::string> frames, double frameDelay) {
  return std::make_shared<Animate>(std::move(frames), frameDelay);
}

}  // namespace eng
