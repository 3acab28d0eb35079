// Playing without dragging: the keyboard or a single switch. Space or Enter (the switch) does the
// step the hint hand shows, as a child copying the hand would: a tap where it pulses, a drag
// along its glide, a glide and a rub where it rubs. The arrow keys and Tab move a focus ring
// over the things on the screen that answer a touch; while the ring shows, Space or Enter taps
// what it is on. With no hint and no ring, Space or Enter starts scanning: the ring steps on by
// itself from one thing to the next every kScanFrames, and the next press taps what it is on,
// so one switch is enough where the hand shows nothing (a mini-game). The scan leaves the level
// button out, and anything passing over it (either would open the exit popup), and stops as
// soon as a hint hand shows.
//
// It only reads the running scene and hands the runner touches, one a frame (next()), which go
// to the game as any finger's would: recorded, replayed, dispatched the same way.
#pragma once

#include <optional>
#include <vector>

#include "engine/input.h"
#include "engine/ref.h"
#include "engine/types.h"
#include "game/effects/hint_reading.h"

namespace eng {
class Node;
}

class KeyboardPlay {
 public:
  enum class Key { Act, Next, Previous, Left, Right, Up, Down };
  struct Touch {
    eng::TouchPhase phase;
    eng::Vec2 world;
  };
  // Frames a rub goes to and fro at the spot before the finger lifts.
  static constexpr int kRubFrames = 150;
  // Frames the scanning ring rests on each thing.
  static constexpr int kScanFrames = 72;

  KeyboardPlay();
  ~KeyboardPlay();

  // After every frame: follows the hint hand and what the ring is on.
  void observe();
  void press(Key k);
  // The touch to hand the game this frame, if a gesture is under way.
  std::optional<Touch> next();
  bool busy() const { return !script_.empty(); }
  const hints::Hint& hint() const { return watcher_.hint(); }
  // Whether a finger put down at `world` takes the tool of the hint now shown (a drag or rub).
  bool startsHintDrag(eng::Vec2 world) const;

  // The ring to draw over the game, in the design space; null when nothing has focus.
  eng::Node* ring() const;
  // What the ring is on (null for nothing), and whether it moves by itself.
  const eng::Node* focus() const { return focus_.get(); }
  bool scanning() const { return scanning_; }
  // The things a touch may answer on the running scene, in reading order.
  static std::vector<eng::Node*> answeringThings();

 private:
  void moveFocus(Key k);
  void scanOn();
  void tapAt(eng::Vec2 layerPoint);
  void follow(const hints::Hint& h);

  hints::HintWatcher watcher_;
  // Layer points, one a frame, with the phase of each.
  struct Step {
    eng::TouchPhase phase;
    eng::Vec2 at;
  };
  std::vector<Step> script_;
  size_t played_ = 0;
  eng::Ref<eng::Node> focus_;
  eng::Ref<eng::Node> ring_;
  bool scanning_ = false;
  int scanFrames_ = 0;
};
