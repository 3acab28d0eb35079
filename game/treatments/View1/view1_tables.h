// Fixed data of the eye patient: where things sit, what the eyes look like after the plucker,
// where the dust is. The step table lives in View1.cpp next to the code that reads it, because
// its rows point at the scene's own flags and tools.
#pragma once

#include "engine/types.h"

namespace view1 {

using eng::Vec2;

struct Look {
  const char* file;
  Vec2 pos;
};

// --- phase 2 ---
struct EyeLook {
  Look back, white, ball, red1, red2;
};
// First look of each eye (as built) and the second, after the plucker, [0] left, [1] right.
inline constexpr EyeLook kExamEyeFirst[2] = {
    {{"PX_080520_V1S2_L1EyeBack.png", {384, 512}},
     {"PX_080520_V1S2_L1EyeWhite.png", {380, 524}},
     {"PX_080520_V1S2_L1EyeBall.png", {265, 300}},
     {"PX_080520_V1S2_L1EyeRed1.png", {378, 513}},
     {"PX_080520_V1S2_L1EyeRed2.png", {382, 512}}},
    {{"PX_080520_V1S2_R1EyeBack.png", {384, 512}},
     {"PX_080520_V1S2_R1EyeWhite.png", {389, 524}},
     {"PX_080520_V1S2_R1EyeBall.png", {480, 300}},
     {"PX_080520_V1S2_R1EyeRed1.png", {385, 513}},
     {"PX_080520_V1S2_R1EyeRed2.png", {383, 510}}},
};
inline constexpr EyeLook kExamEyeSecond[2] = {
    {{"PX_080520_V1S2_L2EyeBack.png", {384, 515}},
     {"PX_080520_V1S2_L2EyeWhite.png", {384, 517}},
     {"PX_080520_V1S2_L2EyeBall.png", {265, 307}},
     {"PX_080520_V1S2_L2EyeRed1.png", {384, 518}},
     {"PX_080520_V1S2_L2EyeRed2.png", {386, 521}}},
    {{"PX_080520_V1S2_R2EyeBack.png", {382, 514}},
     {"PX_080520_V1S2_R2EyeWhite.png", {380, 512}},
     {"PX_080520_V1S2_R2EyeBall.png", {482, 306}},
     {"PX_080520_V1S2_R2EyeRed1.png", {376, 519}},
     {"PX_080520_V1S2_R2EyeRed2.png", {377, 517}}},
};

inline constexpr Vec2 kLampArmStart{384, 1550};
inline constexpr Vec2 kLampInArm{33.5f, -85};
inline constexpr Vec2 kLampLightInArm{15, -485};
inline constexpr Vec2 kExamPluckerStart[2] = {{-500, 305}, {1250, 305}};
inline constexpr Vec2 kTrayStart{384, -325};
inline constexpr Vec2 kMagnifierRest{328, 234};

// Hint spots of phase 2.
inline constexpr Vec2 kLampHint{385, 850};
inline constexpr Vec2 kExamPluckerHint[2] = {{110, 275}, {640, 270}};
inline constexpr Vec2 kExamEyeHint{265, 305};
// Where the plucker rewards play.
inline constexpr Vec2 kPluckerReward[2] = {{265, 305}, {485, 305}};

// --- phase 3 ---
inline constexpr Vec2 kDust[2][4] = {
    {{97, 555}, {190, 600}, {286, 557}, {299, 488}},
    {{454, 559}, {526, 599}, {640, 558}, {654, 493}},
};
inline constexpr Vec2 kEyeballPos[2] = {{200, 500}, {540, 500}};
inline constexpr Vec2 kEyeDropPos[2] = {{203, 423}, {541, 426}};
inline constexpr Vec2 kTreatPluckerPos[2] = {{-190, 510}, {900, 510}};
inline constexpr Vec2 kZoomViewPos{384, 395};
inline constexpr Vec2 kZoomTargetPos[2] = {{467, 781}, {577, 715}};
inline constexpr Vec2 kDropperOnEye{380, 585};
inline constexpr Vec2 kDropperOnRightEye{705, 585};
inline constexpr Vec2 kDropOffset{-170, -65};
inline constexpr Vec2 kProgressHome{398, 1066};
inline constexpr Vec2 kSyringeOnTarget[2] = {{348, 660}, {455, 593}};
inline constexpr Vec2 kShotReward{517, 749};
inline constexpr Vec2 kGlassPos{370, 503};
inline constexpr Vec2 kPanelStart{1089, 512};
inline constexpr float kPanelRightStartX = -295;
// The bar is 440 wide: at these points it reaches the right or the left edge of the screen.
inline constexpr Vec2 kGameProgress[2] = {{548, 850}, {220, 850}};
// Spawn band of the tapping game, [min, max) in x, per side.
inline constexpr float kSpawnBand[2][2] = {{449, 703}, {65, 319}};
inline constexpr float kSpawnY = -200;
inline constexpr Vec2 kTreatPluckerHint[2] = {{185, 680}, {525, 680}};
inline constexpr Vec2 kIceBagOnEye[2] = {{200, 520}, {540, 520}};
inline constexpr Vec2 kFinaleParticles{512, 384};

// Drops in the eyes: which eye each of the four drops lands in and what it does to the redness.
struct DropRow {
  int eye;          // 0 left, 1 right
  bool firstOfEye;  // shows the eye drop; otherwise switches it to its second picture
  uint8_t redness;  // opacity the redness fades to
};
inline constexpr DropRow kDrops[4] = {
    {0, true, 128},
    {0, false, 0},
    {1, true, 128},
    {1, false, 0},
};
inline constexpr const char* kEyeDropSecond[2] = {"PX_080520_V1S3_LEyeDrop2.png",
                                                  "PX_080520_V1S3_REyeDrop2.png"};

}  // namespace view1
