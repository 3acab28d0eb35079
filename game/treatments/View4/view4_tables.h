// Fixed data of the mouth patient: where every piece sits, where each tool is held from the
// finger, where its hints point, and where the tools go when they reach their target. The tables
// that point at the scene's own members (arming and tool steps) live in View4.cpp.
#pragma once

#include "engine/types.h"

namespace view4 {

using eng::Vec2;

inline constexpr Vec2 kOffScreen{100000, 100000};
inline constexpr Vec2 kCentre{384, 512};

// --- phase 1: the sad girl and the entry tool ---
inline constexpr Vec2 kPatientPos{382, 7};
inline constexpr Vec2 kEntryToolStart{1353, 353};
inline constexpr Vec2 kEntryToolSlide{-700, 0};

// --- phase 2: the mouth; children of the mouth are in its own space ---
inline constexpr Vec2 kBloodPos[2] = {{210, 674}, {542, 662}};
inline constexpr Vec2 kTonsilPos[2] = {{267, 674}, {499, 666}};
inline constexpr Vec2 kTreatedTonsilPos[2] = {{267, 683}, {488, 683}};
struct PimpleLook {
  Vec2 pos;
  float rotation;
};
inline constexpr PimpleLook kPimples[4] = {
    {{163, 707}, 90}, {{326, 606}, 0}, {{635, 677}, -60}, {{586, 712}, -60}};

// On the layer.
inline constexpr Vec2 kRightOpenerSet{707, 522};
inline constexpr Vec2 kLeftOpenerSet{62, 522};
inline constexpr Vec2 kRightOpenerOpen{868, 560};
inline constexpr Vec2 kLeftOpenerOpen{-95, 560};
inline constexpr Vec2 kSetScissors[2] = {{436, 583}, {316, 573}};
inline constexpr Vec2 kSetScissorsAside[2] = {{485, 602}, {268, 602}};
inline constexpr Vec2 kCutterStroke[2] = {{169, 460}, {595, 455}};
inline constexpr Vec2 kCutterStrokeIn[2] = {{166, 460}, {591, 457}};
inline constexpr Vec2 kCutterStrokePull[2] = {{138, 446}, {618, 447}};
inline constexpr Vec2 kCutterStrokeAway[2] = {{-500, 450}, {1500, 450}};
inline constexpr Vec2 kTrayPos{394, 7};
inline constexpr Vec2 kRightOpenerTray{344, 53};
inline constexpr Vec2 kLeftOpenerTray{454, -25};
inline constexpr Vec2 kScissorsTray{380, 28};
inline constexpr Vec2 kLaserTray{390, 22};
inline constexpr Vec2 kCutterTray{382, 25};
inline constexpr Vec2 kSuctionTray{390, 22};
inline constexpr Vec2 kCreamTubeTray{382, 25};
inline constexpr Vec2 kEntryTray{382, 25};
inline constexpr Vec2 kLaserAnchor{0.5f, 0.854f};
inline constexpr Vec2 kLaserBeamPos{118, 1553};
inline constexpr Vec2 kSuctionAnchor{0.853f, 0.86f};
// Cream drops, on the layer, over the pimples.
inline constexpr Vec2 kCreamDrops[4] = {{165, 562}, {328, 463}, {635, 536}, {586, 574}};

// Where tools go once they reach their target.
inline constexpr Vec2 kEntryToolOnMouth{388, 457};
inline constexpr Vec2 kEntryToolToGame{381, 486};
inline constexpr Vec2 kLaserOnTonsil[2] = {{216, 256}, {541, 248}};
inline constexpr Vec2 kSuctionOnBlood[2] = {{230, 270}, {546, 266}};
inline constexpr float kRightOpenerGone = 1500;
inline constexpr float kLeftOpenerGone = -500;

// Where the working end of each tool is from the finger, and where the tool is drawn.
inline constexpr Vec2 kEntryToolHand{-8, 21};
inline constexpr Vec2 kEntryToolProbe{-12, 200};
inline constexpr Vec2 kRightOpenerProbe{-174, 6};
inline constexpr Vec2 kLeftOpenerProbe{174, 6};
inline constexpr Vec2 kCreamProbe{-125, -5};

// Target zone spots and hint points.
inline constexpr Vec2 kZoneMouth{380, 572};
inline constexpr Vec2 kZoneRightCorner{525, 522};
inline constexpr Vec2 kZoneLeftCorner{240, 517};
inline constexpr Vec2 kZoneGame{380, 591};
inline constexpr Vec2 kLeftTonsilHint{264, 534};
inline constexpr Vec2 kRightTonsilHint{511, 532};
inline constexpr Vec2 kRewardLeft{264, 534};
inline constexpr Vec2 kRewardRight{511, 532};
inline constexpr Vec2 kOpenerHint{718, 614};

// --- phase 3: the germ game ---
inline constexpr Vec2 kGunPos{403, -113};
inline constexpr Vec2 kGunAnchor{0.503f, 0.214f};
inline constexpr Vec2 kBulletStart{406, -82};
inline constexpr Vec2 kProgressHome{398, 1066};
inline constexpr Vec2 kInstructionPos{380, 541};
inline constexpr int kGermKinds = 5;
inline constexpr int kGermMinX = 59;
inline constexpr int kGermMaxX = 683;
inline constexpr float kGermStartY = 1009;
inline constexpr Vec2 kGermFall{0, -1300};
inline constexpr float kGermFallSeconds = 3;
inline constexpr float kGermEvery = 2;
inline constexpr float kBulletSeconds = 0.5f;
inline constexpr float kShotFloorY = 400;  // taps at or below this height do not shoot
inline constexpr float kHitPercent = 5;

}  // namespace view4
