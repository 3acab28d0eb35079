#include "game/app/keyboard_play.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace {

using eng::Vec2;

constexpr float kDragStep = 12;    // points a frame along a hint's glide
constexpr float kRubReach = 16;    // how far the rub goes to either side of the spot
constexpr int kRubStroke = 5;      // frames of one stroke of the rub
constexpr float kTakeRadius = 80;  // a finger this close to a hint's start takes its tool
// Pieces, not the room: what is larger than this share of the screen is a background.
constexpr float kMaxThingArea = 0.12f * 768 * 1024;
constexpr float kRingMargin = 8, kRingWidth = 8;
constexpr const char* kRingPicture = "FocusBar.png";
// The scenes' probes: drawn behind the background or fully transparent, never a thing to touch.
constexpr const char* kProbePicture = "CloseNormal.png";
// Never stepped on by the scan, nor anything over it: the level button opens the exit popup.
constexpr const char* kNotScanned = "UI_Level.png";

bool shown(const eng::Node& n) {
  for (const eng::Node* p = &n; p; p = p->parent())
    if (!p->isVisible()) return false;
  return true;
}

eng::Rect worldBox(const eng::Node& n) {
  eng::Rect b = n.boundingBox();
  if (!n.parent()) return b;
  Vec2 a = n.parent()->convertToWorldSpace({b.minX(), b.minY()});
  Vec2 c = n.parent()->convertToWorldSpace({b.maxX(), b.maxY()});
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

void collect(eng::Node& n, std::vector<eng::Node*>& out) {
  if (!n.isVisible() || n.tag() == hints::kHandTag) return;
  for (auto& c : n.children()) collect(*c, out);
  auto* s = dynamic_cast<eng::Sprite*>(&n);
  if (!s || s->fileName().empty() || s->opacity() == 0 || s->fileName() == kProbePicture) return;
  eng::Rect b = worldBox(n);
  float area = b.size.width * b.size.height;
  eng::Size screen = eng::director().designSize();
  Vec2 c{b.midX(), b.midY()};
  if (area < 100 || area > kMaxThingArea) return;
  if (c.x < 0 || c.y < 0 || c.x > screen.width || c.y > screen.height) return;
  out.push_back(&n);
}

Vec2 layerCentre(const eng::Node& n) {
  eng::Rect b = worldBox(n);
  eng::Node* layer = hints::runningLayer();
  Vec2 c{b.midX(), b.midY()};
  return layer ? layer->convertToNodeSpace(c) : c;
}

}  // namespace

KeyboardPlay::KeyboardPlay() = default;
KeyboardPlay::~KeyboardPlay() = default;

std::vector<eng::Node*> KeyboardPlay::answeringThings() {
  std::vector<eng::Node*> out;
  if (eng::Node* layer = hints::runningLayer()) collect(*layer, out);
  // Reading order: rows from the top, left to right in a row.
  auto key = [](eng::Node* n) {
    eng::Rect b = worldBox(*n);
    return std::pair{-std::lround(b.midY() / 80), b.midX()};
  };
  std::stable_sort(out.begin(), out.end(),
                   [&](eng::Node* a, eng::Node* b) { return key(a) < key(b); });
  return out;
}

void KeyboardPlay::observe() {
  watcher_.observe(hints::readHand());
  if (scanning_ && watcher_.hint().kind != hints::HintKind::None) {
    // The hand teaches the next step again: the switch follows it, not the ring.
    scanning_ = false;
    focus_ = nullptr;
  }
  if (focus_) {
    eng::Scene* running = eng::director().runningScene();
    if (!running || focus_->scene() != running || !shown(*focus_)) focus_ = nullptr;
  }
  if (scanning_ && (!focus_ || ++scanFrames_ >= kScanFrames)) scanOn();
  if (!focus_) return;
  if (!ring_) {
    ring_ = eng::Node::create();
    for (int i = 0; i < 4; ++i) ring_->addChild(eng::Sprite::create(kRingPicture));
  }
  eng::Rect b = worldBox(*focus_);
  float x0 = b.minX() - kRingMargin, x1 = b.maxX() + kRingMargin;
  float y0 = b.minY() - kRingMargin, y1 = b.maxY() + kRingMargin;
  // Bottom, top, left, right: bars of the ring's width around the box.
  const float w = kRingWidth;
  const eng::Rect bars[] = {{x0 - w, y0 - w, x1 - x0 + 2 * w, w},
                            {x0 - w, y1, x1 - x0 + 2 * w, w},
                            {x0 - w, y0, w, y1 - y0},
                            {x1, y0, w, y1 - y0}};
  for (int i = 0; i < 4; ++i) {
    eng::Node* bar = ring_->children()[size_t(i)].get();
    eng::Size picture = bar->contentSize();
    if (picture.width <= 0 || picture.height <= 0) continue;
    bar->setPosition(bars[i].midX(), bars[i].midY());
    bar->setScale(bars[i].size.width / picture.width, bars[i].size.height / picture.height);
  }
}

eng::Node* KeyboardPlay::ring() const {
  return focus_ ? ring_.get() : nullptr;
}

bool KeyboardPlay::startsHintDrag(Vec2 world) const {
  const hints::Hint& h = watcher_.hint();
  bool drag = h.kind == hints::HintKind::Move || h.kind == hints::HintKind::DoubleMove ||
              h.kind == hints::HintKind::Path || h.kind == hints::HintKind::Rub;
  if (!drag || h.points.empty()) return false;
  eng::Node* layer = hints::runningLayer();
  Vec2 p = layer ? layer->convertToNodeSpace(world) : world;
  return p.distance(h.points.front()) <= kTakeRadius;
}

void KeyboardPlay::press(Key k) {
  if (busy()) return;  // one gesture at a time
  if (k != Key::Act) {
    scanning_ = false;  // the child steers the ring now
    moveFocus(k);
    return;
  }
  if (focus_) {
    tapAt(layerCentre(*focus_));
  } else if (watcher_.hint().kind != hints::HintKind::None) {
    follow(watcher_.hint());
  } else {
    scanning_ = true;
    scanOn();
  }
}

void KeyboardPlay::scanOn() {
  scanFrames_ = 0;
  std::vector<eng::Node*> things = answeringThings();
  // Leave out the level button and whatever passes over it (a rising mini-game piece): the tap
  // would land on the button.
  std::vector<eng::Rect> avoid;
  for (eng::Node* n : things)
    if (auto* s = dynamic_cast<eng::Sprite*>(n); s && s->fileName() == kNotScanned)
      avoid.push_back(worldBox(*n));
  std::erase_if(things, [&](eng::Node* n) {
    eng::Rect b = worldBox(*n);
    return std::any_of(avoid.begin(), avoid.end(),
                       [&](const eng::Rect& a) { return a.intersectsRect(b); });
  });
  if (things.empty()) {
    focus_ = nullptr;
    return;
  }
  auto at = std::find(things.begin(), things.end(), focus_.get());
  focus_ = at == things.end() || at + 1 == things.end() ? things.front() : *(at + 1);
}

void KeyboardPlay::moveFocus(Key k) {
  std::vector<eng::Node*> things = answeringThings();
  if (things.empty()) {
    focus_ = nullptr;
    return;
  }
  auto at = std::find(things.begin(), things.end(), focus_.get());
  if (at == things.end()) {
    focus_ = k == Key::Previous ? things.back() : things.front();
    return;
  }
  size_t i = size_t(at - things.begin());
  if (k == Key::Next) {
    focus_ = things[(i + 1) % things.size()];
    return;
  }
  if (k == Key::Previous) {
    focus_ = things[(i + things.size() - 1) % things.size()];
    return;
  }
  // An arrow: the nearest thing that lies that way, sideways distance counting double.
  Vec2 dir = k == Key::Left    ? Vec2{-1, 0}
             : k == Key::Right ? Vec2{1, 0}
             : k == Key::Up    ? Vec2{0, 1}
                               : Vec2{0, -1};
  eng::Rect from = worldBox(*focus_);
  eng::Node* best = nullptr;
  float bestCost = 0;
  for (eng::Node* n : things) {
    if (n == focus_.get()) continue;
    eng::Rect b = worldBox(*n);
    Vec2 d{b.midX() - from.midX(), b.midY() - from.midY()};
    float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;
    float side = std::abs(d.x * dir.y - d.y * dir.x);
    float cost = along + 2 * side;
    if (!best || cost < bestCost) {
      best = n;
      bestCost = cost;
    }
  }
  if (best) focus_ = best;
}

void KeyboardPlay::tapAt(Vec2 p) {
  script_ = {{eng::TouchPhase::Began, p}, {eng::TouchPhase::Ended, p}};
  played_ = 0;
}

void KeyboardPlay::follow(const hints::Hint& h) {
  if (h.points.empty()) return;
  if (h.kind == hints::HintKind::Pulse) {
    tapAt(h.points.front());
    return;
  }
  script_.clear();
  played_ = 0;
  script_.push_back({eng::TouchPhase::Began, h.points.front()});
  for (size_t i = 1; i < h.points.size(); ++i) {
    Vec2 a = h.points[i - 1], b = h.points[i];
    int n = std::max(1, int(std::ceil(a.distance(b) / kDragStep)));
    for (int k = 1; k <= n; ++k)
      script_.push_back({eng::TouchPhase::Moved, a + (b - a) * (float(k) / float(n))});
  }
  Vec2 end = h.points.back();
  if (h.kind == hints::HintKind::Rub) {
    // To and fro across the spot, as the hand showed it.
    for (int f = 0; f < kRubFrames; ++f) {
      float phase = float(f % (2 * kRubStroke)) / float(kRubStroke);  // 0..2
      float x =
          phase <= 1 ? -kRubReach + 2 * kRubReach * phase : kRubReach - 2 * kRubReach * (phase - 1);
      script_.push_back({eng::TouchPhase::Moved, end + Vec2{x, 0}});
    }
  }
  script_.push_back({eng::TouchPhase::Moved, end});
  script_.push_back({eng::TouchPhase::Ended, end});
}

std::optional<KeyboardPlay::Touch> KeyboardPlay::next() {
  if (played_ >= script_.size()) {
    script_.clear();
    played_ = 0;
    return std::nullopt;
  }
  const Step& s = script_[played_++];
  eng::Node* layer = hints::runningLayer();
  Touch t{s.phase, layer ? layer->convertToWorldSpace(s.at) : s.at};
  if (played_ >= script_.size()) {
    script_.clear();
    played_ = 0;
  }
  return t;
}
