// Reading the hint hand, as a child copying it reads it: the keyboard and switch play of the game
// and the tools' autoplayer share it. The hand is the node tagged 101 anywhere in the running
// scene (on the layer or on a tool); its fingertip is its anchor point, so where it points is its
// position in its parent's space. Watching it for one cycle tells what it teaches:
//   a pulse in place (it scales)           -> tap there
//   a glide from one point to another      -> drag from the first to the second
//   a glide through three points           -> drag through the three
//   a glide, then to and fro at its end    -> drag there and rub
#pragma once

#include <string>
#include <vector>

#include "engine/types.h"

namespace eng {
class Node;
}

namespace hints {

using eng::Vec2;

inline constexpr int kHandTag = 101;

struct HandSample {
  bool present = false;
  bool onScreen = false;  // the hand waits at (100000, 100000) until its motion starts
  Vec2 pos;               // fingertip, layer coordinates
  float scale = 1;
};

// The running scene's layer (its first child), or the scene when it has none.
eng::Node* runningLayer();
// The hand of the running scene as it is now.
HandSample readHand();

enum class HintKind { None, Pulse, Move, DoubleMove, Path, Rub };

struct Hint {
  HintKind kind = HintKind::None;
  std::vector<Vec2> points;  // one for a pulse, two for a move or a rub, three for a double move
  bool complete = false;     // a whole cycle was seen
  // Kind and points rounded to 4 points, to tell one hint from another.
  std::string signature() const;
  std::string describe() const;
};

// Classifies the samples of one watch, oldest first. `fresh` says the first sample is the first
// frame the hand showed on screen, so a motion seen from there starts a cycle.
Hint classifyHint(const std::vector<HandSample>& samples, bool fresh);

// Keeps the fewest points of a polyline that stay within `epsilon` of it (Ramer-Douglas-Peucker).
std::vector<Vec2> simplifyPath(const std::vector<Vec2>& pts, float epsilon);

// Follows the hand one frame at a time (a sample a frame) and keeps what it shows now: the
// samples since it came on screen, the last few seconds of them.
class HintWatcher {
 public:
  static constexpr size_t kMaxSamples = 600;
  void observe(const HandSample& s);
  const Hint& hint() const { return hint_; }
  void reset();

 private:
  std::vector<HandSample> samples_;
  Hint hint_;
  bool fresh_ = true;
};

}  // namespace hints
