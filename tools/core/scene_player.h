// Plays the running scene the way its hint hand teaches: watch the hand for one cycle, then tap
// where it pulses or drag along its glide. When the same glide comes back after a plain drag,
// the step wants more than a drop: the next try drags there and keeps rubbing in small loops,
// as it does at once for a hint shown as a rub (a glide, then to and fro),
// finger down, until the scene moves on (a new hint shows, or the scene changes). A pulse that
// a tap does not answer is tried as a press, then rubbed. Registered strategies take their turn
// first; with neither a hint nor a strategy, after a while the player taps what moves, as a
// child would.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tools/core/hint.h"
#include "tools/core/player.h"

namespace tools {

struct ScenePlayOptions {
  double rubSeconds = 20;     // longest rub of one try
  double idleTapAfter = 3.0;  // seconds with no hint and no strategy before tapping what moves
  // Pictures never tapped by the idle tapper (buttons that leave the scene), by prefix.
  std::vector<std::string> idleTapSkip = {"UI_"};
  std::function<void(const std::string&)> say;  // one line per action (may be empty)
};

class ScenePlayer {
 public:
  explicit ScenePlayer(Player& p, ScenePlayOptions o = {});

  // One round in the running scene: a strategy's turn, or one hint followed, or a few idle
  // frames.
  void round();

  // Changes whenever the hint steps on: a different hint, or the same one shown anew (counted
  // up to a few times, so a tool that keeps falling back to the tray is not progress for ever).
  std::string progressKey() const;
  const Hint& lastHint() const { return last_; }
  // How often a rub had to leave the point the hint showed and search nearby for a spot that
  // works. Every hint of the game should be followable as shown: this stays 0.
  int searches() const { return searches_; }
  // Forget what was tried (a new scene).
  void reset();

 private:
  void act(const Hint& h, int attempt);
  void dragPath(const std::vector<Vec2>& pts, bool keepDown);
  // Loops around `at` with the finger down until the scene moves on or time is up. When loops
  // on the target change nothing, it searches nearby finger spots (a tool may test a point held
  // away from the finger) and keeps to the first that does, for this and later rubs. Returns
  // whether the scene answered.
  bool rub(Vec2 at, double maxSeconds);
  // Sum of what a rub changes on screen (opacity and visibility of shown nodes).
  long effectLevel() const;
  bool idleTap();

  Player& p_;
  ScenePlayOptions o_;
  Hint last_;
  int rearms_ = 0;
  bool handWasGone_ = true;
  std::map<std::string, int> attempts_;
  int rubEffects_ = 0;
  int searches_ = 0;
  std::optional<Vec2> learned_;
  double idleSince_ = -1;
  double lastIdleTap_ = -1;
  size_t idleIndex_ = 0;
};

}  // namespace tools
