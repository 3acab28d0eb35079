// The tools' side of reading the hint hand: the hand as the tools' player sees it, and watching
// it for a whole cycle. What a hint is and how its motion is read live in the game
// (game/effects/hint_reading.h), which plays from the keyboard with the same reading.
#pragma once

#include "game/effects/hint_reading.h"
#include "tools/core/player.h"

namespace tools {

inline constexpr int kHandTag = hints::kHandTag;
using hints::classifyHint;
using hints::HandSample;
using hints::Hint;
using hints::HintKind;
using hints::simplifyPath;

HandSample readHand(const Player& p);

// Steps the game frame by frame until a whole cycle of the hand's motion is seen (or
// `maxSeconds` pass, or the hand goes). Waits for a hand that is still off screen.
Hint watchHint(Player& p, double maxSeconds = 8);

}  // namespace tools
