// What the window does with time and input, kept apart from SDL so tests can drive it.
//
// Time: an accumulator turns real seconds into fixed 1/60 s steps, capped so that a stall does
// not replay seconds of game time. Input: the mouse and every finger compete for one touch;
// whoever goes down first owns it until it goes up, and a second finger is ignored meanwhile.
// The game gets at most one input event per step (moves in between are merged), which is what
// the script driver does too, so a recording replays frame for frame.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>

#include "desktop/recorder.h"
#include "engine/types.h"

class KeyboardPlay;

namespace eng {
class Application;
}

namespace desk {

class Session {
 public:
  static constexpr int64_t kMouse = std::numeric_limits<int64_t>::min();
  static constexpr int kMaxStepsPerAdvance = 5;
  static constexpr double kMaxRealSeconds = 0.25;

  // `app` gets the background and foreground calls; without one (the demo) the director's
  // frame loop is stopped and started directly.
  explicit Session(eng::Application* app = nullptr) : app_(app) {}

  // Pointer positions in drawable pixels, origin top left.
  void pointerDown(int64_t source, eng::Vec2 pixel);
  void pointerMove(int64_t source, eng::Vec2 pixel);
  void pointerUp(int64_t source, eng::Vec2 pixel);
  void backKey();
  // A touch in progress ends where it was (something is shown over the game), also a tool held
  // by a sticky drag.
  void cancelTouch();
  // A finger is down, or a sticky drag holds a tool.
  bool touchActive() const { return active_ || stuck_; }

  // Sticky drag, for children who cannot keep a finger down: a tap that takes the tool the hint
  // hand shows keeps it in hand with no finger down; the pointer's moves carry it (a mouse
  // hovering; a finger put down again drags it on), and the next lift puts it down there.
  void setStickyDrag(bool on) { sticky_ = on; }
  bool holdingStickyTool() const { return stuck_; }
  size_t pendingEvents() const { return pending_.size(); }

  // Focus lost or window minimised: a touch in progress ends where it was, and the application
  // enters the background (its frame loop stops). Both are idempotent.
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return background_; }

  // Runs the fixed steps that `realSeconds` of wall time ask for; returns how many ran.
  int advance(double realSeconds);
  // One fixed step: the next queued input event, if any, then the frame.
  void step();

  // Keyboard and switch play: its touches go to the game in the steps no finger uses, and it
  // watches every frame. While it plays a gesture, fingers wait.
  void setKeyboard(KeyboardPlay* k) { keyboard_ = k; }

  void setRecorder(std::unique_ptr<Recorder> r) { recorder_ = std::move(r); }
  Recorder* recorder() const { return recorder_.get(); }

 private:
  struct Pending {
    enum Kind { Down, Move, Up, Back } kind;
    eng::Vec2 world;
  };
  void push(Pending p);
  void feed(const Pending& p);

  eng::Application* app_;
  std::deque<Pending> pending_;
  bool active_ = false;
  int64_t owner_ = 0;
  eng::Vec2 last_;
  bool sticky_ = false;
  bool pickingUp_ = false;  // this touch may take the hint's tool: its lift is held back
  bool stuck_ = false;      // the game's touch goes on with no finger down
  eng::Vec2 downAt_;
  bool background_ = false;
  double accumulator_ = 0;
  std::unique_ptr<Recorder> recorder_;
  KeyboardPlay* keyboard_ = nullptr;
};

}  // namespace desk
