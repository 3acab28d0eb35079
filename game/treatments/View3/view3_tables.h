// Fixed data of the ear patient: where things sit, the rectangles the drags aim at, where the
// hints point, the germ game's waves. The step table and the hints live in View3.cpp next to the
// code that reads them, because their rows point at the scene's own flags.
#pragma once

#include "engine/types.h"

namespace view3 {

using eng::Rect;
using eng::Vec2;

inline constexpr Vec2 kOffScreen{100000, 100000};

// --- sub-scenes 1 and 5 ---
inline constexpr Vec2 kPatientAt{385, 0};
inline constexpr Vec2 kMagnifierRest{615, 60};
inline constexpr float kMagnifierTurn = -25;
inline constexpr Rect kEarArea{505, 530, 100, 100};
inline constexpr Vec2 kEarHint{555, 580};
inline constexpr Vec2 kMagnifierOnEar{570, 490};
inline constexpr Vec2 kMagnifierHand{-125, 150};
inline constexpr Vec2 kMagnifierProbe{-150, 200};
inline constexpr Vec2 kHeadphonesRest{500, 60};
inline constexpr Rect kHeadArea{330, 525, 100, 100};
inline constexpr Vec2 kHeadHint{380, 575};
inline constexpr Vec2 kHeadphonesOnHead{377, 708};

// --- the tray of sub-scenes 2 and 3 ---
inline constexpr Vec2 kTrayStart{384, -295};
inline constexpr Vec2 kTrayLow{384, 5};   // where the long tools lie
inline constexpr Vec2 kTrayHigh{384, 55};  // where the rest lie
inline constexpr Vec2 kBoxAt{384, -25};
inline constexpr Vec2 kBoxHint{510, -25};
inline constexpr Vec2 kBarHome{398, 1066};

// --- sub-scene 2: the outer ear ---
inline constexpr Vec2 kEarViewAt{384, 285};
inline constexpr Vec2 kDust[2] = {{502, 523}, {451, 743}};
inline constexpr Vec2 kYellowDust[3] = {{293, 541}, {395, 621}, {384, 408}};
inline constexpr Vec2 kWaterAt{359, 528};
inline constexpr Vec2 kEarBits[4] = {{347, 698}, {433, 708}, {520, 620}, {438, 460}};
inline constexpr Vec2 kPimples[4] = {{301, 779}, {468, 826}, {503, 455}, {337, 337}};
inline constexpr Vec2 kBitsInDish[4] = {{105, 85}, {155, 85}, {105, 45}, {155, 45}};
inline constexpr Vec2 kDishHome{85, 215};
inline constexpr Rect kDishArea{40, 180, 50, 50};
inline constexpr Vec2 kDishHint{65, 205};
inline constexpr Vec2 kPipeOnWater{370, 340};
inline constexpr Vec2 kPipeProbe{0, 200};
inline constexpr Vec2 kBudProbe{0, 175};
inline constexpr Vec2 kTweezersHand{-65, -125};
inline constexpr Vec2 kTweezersProbe{-100, -250};
inline constexpr Vec2 kPimpleToolHand{40, -100};
inline constexpr Vec2 kPimpleToolProbe{95, -230};
inline constexpr Vec2 kOintmentHand{0, 50};
inline constexpr Vec2 kOintmentProbe{0, 140};
// The tube sits this far from the spot it creams (the first spot's gives (320, 635)).
inline constexpr Vec2 kTubeFromSpot{19, -144};
inline constexpr Vec2 kDropperHand{0, -50};
inline constexpr Vec2 kDropperProbe{0, -200};
inline constexpr Rect kDropperArea{305, 510, 100, 100};
inline constexpr Vec2 kDropperHint{355, 560};
inline constexpr Vec2 kDropperOnEar{350, 750};
inline constexpr Vec2 kEarDropStart{348, 601};

// --- sub-scene 3: the ear canal ---
inline constexpr Vec2 kCanalViewAt{384, 512};
inline constexpr Vec2 kGermInViewAt{271, 519};
inline constexpr Vec2 kGreenDust[3] = {{328, 500}, {376, 542}, {238, 549}};
inline constexpr Vec2 kWaterDrops[5] = {{427, 530}, {402, 522}, {354, 532}, {294, 520}, {325, 515}};
inline constexpr Rect kCanalArea{220, 470, 100, 100};
inline constexpr Vec2 kCanalHint{270, 520};
inline constexpr Vec2 kShowerPipeProbe{180, 45};
inline constexpr Vec2 kShowerPipeAt{85, 470};
inline constexpr Vec2 kShowerHint{150, 515};
inline constexpr Vec2 kShowerNozzle{190, 1580};  // in the pipe's own space
inline constexpr Vec2 kBottleHand{0, 50};
inline constexpr Vec2 kBottleProbe{0, 175};
inline constexpr Vec2 kBottleOnCanal{145, 605};
inline constexpr float kBottleTurn = 125;
inline constexpr Vec2 kCanalDropStart{235, 540};
inline constexpr Vec2 kCanalDropEnd{264, 511};
inline constexpr Vec2 kGlassOnCanal{277, 468};

// --- sub-scene 4: the germ game ---
inline constexpr Vec2 kCannonAt{384, -25};
inline constexpr float kCannonMinX = 70;
inline constexpr float kCannonMaxX = 698;
inline constexpr float kGermStartY = 1250;
inline constexpr float kGermEndY = -250;
inline constexpr float kGermFall = 10;  // seconds from the top to the bottom
inline constexpr float kGermSpacing = 120;
inline constexpr float kShotEvery = 0.25f;
inline constexpr float kHitFill = 5;
// Each wave's pattern: the first germ's x, the way the row grows (+1 right, -1 left) and the
// range its length is drawn from.
struct Wave {
  float firstX;
  int step;
  int minBound, maxBound;
};
inline constexpr Wave kWaves[4] = {{80, 1, 3, 6}, {680, -1, 3, 6}, {320, 1, 1, 3}, {440, -1, 1, 3}};
// The bullets take the colour of their kind, like the barrel that shot them.
inline constexpr eng::Color3 kKindColour[3] = {{255, 255, 255}, {92, 196, 92}, {155, 93, 229}};

}  // namespace view3
