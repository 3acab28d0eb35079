// Steps armed by number: the patients that drive their stage with one `stepNumber` and mark the
// tool a touch may take by its opacity (254 armed, 252 armed for a second use, 253 taken, 255
// idle) arm each step from one row of this table. A row says where the invisible target zone
// goes, which sprite is armed with which code, and what the hint hand shows.
//
//   const steps::ArmingTable<View2> View2::kArming{kArmingRows};
//   void View2::AllTouchSet() { kArming.arm(*this, stepNumber); }
//
// Taking an armed tool is the shell's takeArmed(); the step's own code then says what the
// finger carries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/sprite.h"
#include "game/app/globals.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/common/hint_points.h"
#include "game/treatments/common/treatment_scene.h"

namespace steps {

using eng::Vec2;

enum class HintKind {
  None,
  Pulse,       // tap here
  Move,        // bring the tool from `from` to `to`
  Rub,         // bring it to `to`, then rub there
  DoubleMove,  // from `from` through `via` to `to`
};

template <class S>
struct Arming {
  int step;                         // the stepNumber the row arms
  std::optional<Vec2> zone;         // where the target zone goes; none leaves it
  eng::Sprite* (*armed)(const S&);  // the sprite a touch may take now; null for none
  uint8_t code = 254;               // the opacity that marks it armed
  HintKind hint = HintKind::None;
  // Hint points in the layer's space; `to` none means nothing is left to show (no hint).
  std::optional<Vec2> (*from)(const S&) = nullptr;
  std::optional<Vec2> (*to)(const S&) = nullptr;
  std::optional<Vec2> (*via)(const S&) = nullptr;
  // Where the tool's working end is from the finger (its touchProbe offset): a move or rub hint
  // ends where the finger must go, so the working end lands on `to`.
  Vec2 probe{};
  // The node the hand is shown on, when not the layer (a hint that moves with its tool).
  eng::Node* (*on)(const S&) = nullptr;
};

template <class S>
class ArmingTable {
 public:
  constexpr explicit ArmingTable(std::span<const Arming<S>> rows) : rows_(rows) {}

  const Arming<S>* row(int step) const {
    for (const Arming<S>& r : rows_)
      if (r.step == step) return &r;
    return nullptr;
  }

  // Arms `step`: unlocks the stage, moves the target zone, marks the armed sprite and shows the
  // hint. A step with no row does nothing.
  void arm(S& s, int step) const {
    const Arming<S>* r = row(step);
    if (!r) return;
    TreatmentScene& sh = s;
    sh.isBusy = false;
    if (r->zone && sh.targetZone) sh.targetZone->setPosition(*r->zone);
    if (r->armed) r->armed(s)->setOpacity(r->code);
    if (r->hint == HintKind::None || !r->to) return;
    std::optional<Vec2> to = r->to(s);
    if (!to) return;
    eng::Node* parent = r->on ? r->on(s) : &s;
    switch (r->hint) {
      case HintKind::Pulse:
        Gen.SetScaleInstruction(parent, *to, 0);
        break;
      case HintKind::Move:
        Gen.SetMoveInstruction(parent, *r->from(s), *to - r->probe, 0);
        break;
      case HintKind::Rub:
        Gen.SetRubInstruction(parent, *r->from(s), *to - r->probe, 0);
        break;
      case HintKind::DoubleMove:
        Gen.SetDoubleMoveInstruction(parent, *r->from(s), *r->via(s) - r->probe, *to - r->probe, 0);
        break;
      case HintKind::None:
        break;
    }
  }

 private:
  std::span<const Arming<S>> rows_;
};

}  // namespace steps
