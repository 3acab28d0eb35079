/*
 * Builds each hint as a looping action cycle and runs it on a new hand sprite. The Set methods
 * differ only in the cycle and anchor they hand to startHand, which parks the sprite off screen,
 * tags it and starts it. Every cycle opens with a place step, which brings the hand into view and
 * jumps it back to its start on each round. ClearInstruction finds the hand again by its tag.
 */
#include "engine/actions.h"
#include "engine/node.h"
#include "game/effects/generator_class2.h"

namespace {

// The hand waits off screen until its motion's first step places it.
void startHand(eng::Node* parent, eng::Vec2 anchor, eng::ActionPtr cycle, float delay) {
  eng::Ref<eng::Sprite> hand = eng::Sprite::create("Indication.png");
  parent->addChild(hand, GeneratorClass2::kHandZ);
  hand->setScale(1);
  hand->setPosition(100000, 100000);
  hand->setAnchorPoint(anchor);
  hand->setTag(GeneratorClass2::kHandTag);
  hand->stopAllActions();
  // The delay sits outside the repeat, so it is waited once and not between rounds.
  hand->runAction(
      eng::sequence(eng::delay(delay), eng::repeat(std::move(cycle), eng::kRepeatForever)));
}

}  // namespace

void GeneratorClass2::SetMoveInstruction(eng::Node* parent, eng::Vec2 from, eng::Vec2 to,
                                         float delay) {
  startHand(parent, {0.2f, 0.9f},
            eng::sequence(eng::place(from), eng::moveTo(0.8, to), eng::delay(0.3)), delay);
}

void GeneratorClass2::SetRubInstruction(eng::Node* parent, eng::Vec2 from, eng::Vec2 to,
                                        float delay) {
  // Two strokes to and fro, a quarter second each way, centred on the spot.
  eng::ActionPtr stroke =
      eng::sequence(eng::moveBy(0.125, {kRubReach, 0}), eng::moveBy(0.25, {-2 * kRubReach, 0}),
                    eng::moveBy(0.125, {kRubReach, 0}));
  // The stroke's moves add up to zero (+18, -36, +18), so the second one starts on `to` again and
  // the hand ends there.
  startHand(parent, {0.2f, 0.9f},
            eng::sequence(eng::place(from), eng::moveTo(0.8, to), eng::repeat(stroke, 2),
                          eng::delay(0.3)),
            delay);
}

void GeneratorClass2::SetDoubleMoveInstruction(eng::Node* parent, eng::Vec2 p1, eng::Vec2 p2,
                                               eng::Vec2 p3, float delay) {
  // Each leg's time is its length over kHandSpeed, so a 300-point leg takes 0.5 s.
  startHand(
      parent, {0.2f, 0.9f},
      eng::sequence(eng::place(p1), eng::delay(0.1), eng::moveTo(p1.distance(p2) / kHandSpeed, p2),
                    eng::delay(0), eng::moveTo(p2.distance(p3) / kHandSpeed, p3), eng::delay(0.2)),
      delay);
}

void GeneratorClass2::SetScaleInstruction(eng::Node* parent, eng::Vec2 position, float delay) {
  // Only the scale changes after the place step; classifyHint reads a hand that stands still as a
  // pulse.
  startHand(parent, {0.1f, 0.9f},
            eng::sequence(eng::place(position), eng::scaleTo(0.3, 1.1f), eng::scaleTo(0.3, 1.0f),
                          eng::delay(0.2)),
            delay);
}

void GeneratorClass2::ClearInstruction(eng::Node* parent) {
  if (parent->getChildByTag(kHandTag)) parent->removeChildByTag(kHandTag, true);
}
