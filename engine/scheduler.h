// The process-wide lists of running timers and actions. Both are kept in the order items were
// started, so a frame always runs them in that order. Entries point at their node without owning
// it; a node marks its entries dead when it is destroyed or cleaned up, and the lists drop dead
// entries after each walk, so a callback may remove anything (its own node included) safely.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

struct ActionEntry {
  Node* target = nullptr;
  ActionPtr action;
  uint64_t createdFrame = 0;
  bool dead = false;
};

struct TimerEntry {
  Node* target = nullptr;
  std::string key;
  TimerFn fn;
  double interval = 0;
  double nextThreshold = 0;  // time that must accrue before the next call
  unsigned repeat = 0;       // extra calls after the first; kRepeatForever for ever
  unsigned fired = 0;
  double elapsed = 0;
  bool once = false;
  bool everyFrame = false;
  uint64_t createdFrame = 0;
  bool dead = false;
};

struct Node::Owned {
  std::vector<std::shared_ptr<ActionEntry>> actions;
  std::vector<std::shared_ptr<TimerEntry>> timers;
};

class Scheduler {
 public:
  // Comparisons of accrued time allow this much slack, so that 60 steps of 1/60 s count as 1 s.
  static constexpr double kEpsilon = 1e-6;

  void addAction(Node* target, ActionPtr action);
  void addTimer(std::shared_ptr<TimerEntry> timer);

  // One frame's timer phase and action phase. Items created during frame `frame` get no time in
  // that frame (actions get a zero-length first step, so instant ones finish at once).
  void updateTimers(double dt);
  void updateActions(double dt);

  void setFrame(uint64_t f) { frame_ = f; }
  uint64_t frame() const { return frame_; }

  size_t actionEntryCount() const { return actions_.size(); }
  size_t timerEntryCount() const { return timers_.size(); }
  void noteDeadAction() { ++deadActions_; }
  void noteDeadTimer() { ++deadTimers_; }

  // Drops everything (tests and shutdown).
  void clear();

 private:
  std::vector<std::shared_ptr<ActionEntry>> actions_;
  std::vector<std::shared_ptr<TimerEntry>> timers_;
  size_t deadActions_ = 0;
  size_t deadTimers_ = 0;
  uint64_t frame_ = 0;
};

Scheduler& scheduler();

}  // namespace eng
