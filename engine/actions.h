// Timed actions. A chain reads like the sentence that describes it:
//   node->runAction(sequence(delay(1), moveBy(1, {0, -500}), call([this] { armNextStep(); })));
// Every action passes unused time on (step consumes from dt and leaves the rest), so a chain of
// steps loses no time between them. An action is started by runAction and runs once.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/types.h"

namespace eng {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action {
 public:
  virtual ~Action() = default;
  // Begins (or restarts) the action on target, reading its start values now.
  virtual void start(Node* target);
  // Advances by dt. Returns true when finished; dt is left holding the unused time.
  virtual bool step(double& dt) = 0;
  // Stops the action and any inner actions; a stopped action does nothing more.
  virtual void stop() { stopped_ = true; }
  virtual double duration() const { return 0; }
  bool isStopped() const { return stopped_; }
  Node* target() const { return target_; }
  int tag = -1;

 protected:
  Node* target_ = nullptr;
  bool stopped_ = false;
};

// An action with a duration whose effect is a function of the fraction t in [0, 1].
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double d) : duration_(d < 0 ? 0 : d) {}
  void start(Node* target) override;
  bool step(double& dt) override;
  double duration() const override { return duration_; }
  virtual void update(float t) = 0;

 protected:
  double duration_;
  double elapsed_ = 0;
};

// --- builders ---
ActionPtr moveTo(double d, Vec2 p);
ActionPtr moveBy(double d, Vec2 delta);
ActionPtr scaleTo(double d, float s);
ActionPtr scaleTo(double d, float sx, float sy);
ActionPtr scaleBy(double d, float s);
ActionPtr scaleBy(double d, float sx, float sy);
// Screen-plane turn, degrees clockwise. rotateTo takes the shorter way round.
ActionPtr rotateTo(double d, float deg);
ActionPtr rotateBy(double d, float deg);
// Turns about the x and y axes (the tilt).
ActionPtr rotateXTo(double d, float deg);
ActionPtr rotateYTo(double d, float deg);
ActionPtr rotateXBy(double d, float deg);
ActionPtr rotateYBy(double d, float deg);
ActionPtr fadeTo(double d, uint8_t opacity);
ActionPtr fadeIn(double d);
ActionPtr fadeOut(double d);
ActionPtr jumpTo(double d, Vec2 p, float height, int jumps);
ActionPtr jumpBy(double d, Vec2 delta, float height, int jumps);
ActionPtr tintTo(double d, Color3 c);
ActionPtr place(Vec2 p);
ActionPtr show();
ActionPtr hide();
ActionPtr flipX(bool f);
ActionPtr delay(double d);
ActionPtr call(std::function<void()> fn);
ActionPtr removeSelf();
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
template <class... A>
ActionPtr sequence(ActionPtr first, A... rest) {
  return sequence(std::vector<ActionPtr>{std::move(first), std::move(rest)...});
}
template <class... A>
ActionPtr spawn(ActionPtr first, A... rest) {
  return spawn(std::vector<ActionPtr>{std::move(first), std::move(rest)...});
}
ActionPtr repeat(ActionPtr a, unsigned times);
ActionPtr repeatForever(ActionPtr a);
ActionPtr speed(ActionPtr a, double factor);
// Eases an interval action (move, scale, rotate, fade, jump, tint, delay).
ActionPtr eased(ActionPtr a, ease::Fn fn);
ActionPtr easeBackIn(ActionPtr a);
ActionPtr easeBackOut(ActionPtr a);
ActionPtr easeBackInOut(ActionPtr a);
ActionPtr easeBounceIn(ActionPtr a);
ActionPtr easeBounceOut(ActionPtr a);
ActionPtr easeElasticOut(ActionPtr a, float period = 0.3f);
ActionPtr easeSineInOut(ActionPtr a);
// Shows the pictures in turn, `frameDelay` seconds each, on a sprite target.
ActionPtr animate(std::vector<std::string> frames, double frameDelay);

}  // namespace eng
