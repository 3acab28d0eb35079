// A patient's steps as one ordered table. Each row is one step of one phase: what the child does
// (taps something, drags a tool onto a target, rubs with a tool), with which tool, from where,
// held how far from the finger, and what happens. The order of the rows is the order of the
// steps: the first row of the running phase whose flag is still false is the step to play, so
// the order is written once and every hint, pick-up and return follows it.
//
//   const steps::StepTable<View1> View1::kSteps{kStepRows};
//   void View1::AllTouchSet() { kSteps.showHint(*this); ... }
//
// The rows point at the scene's own members (its step and hold flags, its tools, its member
// functions), so the table lives in the patient's shell file as a static member and may name
// private members.
#pragma once

#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/sprite.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"
#include "game/treatments/common/hint_points.h"
#include "game/treatments/common/treatment_scene.h"

namespace steps {

using eng::Vec2;

enum class Kind {
  Tap,   // touch something: the hint pulses on it
  Drag,  // take a tool and bring its working end onto a target: the hint glides there
  Rub,   // take a tool and rub its working end over spots: the hint glides, then rubs
};


template <class S>
struct Step {
  int phase;      // the RSCENENO the step belongs to
  bool S::*done;  // set by the touch that completes the step
  Kind kind;
  // The point the step leads to: the pulse of a tap, or where the tool's working end must go;
  // none when there is nothing left to show.
  std::optional<Vec2> (*hintAt)(const S&);

  // Tap: whether a touch at `p` (layer) / `world` hits what is to be tapped, and what the tap
  // does.
  bool (*hit)(const S&, Vec2 p, Vec2 world) = nullptr;
  void (S::*tapped)() = nullptr;

  // Drag and rub: the tool.
  bool S::*hold = nullptr;                         // true from pick-up until placed or let go
  const eng::Node* (*source)(const S&) = nullptr;  // pressed to take the tool; its way home
  eng::Sprite* (*tool)(const S&) = nullptr;        // what the finger carries
  eng::Sprite* S::*trayItem = nullptr;             // hidden while the tool is out; null if it stays
  Vec2 hand{};                                     // where the tool is drawn, from the finger
  Vec2 probe{};                                    // where its working end is, from the finger
  // Drag: the node the working end must reach; none when the step tests its own spots on every
  // move (several pimples, say, each touched in turn). Rub: unused (the rub tests its spots).
  const eng::Node* (*target)(const S&) = nullptr;
  // Drag: the working end reached the target (or, with no target, one move, tool and probe
  // placed). Rub: one move of the rub, tool and probe placed.
  void (S::*reached)() = nullptr;
  bool stopsLoopSound = false;  // a let-go tool also stops the rubbing sound
  // The tool is its own tray item: let go, it glides back and stays there.
  bool staysAtSource = false;
  // Where such a tool lies when it is not held; none: where the source is at the time. A tool
  // that is its own source has moved with the finger, so it needs its resting spot here.
  std::optional<Vec2> rest{};
};

template <class S>
class StepTable {
 public:
  constexpr explicit StepTable(std::span<const Step<S>> rows) : rows_(rows) {}

  // The step to play now: the first of the running phase not done, or null.
  const Step<S>* current(const S& s) const {
    for (const Step<S>& r : rows_)
      if (r.phase == RSCENENO && !(s.*r.done)) return &r;
    return nullptr;
  }

  // The step held in the finger right now, or null.
  const Step<S>* held(const S& s) const {
    for (const Step<S>& r : rows_)
      if (r.phase == RSCENENO && r.hold && !(s.*r.done) && s.*r.hold) return &r;
    return nullptr;
  }

  // Shows the hint of the step to play (none when every step of the phase is done).
  void showHint(S& s) const {
    const Step<S>* r = current(s);
    if (!r) return;
    std::optional<Vec2> at = r->hintAt(s);
    if (!at) return;
    // A tool's hint ends where the finger must go, so its working end lands on the spot.
    Vec2 from = r->kind == Kind::Tap ? Vec2{} : r->source(s)->position();
    switch (r->kind) {
      case Kind::Tap:
        Gen.SetScaleInstruction(&s, *at, 0);
        break;
      case Kind::Drag:
        Gen.SetMoveInstruction(&s, from, *at - r->probe, 0);
        break;
      case Kind::Rub:
        Gen.SetRubInstruction(&s, from, *at - r->probe, 0);
        break;
    }
  }

  // What AllTouchSet does for a step-flag patient: the hint of the step to play, then the stage
  // unlocked for it.
  void arm(S& s) const {
    showHint(s);
    shell(s).isBusy = false;
    shell(s).moveBackDone = false;
  }

  // A touch on the stage while it is not busy: the step to play takes it if it is its touch.
  void touchBegan(S& s, Vec2 p, Vec2 world) const {
    const Step<S>* r = current(s);
    if (!r || shell(s).isBusy) return;
    if (r->kind == Kind::Tap) {
      if (r->hit(s, p, world)) (s.*r->tapped)();
      return;
    }
    if (s.*r->hold || !r->source(s)->boundingBox().containsPoint(p)) return;
    s.*r->hold = true;
    shell(s).isBusy = true;
    Gen.ClearInstruction(&s);
    PlaySwitchGated("Tap Button.mp3");
    if (r->trayItem) (s.*r->trayItem)->setVisible(false);
    r->tool(s)->setPosition(p);
  }

  // The finger moved: a held tool follows it, and its step sees where the working end is.
  void touchMoved(S& s, Vec2 finger) const {
    const Step<S>* r = held(s);
    if (!r) return;
    r->tool(s)->setPosition(finger + r->hand);
    shell(s).touchProbe->setPosition(finger + r->probe);
    if (r->kind == Kind::Rub || !r->target) {
      (s.*r->reached)();
      return;
    }
    if (shell(s).touchProbe->boundingBox().intersectsRect(r->target(s)->boundingBox()))
      (s.*r->reached)();
  }

  // The finger let go of a tool short of its target: the tool goes home and its step is armed
  // again 0.5 s later. Returns whether a tool was held.
  bool moveBack(S& s) const {
    const Step<S>* r = held(s);
    if (!r) return false;
    TreatmentScene& sh = shell(s);
    s.*r->hold = false;
    if (r->stopsLoopSound) sh.stopLoopSound();
    eng::Sprite* tool = r->tool(s);
    Vec2 home = r->rest ? *r->rest : r->source(s)->position();
    if (r->staysAtSource) {
      tool->stopAllActions();
      tool->runAction(eng::sequence(eng::moveTo(0.5, home), eng::place(home)));
    } else {
      sh.backToTray(tool, home);
    }
    if (r->trayItem) sh.showTrayItemLater(s.*r->trayItem);
    sh.armAfter(0.5f);
    return true;
  }

 private:
  static TreatmentScene& shell(S& s) { return s; }
  static const TreatmentScene& shell(const S& s) { return s; }

  std::span<const Step<S>> rows_;
};

}  // namespace steps
