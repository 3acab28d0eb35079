// Answers to a child's touches: the soft "nothing here" of a touch that changes nothing, and the
// twinkles a rubbing tool leaves behind.
#include <vector>

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"

namespace {

constexpr const char* kIdleSound = "Soft Tap.mp3";
// Pieces up to this share of the design area wobble; bigger pictures (the patient, the room)
// would pull their overlaid parts out of line, so they get the ring instead.
constexpr float kWobbleArea = 0.12f * 768 * 1024;
constexpr float kWobbleDegrees = 6;

// The frontmost picture under `p` (in `layer`'s space), last drawn first, or null.
eng::Sprite* pictureUnder(eng::Node* layer, eng::Vec2 p) {
  eng::Sprite* hit = nullptr;
  std::vector<eng::Node*> stack;
  // Depth-first in drawing order: the last match is the frontmost.
  auto visit = [&](auto&& self, eng::Node* n) -> void {
    if (!n->isVisible() || n->tag() == GeneratorClass2::kHandTag) return;
    for (auto& c : n->children()) self(self, c.get());
    auto* s = dynamic_cast<eng::Sprite*>(n);
    if (!s || n == layer || s->opacity() == 0 || s->fileName().empty()) return;
    eng::Rect box = s->boundingBox();
    eng::Vec2 q = p;
    if (n->parent() != layer) q = n->parent()->convertToNodeSpace(layer->convertToWorldSpace(p));
    if (box.containsPoint(q)) hit = s;
  };
  for (auto& c : layer->children()) visit(visit, c.get());
  return hit;
}

}  // namespace

void GeneratorClass2::AnswerIdleTouch(eng::Node* layer, eng::Vec2 p) {
  PlaySwitchGated(kIdleSound);
  eng::Sprite* under = pictureUnder(layer, p);
  if (under && under->numberOfRunningActions() == 0) {
    eng::Rect box = under->boundingBox();
    if (box.size.width * box.size.height <= kWobbleArea) {
      float r = under->rotation();
      under->runAction(eng::sequence(eng::rotateTo(0.06, r + kWobbleDegrees),
                                     eng::rotateTo(0.12, r - kWobbleDegrees),
                                     eng::rotateTo(0.06, r)));
      return;
    }
  }
  eng::Sprite* ring = GetSprite(layer, 0.3f, "TouchRipple.png", p, kHandZ - 1);
  ring->runAction(
      eng::sequence(eng::spawn(eng::scaleTo(0.35, 1.0f), eng::fadeOut(0.35)), eng::removeSelf()));
}

void GeneratorClass2::PlayRubSparkle(eng::Node* parent, eng::Vec2 p) {
  eng::Sprite* star = GetSprite(parent, 0.2f, "RubSparkle.png", p, kHandZ - 1);
  star->runAction(
      eng::sequence(eng::spawn(eng::easeBackOut(eng::scaleTo(0.2, 1.0f)), eng::rotateBy(0.45, 90)),
                    eng::fadeOut(0.25), eng::removeSelf()));
}
