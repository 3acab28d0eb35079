#include "engine/skeleton/animation_tracks.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Slack when comparing accrued time, so that 60 steps of 1/60 s make exactly one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

float AnimationTracks::duration(const Entry& e) const {
  return data_->animations[size_t(e.animation)].duration;
}

void AnimationTracks::set(int track, int animation, bool loop) {
  Track& t = tracks_[track];
  t.current = Entry{animation, loop, 0, 0, -1};
  t.queue.clear();
  t.idle = 0;
}

void AnimationTracks::add(int track, int animation, bool loop, float delay) {
  Track& t = tracks_[track];
  delay = std::max(delay, 0.f);
  if (!t.current && t.queue.empty() && delay <= 0) {
    t.current = Entry{animation, loop, 0, 0, -1};
    return;
  }
  t.queue.push_back(Entry{animation, loop, delay, 0, -1});
  if (t.current && t.queue.size() == 1) scheduleNext(t);
}

// The entry behind the current one starts when the current one ends: a non-looping one at its
// duration (or now, if it already ended), a looping one at the end of the loop it is in.
void AnimationTracks::scheduleNext(Track& t) {
  Entry& cur = *t.current;
  if (t.queue.empty()) {
    cur.nextStartAt = -1;
    return;
  }
  double d = duration(cur);
  double end;
  if (!cur.loop)
    end = std::max(d, cur.time);
  else if (d > 0)
    end = (std::floor(cur.time / d + kTimeSlack) + 1) * d;
  else
    end = cur.time;
  cur.nextStartAt = end + t.queue.front().delay;
}

void AnimationTracks::update(double dt) {
  for (auto& [index, t] : tracks_) {
    if (!t.current) {
      if (t.queue.empty()) continue;
      t.idle += dt;
      if (t.idle + kTimeSlack < t.queue.front().delay) continue;
      Entry first = t.queue.front();
      t.queue.pop_front();
      first.time = std::max(0.0, t.idle - first.delay);
      t.current = first;
      t.idle = 0;
      scheduleNext(t);
    } else {
      t.current->time += dt;
    }
    // Bounded: a chain of zero-length entries may all end within one step.
    for (int guard = 0; guard < 64; ++guard) {
      Entry& cur = *t.current;
      if (cur.nextStartAt < 0 || cur.time + kTimeSlack < cur.nextStartAt) break;
      double leftover = std::max(0.0, cur.time - cur.nextStartAt);
      Entry next = t.queue.front();
      t.queue.pop_front();
      next.time = leftover;
      t.current = next;
      scheduleNext(t);
    }
  }
}

int AnimationTracks::current(int track) const {
  auto it = tracks_.find(track);
  if (it == tracks_.end() || !it->second.current) return -1;
  return it->second.current->animation;
}

std::vector<AnimationTracks::Playing> AnimationTracks::playing() const {
  std::vector<Playing> out;
  for (auto& [index, t] : tracks_) {
    if (!t.current) continue;
    const Entry& e = *t.current;
    double d = duration(e);
    double time;
    if (d <= 0)
      time = 0;
    else if (e.loop)
      time = std::fmod(e.time + kTimeSlack, d) - kTimeSlack;
    else
      time = std::min(e.time, d);
    out.push_back({e.animation, float(std::max(0.0, time))});
  }
  return out;
}

}  // namespace eng
