// The grown-ups' gate: a small overlay that stands between a child and anything that leaves the
// game (quitting in kiosk mode, a web page). It shows a three-digit number spelled out in words
// and a keypad of numerals: a grown-up reads the words and types the number in a few seconds, on
// the keypad or the keyboard; a child who cannot read yet has one chance in 900 per opening, as
// a wrong number closes the gate. The one line to read is for the grown-up; there is nothing a
// child needs to read, and nothing else on it. It closes by itself after kTimeout seconds
// without a touch or a key, and on its close button or the back key.
//
// It counts time in the game's fixed steps (step()), takes touches in the design space and is
// drawn from view() over the game; it never touches the game itself.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/types.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace desk {

// The numbers successive gates show: drawn from a generator of their own, so opening a gate
// never changes what the game's random draws are (a recording still replays).
class GateNumbers {
 public:
  explicit GateNumbers(uint32_t seed) : random_(seed ^ 0x9e3779b9u) {}
  int next() { return std::uniform_int_distribution<int>(100, 999)(random_); }

 private:
  std::mt19937 random_;
};

class ParentalGate {
 public:
  enum class State { Open, Passed, Closed };
  static constexpr double kTimeout = 20.0;  // seconds without input
  static constexpr int kDigits = 3;

  // `number` is the one to type, 100 to 999.
  explicit ParentalGate(int number);
  ParentalGate(const ParentalGate&) = delete;
  ParentalGate& operator=(const ParentalGate&) = delete;

  int number() const { return number_; }
  const std::string& entered() const { return entered_; }
  State state() const { return state_; }

  // A touch began at `p` (design space): a key, the close button, or nothing.
  void touch(eng::Vec2 p);
  // A typed key: '0' to '9' enter a digit, '\b' takes the last one back, 27 (escape or the back
  // key) closes the gate.
  void key(int c);
  // One fixed step of game time.
  void step();

  // What to draw over the game, in the design space.
  eng::Node* view() const { return root_.get(); }
  // Where the key for `c` ('0'..'9', '\b') or the close button (27) is, for tests and tools.
  eng::Vec2 keyPosition(int c) const;

  // 472 -> "four hundred seventy-two".
  static std::string inWords(int n);

 private:
  struct Key {
    int code;
    eng::Sprite* sprite;
  };
  void build();
  void showEntered();

  int number_;
  std::string entered_;
  State state_ = State::Open;
  int idleSteps_ = 0;
  eng::Ref<eng::Node> root_;
  std::vector<Key> keys_;
  std::vector<eng::Label*> slots_;
};

}  // namespace desk
