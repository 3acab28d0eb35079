/*
 * Builds the gate's node tree once, in the constructor, then runs a small state machine over it. A
 * touch is matched to a key sprite and its code handed to key(), the path typed keys take too, so
 * both share the typed digits, the idle count and the slot labels. Passed and Closed are final:
 * touch, key and step change the state only while it is Open. Nothing calls back; the outcome is
 * read from state().
 */
#include "desktop/parental_gate.h"

#include <cmath>

#include "engine/label.h"
#include "engine/sprite.h"

namespace desk {

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr int kClose = 27;
// 20 seconds at 60 steps a second is 1200. The added 0.5 makes the cast round to the nearest step
// instead of cutting off a product that came out just below a whole number.
constexpr int kSteps = int(ParentalGate::kTimeout * 60 + 0.5);

// Key faces in rows from the top: 1 2 3 / 4 5 6 / 7 8 9 / take-back 0.
struct KeyPlace {
  int code;
  float x, y;
};
// Centres in design space, where y grows upwards: the 1 2 3 row at 560 sits above the 0 at 185.
// build() and keyPosition() both read this table, so moving a key here moves both.
constexpr KeyPlace kKeys[] = {
    {'1', 244, 560}, {'2', 384, 560}, {'3', 524, 560},  {'4', 244, 435},
    {'5', 384, 435}, {'6', 524, 435}, {'7', 244, 310},  {'8', 384, 310},
    {'9', 524, 310}, {'0', 384, 185}, {'\b', 524, 185}, {kClose, 630, 902},
};

constexpr eng::Color3 kInk{74, 44, 63};

eng::Ref<eng::Label> text(eng::Node* parent, const std::string& s, float size, eng::Vec2 at) {
  eng::Ref<eng::Label> l = eng::Label::create(s, kFont, size, eng::HAlign::Center);
  l->setTextColor(kInk);
  l->setPosition(at);
  parent->addChild(l);
  return l;
}

const char* const kOnes[] = {"",        "one",     "two",       "three",    "four",
                             "five",    "six",     "seven",     "eight",    "nine",
                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                             "fifty", "sixty", "seventy", "eighty", "ninety"};

}  // namespace

// Works down from the hundreds: 472 gives "four hundred", a space, then 72 gives "seventy" and
// "-two". 300 leaves 0, whose entry in kOnes is empty, so neither a space nor a word follows.
// Numbers outside 1 to 999 come back as digits.
std::string ParentalGate::inWords(int n) {
  if (n <= 0 || n > 999) return std::to_string(n);
  std::string words;
  if (n >= 100) {
    words = std::string(kOnes[n / 100]) + " hundred";
    n %= 100;
    if (n) words += " ";
  }
  if (n >= 20) {
    words += kTens[n / 10];
    if (n % 10) words += std::string("-") + kOnes[n % 10];
  } else {
    words += kOnes[n];
  }
  return words;
}

ParentalGate::ParentalGate(int number) : number_(number) {
  build();
}

void ParentalGate::build() {
  root_ = eng::Node::create();
  root_->setContentSize({768, 1024});

  eng::Ref<eng::Sprite> dim = eng::Sprite::create("desktop/gate_dim.png");
  dim->setPosition(384, 512);
  // A picture without a width is left unscaled, which avoids dividing by zero. The target of 800
  // by 1100 reaches past the 768 by 1024 design on each side.
  if (dim->contentSize().width > 0)
    dim->setScale(800 / dim->contentSize().width, 1100 / dim->contentSize().height);
  root_->addChild(dim);

  eng::Ref<eng::Sprite> card = eng::Sprite::create("desktop/gate_card.png");
  card->setPosition(384, 530);
  root_->addChild(card);

  text(root_.get(), "Grown-ups: type this number", 30, {370, 876});
  text(root_.get(), inWords(number_), 40, {384, 800});

  for (int i = 0; i < kDigits; ++i) {
    eng::Vec2 at{264.0f + 120.0f * float(i), 690};
    eng::Ref<eng::Sprite> slot = eng::Sprite::create("desktop/gate_slot.png");
    slot->setPosition(at);
    root_->addChild(slot);
    // A plain pointer is enough because the label is a child of root_, which lives as long as the
    // gate.
    slots_.push_back(text(root_.get(), "", 60, at).get());
  }

  for (const KeyPlace& k : kKeys) {
    const char* picture = k.code == kClose ? "desktop/gate_close.png"
                          : k.code == '\b' ? "desktop/gate_takeback.png"
                                           : "desktop/gate_key.png";
    eng::Ref<eng::Sprite> face = eng::Sprite::create(picture);
    face->setPosition(k.x, k.y);
    root_->addChild(face);
    if (k.code >= '0' && k.code <= '9')
      text(root_.get(), std::string(1, char(k.code)), 56, {k.x, k.y});
    keys_.push_back({k.code, face.get()});
  }
}

eng::Vec2 ParentalGate::keyPosition(int c) const {
  for (const KeyPlace& k : kKeys)
    if (k.code == c) return {k.x, k.y};
  return {-1, -1};
}

void ParentalGate::touch(eng::Vec2 p) {
  if (state_ != State::Open) return;
  // Done before the search, so a touch that misses the keys also restarts the idle time.
  idleSteps_ = 0;
  for (const Key& k : keys_)
    if (k.sprite->boundingBox().containsPoint(p)) {
      key(k.code);
      return;
    }
}

void ParentalGate::key(int c) {
  if (state_ != State::Open) return;
  idleSteps_ = 0;
  if (c == kClose) {
    state_ = State::Closed;
  } else if (c == '\b') {
    if (!entered_.empty()) entered_.pop_back();
  } else if (c >= '0' && c <= '9') {
    entered_ += char(c);
    // The third digit decides at once, with no confirming key, so take-back can only mend the
    // first two. For 472, "47" waits and "471" closes the gate.
    if (int(entered_.size()) == kDigits)
      state_ = entered_ == std::to_string(number_) ? State::Passed : State::Closed;
  }
  showEntered();
}

void ParentalGate::showEntered() {
  for (size_t i = 0; i < slots_.size(); ++i)
    slots_[i]->setString(i < entered_.size() ? std::string(1, entered_[i]) : "");
}

void ParentalGate::step() {
  if (state_ == State::Open && ++idleSteps_ >= kSteps) state_ = State::Closed;
}

}  // namespace desk
