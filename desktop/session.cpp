#include "desktop/session.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "game/app/keyboard_play.h"
#include "headless/script_driver.h"

namespace desk {

namespace {

// Events held for the next steps; more than this means the game is not stepping (it would
// take seconds to catch up), so the oldest give way.
constexpr size_t kMaxPending = 256;
// A touch that travels further than this between down and up is a drag, not a sticky pick-up.
constexpr float kTapTravel = 24;

const eng::Node* runningLayer() {
  eng::Scene* s = eng::director().runningScene();
  if (!s) return nullptr;
  return s->children().empty() ? s : s->children().front().get();
}

}  // namespace

void Session::push(Pending p) {
  if (p.kind == Pending::Move && !pending_.empty() && pending_.back().kind == Pending::Move) {
    pending_.back() = p;
    return;
  }
  if (pending_.size() >= kMaxPending) pending_.pop_front();
  pending_.push_back(p);
}

void Session::pointerDown(int64_t source, eng::Vec2 pixel) {
  if (active_ || background_) return;  // one touch at a time
  if (keyboard_ && keyboard_->busy()) return;
  active_ = true;
  owner_ = source;
  last_ = eng::director().pixelToDesign(pixel);
  if (stuck_) {
    // The held tool comes to the finger, follows it, and is put down where it lifts.
    push({Pending::Move, last_});
    return;
  }
  downAt_ = last_;
  pickingUp_ = sticky_ && keyboard_ && keyboard_->startsHintDrag(last_);
  push({Pending::Down, last_});
}

void Session::pointerMove(int64_t source, eng::Vec2 pixel) {
  if (stuck_ && !active_) {
    // A hovering mouse carries the held tool.
    if (source != kMouse) return;
    last_ = eng::director().pixelToDesign(pixel);
    push({Pending::Move, last_});
    return;
  }
  if (!active_ || source != owner_) return;
  last_ = eng::director().pixelToDesign(pixel);
  push({Pending::Move, last_});
}

void Session::pointerUp(int64_t source, eng::Vec2 pixel) {
  if (!active_ || source != owner_) return;
  active_ = false;
  last_ = eng::director().pixelToDesign(pixel);
  if (pickingUp_ && !stuck_ && last_.distance(downAt_) <= kTapTravel) {
    // A tap on the tool: it stays in hand until the next lift.
    pickingUp_ = false;
    stuck_ = true;
    return;
  }
  pickingUp_ = false;
  stuck_ = false;
  push({Pending::Up, last_});
}

void Session::backKey() {
  if (!background_) push({Pending::Back, {}});
}

void Session::cancelTouch() {
  if (!active_ && !stuck_) return;
  active_ = false;
  stuck_ = false;
  pickingUp_ = false;
  push({Pending::Up, last_});
}

void Session::enterBackground() {
  if (background_) return;
  // The button may come up in another window; the game must not keep a tool in hand for ever.
  cancelTouch();
  background_ = true;
  if (app_)
    app_->applicationDidEnterBackground();
  else
    eng::director().stopAnimation();
}

void Session::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (app_)
    app_->applicationWillEnterForeground();
  else
    eng::director().startAnimation();
}

void Session::feed(const Pending& p) {
  auto& d = eng::director();
  if (p.kind == Pending::Back) {
    if (recorder_) recorder_->event(d.frameCount(), "back");
    d.queueInput(
        {eng::InputEvent::KeyRelease, eng::TouchPhase::Began, {}, int(eng::KeyCode::Back)});
    return;
  }
  // The point goes through the script's own text and back, so a replay of the recording
  // computes exactly the world point the game got here.
  eng::Vec2 layerPoint = p.world;
  if (const eng::Node* layer = runningLayer()) layerPoint = layer->convertToNodeSpace(p.world);
  layerPoint = Recorder::roundPoint(layerPoint);
  static constexpr const char* kNames[] = {"down", "move", "up"};
  static constexpr eng::TouchPhase kPhases[] = {eng::TouchPhase::Began, eng::TouchPhase::Moved,
                                                eng::TouchPhase::Ended};
  if (recorder_) recorder_->event(d.frameCount(), kNames[p.kind], layerPoint);
  d.queueInput({eng::InputEvent::TouchEvent, kPhases[p.kind],
                eng::ScriptDriver::layerToWorld(layerPoint), 0});
}

void Session::step() {
  auto& d = eng::director();
  if (!d.isAnimating()) return;  // a stopped loop dispatches nothing; keep the events
  if (!pending_.empty()) {
    feed(pending_.front());
    pending_.pop_front();
  } else if (keyboard_ && !active_ && !stuck_) {
    if (auto t = keyboard_->next()) {
      Pending::Kind kind = t->phase == eng::TouchPhase::Began   ? Pending::Down
                           : t->phase == eng::TouchPhase::Moved ? Pending::Move
                                                                : Pending::Up;
      feed({kind, t->world});
    }
  }
  d.stepFrame();
  if (keyboard_) keyboard_->observe();
}

int Session::advance(double realSeconds) {
  constexpr double kStep = eng::Director::kStep;
  if (!eng::director().isAnimating()) {
    accumulator_ = 0;
    return 0;
  }
  // A 60 Hz display reports intervals a hair either side of one step; taking them as exactly
  // one keeps one step per frame instead of alternating zero and two.
  if (std::abs(realSeconds - kStep) < 0.0005) realSeconds = kStep;
  accumulator_ += std::clamp(realSeconds, 0.0, kMaxRealSeconds);
  int steps = 0;
  while (accumulator_ + 1e-9 >= kStep && steps < kMaxStepsPerAdvance) {
    step();
    accumulator_ -= kStep;
    ++steps;
  }
  if (accumulator_ > kStep) accumulator_ = 0;  // a stall is not replayed afterwards
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

}  // namespace desk
