// Fixed data of the skin patient: where every spot, tool and target of its screens sits, and how
// far each tool's working end is from the finger. The arming table lives in View2.cpp next to
// AllTouchSet, because its rows point at the scene's own sprites.
#pragma once

#include "engine/types.h"

namespace view2 {

using eng::Vec2;

// --- screens 1 and 5: the girl ---
inline constexpr Vec2 kPatientAt{382, 7};
inline constexpr Vec2 kMagnifierStart{1353, 353};
inline constexpr Vec2 kMagnifierSlide{-700, 0};  // it rests at (653, 353)
inline constexpr Vec2 kMagnifierHand{-8, 21};    // where the magnifier is drawn, from the finger
inline constexpr Vec2 kMagnifierProbe{-12, 200};
inline constexpr Vec2 kMagnifierOnFace{388, 457};

// --- screen 2: the face's spots (hidden until both openers are set) ---
inline constexpr Vec2 kRedDirt[2] = {{285, 518}, {481, 514}};
inline constexpr Vec2 kHair[2] = {{293, 621}, {472, 616}};
// Yellow dirt 3 is yellow dirt 1's picture flipped, 4 is yellow dirt 2's turned by 50 degrees.
inline constexpr Vec2 kYellowDirt[4] = {{641, 642}, {598, 561}, {126, 643}, {175, 558}};
inline constexpr Vec2 kGreenDirt[2] = {{255, 701}, {513, 703}};
struct Spot {
  Vec2 at;
  float rotation;
};
inline constexpr Spot kPimples[4] = {
    {{202, 592}, 0}, {{169, 678}, 60}, {{557, 587}, 0}, {{590, 686}, -60}};
// The dried pimples sit where the green ones are, unturned.
inline constexpr Spot kGreenPimples[4] = {
    {{144, 594}, 0}, {{216, 666}, 60}, {{613, 603}, 0}, {{553, 641}, -60}};
inline constexpr Spot kBlackheads[4] = {
    {{274, 672}, 0}, {{312, 588}, 0}, {{443, 588}, 0}, {{492, 664}, -60}};

// --- screen 2: the openers ---
inline constexpr Vec2 kOpenerSet[2] = {{603, 622}, {165, 622}};          // right, left
inline constexpr Vec2 kOpenerPulledAside[2] = {{818, 640}, {-50, 640}};  // once the spots show
inline constexpr Vec2 kOpenerProbe[2] = {{-174, 6}, {174, 6}};

// --- screen 2: the tray and its tools ---
inline constexpr Vec2 kTrayAt{394, 7};
inline constexpr Vec2 kTool2At{344, 53};
inline constexpr Vec2 kTool21At{454, -25};
inline constexpr Vec2 kTool3At{384, 96};
inline constexpr Vec2 kTool4At{384, 25};
inline constexpr Vec2 kTool5At{383, 25};
inline constexpr Vec2 kTool6At{380, 31};
inline constexpr Vec2 kTool7At{383, 37};
inline constexpr Vec2 kTool8At{386, 25};
inline constexpr Vec2 kTool9At{380, 22};
inline constexpr Vec2 kDustbinOut{-414, 196};
inline constexpr Vec2 kDustbinSlide{500, 0};  // in to x 86 for the blackheads, and out again

// Working ends, from the finger.
inline constexpr Vec2 kTowelProbe{6, 92};
inline constexpr Vec2 kShowerProbe{5, 292};
inline constexpr Vec2 kLaserProbe{4, 240};
inline constexpr Vec2 kTweezersProbe{3, 103};
inline constexpr Vec2 kTrimmerProbe{-171, 286};
// The dropper is tested by its own box; its nozzle hangs this far below the finger.
inline constexpr Vec2 kDropperNozzle{0, -210};

// In-hand pictures' anchors and their particle emitters (in the picture's own points).
inline constexpr Vec2 kShowerAnchor{0.5f, 0.84f};
inline constexpr Vec2 kShowerSprayAt{123, 1744};
inline constexpr Vec2 kLaserAnchor{0.5f, 0.854f};
inline constexpr Vec2 kLaserBeamAt{118, 1553};
inline constexpr Vec2 kTrimmerAnchor{0.36f, 0.79f};
inline constexpr Vec2 kTrimmerHairsAt{65, 1510};
inline constexpr float kTrimmerHighest = 824;  // the trimmer is never drawn higher
inline constexpr Vec2 kDropAt{90, -8};         // the drop under the dropper's nozzle
inline constexpr Vec2 kTipDirtAt{21, 220};     // a picked blackhead at the tweezers' tips

// The dropper above green pimple 1 (where step 6 puts it), then above pimples 2, 3 and 4.
inline constexpr Vec2 kDropperAbove[4] = {{144, 831}, {215, 899}, {616, 846}, {551, 876}};

// The scanner: the x-ray window is 305 points square, its corner 156 points left of and below
// the finger; on the marker the window and the scanner come to rest here.
inline constexpr float kXrayWindow = 305;
inline constexpr Vec2 kXrayCorner{-156, -156};
inline constexpr Vec2 kXrayRest{236, 523};
inline constexpr Vec2 kScannerRest{392, 679};
inline constexpr Vec2 kStomachMark{386, 688};

// Target zone per step of screen 2.
inline constexpr Vec2 kZoneRightOpener{419, 604};
inline constexpr Vec2 kZoneFace{346, 604};
inline constexpr Vec2 kZoneScanner{386, 688};
inline constexpr Vec2 kZoneMagnifier{380, 572};

// Rubbing: each move over a spot takes this much opacity and adds this much to the bar.
inline constexpr int kRubStep = 4;
inline constexpr int kRubFloor = 10;  // a spot at or below this is done (and set to 0)
inline constexpr double kTowelIncrement = 0.78;
inline constexpr double kShowerIncrement = 0.26;
inline constexpr double kTrimmerIncrement = 0.78;

// The progress bar rests above the screen and drops 700 points into view.
inline constexpr Vec2 kBarParked{398, 1766};
inline constexpr Vec2 kBarShown{398, 1066};

// --- screen 3: the falling-box game ---
inline constexpr Vec2 kBoneAt{378, -54};
inline constexpr float kBoneLeftmost = 131;
inline constexpr float kBoneRightmost = 638;
inline constexpr float kBoxTop = 1009;
inline constexpr float kBoxFall = 1300;
inline constexpr int kBadBox = 7;

}  // namespace view2
