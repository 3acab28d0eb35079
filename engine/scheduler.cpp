#include "engine/scheduler.h"

#include <algorithm>

#include "engine/actions.h"

namespace eng {

Scheduler& scheduler() {
  // Never destroyed: nodes that outlive main (a global toolkit layer) still unschedule safely.
  static Scheduler* s = new Scheduler;
  return *s;
}

void Scheduler::addAction(Node* target, ActionPtr action) {
  auto e = std::make_shared<ActionEntry>();
  e->target = target;
  e->action = std::move(action);
  e->createdFrame = frame_;
  e->action->start(target);
  target->owned().actions.push_back(e);
  actions_.push_back(std::move(e));
}

void Scheduler::addTimer(std::shared_ptr<TimerEntry> timer) {
  timer->createdFrame = frame_;
  timers_.push_back(std::move(timer));
}

namespace {

bool active(Node* n) {
  return n && n->isRunning();
}

template <class T>
void dropFromOwner(std::vector<std::shared_ptr<T>>& list, const T* e) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == e) {
      list.erase(list.begin() + long(i));
      return;
    }
}

}  // namespace

void Scheduler::updateTimers(double dt) {
  // Index walk: timers scheduled by callbacks are appended and seen in this same pass (they
  // accrue no time until the next frame).
  for (size_t i = 0; i < timers_.size(); ++i) {
    std::shared_ptr<TimerEntry> t = timers_[i];
    if (t->dead || !active(t->target) || t->createdFrame == frame_) continue;
    Ref<Node> keep(t->target);
    if (t->everyFrame) {
      t->fn(float(dt));
      continue;
    }
    t->elapsed += dt;
    // A long step can owe several calls; each is made, but never more than a bounded number.
    for (int guard = 0; guard < 1000 && !t->dead; ++guard) {
      if (t->elapsed + kEpsilon < t->nextThreshold) break;
      double passed = t->nextThreshold;
      t->elapsed -= t->nextThreshold;
      if (t->elapsed < 0) t->elapsed = 0;
      t->nextThreshold = t->interval;
      bool last = t->once || (t->repeat != kRepeatForever && t->fired >= t->repeat);
      ++t->fired;
      if (last) {
        t->dead = true;
        ++deadTimers_;
        dropFromOwner(t->target->owned().timers, t.get());
      }
      t->fn(float(passed));
      if (t->interval <= 0) break;  // an every-frame timer fires once a frame
    }
  }
  if (deadTimers_ > 0) {
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
    deadTimers_ = 0;
  }
}

void Scheduler::updateActions(double dt) {
  for (size_t i = 0; i < actions_.size(); ++i) {
    std::shared_ptr<ActionEntry> e = actions_[i];
    if (e->dead || !active(e->target)) continue;
    Ref<Node> keep(e->target);
    double d = e->createdFrame == frame_ ? 0.0 : dt;
    bool finished = e->action->step(d);
    if (finished && !e->dead) {
      e->dead = true;
      ++deadActions_;
      dropFromOwner(e->target->owned().actions, e.get());
    }
  }
  if (deadActions_ > 0) {
    std::erase_if(actions_, [](const auto& e) { return e->dead; });
    deadActions_ = 0;
  }
}

void Scheduler::clear() {
  for (auto& e : actions_) e->dead = true;
  for (auto& t : timers_) t->dead = true;
  actions_.clear();
  timers_.clear();
  deadActions_ = deadTimers_ = 0;
  frame_ = 0;
}

}  // namespace eng
