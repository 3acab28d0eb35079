// What each track of a skeleton plays: the current entry and the ones queued behind it.
// Times are kept in double so long-running loops do not lose precision.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace eng {

class AnimationTracks {
 public:
  explicit AnimationTracks(const SkeletonData& data) : data_(&data) {}

  void set(int track, int animation, bool loop);
  void add(int track, int animation, bool loop, float delay);
  void update(double dt);
  // Animation index playing on the track, or -1.
  int current(int track) const;

  struct Playing {
    int animation;
    float time;  // inside the animation, after looping or holding at the end
  };
  // Tracks in increasing order; the later ones override the earlier ones.
  std::vector<Playing> playing() const;

 private:
  struct Entry {
    int animation = 0;
    bool loop = false;
    float delay = 0;
    double time = 0;
    double nextStartAt = -1;  // in this entry's time; -1 while nothing is queued behind it
  };
  struct Track {
    std::optional<Entry> current;
    std::deque<Entry> queue;
    double idle = 0;  // time an empty track has waited for its first queued entry
  };
  void scheduleNext(Track& t);
  float duration(const Entry& e) const;

  const SkeletonData* data_;
  std::map<int, Track> tracks_;
};

}  // namespace eng
