// Fixed data of the stomach patient: where everything sits on its three screens, where the tools
// rest and travel, and how far each tool's working end is from the finger. The arming table
// lives in View5.cpp next to the code that reads it, because its rows point at the scene's own
// sprites.
#pragma once

#include "engine/types.h"

namespace view5 {

using eng::Vec2;

inline constexpr Vec2 kPatientAt{382, 7};

// --- screen 1: the sonography scan ---
inline constexpr Vec2 kProbeStart{1500, 186};
inline constexpr Vec2 kProbeRest{681, 186};
// The probe's head, where it touches the tummy, is its anchor.
inline constexpr Vec2 kProbeAnchor{0.075f, 0.845f};
inline constexpr Vec2 kZoneTummy{387, 336};
inline constexpr Vec2 kProbeOnTummy{391, 242};
inline constexpr float kSweep = 20;  // points to either side, three times

// --- screen 2: inside the stomach ---
inline constexpr Vec2 kBloodCellsAt{381, 1400};
inline constexpr Vec2 kStomachAt{331, 692};
inline constexpr Vec2 kUlcers[6] = {{560, 436}, {224, 381}, {236, 882},
                                    {388, 513}, {549, 706}, {256, 684}};
inline constexpr Vec2 kBubbles[8] = {{220, 846}, {436, 857}, {345, 691}, {509, 728},
                                     {219, 719}, {325, 816}, {419, 722}, {536, 849}};
inline constexpr Vec2 kGerms[7] = {{176, 320}, {367, 280}, {548, 383}, {611, 561},
                                   {269, 428}, {350, 591}, {433, 480}};
// Where the bullet for each germ leaves the injection's needle.
inline constexpr Vec2 kBulletStarts[7] = {{238, 100}, {371, 135}, {461, 120}, {481, 111},
                                          {316, 126}, {361, 132}, {404, 131}};
inline constexpr float kBob = 10;  // points a germ bobs up and down
inline constexpr Vec2 kInjectionAt{373, -135};
inline constexpr float kInjectionAwayY = -500;

// The tools wait off screen, then at their rest places, and go back there when let go early.
inline constexpr Vec2 kSuctionStart{-500, 30};
inline constexpr Vec2 kSuctionRest{69, 30};
inline constexpr Vec2 kSuctionAnchor{0.49f, 0.923f};
inline constexpr Vec2 kSuctionProbe{6, 106};  // the nozzle, from the finger
inline constexpr Vec2 kZoneFirstSpot{130, 963};
inline constexpr Vec2 kSuctionAtFirstSpot{132, 821};

// One row per suction tap n (1 to 7): where spot n's reward plays and where the tool goes next.
struct SuctionRow {
  Vec2 spot;
  Vec2 next;
};
inline constexpr SuctionRow kSuction[7] = {
    {{130, 959}, {435, 822}}, {{435, 971}, {638, 657}}, {{638, 809}, {679, 328}},
    {{704, 502}, {562, 101}}, {{556, 236}, {110, 302}}, {{116, 446}, {69, 641}},
    {{70, 786}, {-500, 641}},
};

inline constexpr Vec2 kDrainStart{-500, 30};
inline constexpr Vec2 kDrainRest{66, 61};
inline constexpr Vec2 kDrainAnchor{0.47f, 0.86f};
inline constexpr Vec2 kDrainProbe{22, 119};  // the drain's mouth, from the finger
inline constexpr Vec2 kZoneStomach{394, 503};
inline constexpr Vec2 kDrainInStomach{356, 386};
inline constexpr float kDrainAwayX = -500;
inline constexpr float kDrainSeconds = 3;

inline constexpr Vec2 kDropperStart{-500, 88};
inline constexpr Vec2 kDropperRest{89, 88};
// The drop hangs under the nozzle, in the dropper's own space (from its bottom left corner).
inline constexpr Vec2 kDropAt{90, -8};
// The nozzle, from the dropper's centre (the finger): the hint brings it just above ulcer 1.
inline constexpr Vec2 kDropperNozzle{0, -222};
inline constexpr Vec2 kDropperOverFirstUlcer{564, 668};
// Above ulcers 2 to 6, where the dropper goes after drops 1 to 5.
inline constexpr Vec2 kDropperNext[5] = {{237, 604}, {244, 1094}, {385, 741}, {540, 921},
                                         {250, 904}};
inline constexpr Vec2 kDropperAway{-500, 904};

// --- screen 3: the medicine ---
inline constexpr Vec2 kTrayAt{394, 7};
inline constexpr Vec2 kBottleAt{388, 90};
inline constexpr Vec2 kBottleShadowAt{71, 20};
inline constexpr Vec2 kCapAway{0, 1500};
inline constexpr Vec2 kZoneMouth{378, 591};
// A skeleton with no "Medicin" animation still swallows, for this long.
inline constexpr float kSwallowFallback = 1.5f;

}  // namespace view5
