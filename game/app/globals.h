// Process-wide game state shared by every screen and treatment scene. Plain globals: the scenes
// read and write them directly, and every launch starts from the values given at definition.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/types.h"

class GeneratorClass2;

// Sound switch: 1 = sound on, 0 = off.
extern int32_t MUSIC;
// Destination of the transition loading screen: 0 main screen, 1 level select, 2..6 View1..View5.
extern int32_t LEVEL_NO;
// Patient chosen on the level select, 1..5.
extern int32_t LEVELVIEWNO;
// Phase of the treatment scene being played, 1 = first phase.
extern int32_t RSCENENO;
// Whether more-games buttons are shown (nothing changes it).
extern bool ISMOREGAMES;
// Tall-layout switch, set at launch.
extern bool iPhone5;
// Offset added to the y of top-edge buttons: 120 in the tall layout, else 0.
extern int32_t BtnPosI5;
// Offset for tool travel distances and icon-ad placement: 120 in the tall layout, else 0.
extern int32_t ToolPosI5;
// Audio id of the looping background track.
extern int32_t soundID;
// Audio id of the last sound started in the switch-gated form.
extern int32_t MuteSnd2;
// Rate prompt armed (from the second completed start-up on).
extern bool RateUsManage;
// Set by the host's rewarded-ad-loaded callback, which runs on a Java thread: atomic so that write
// is not a data race with anything the main thread does. Nothing reads it.
extern std::atomic<bool> LockManage;
// Design-space centre of the icon ad a menu screen last asked the host to show.
extern float StoreiconadX;
extern float StoreiconadY;
// The device screen in pixels, read at launch, and its copy.
extern eng::Size WinSize;
extern eng::Size ResolutionSize;
// Device screen height in pixels, used by the banner-height adjustment.
extern float Device_Resosultion_Height;

// The one effects toolkit object (game/effects/generator_class2.h).
extern GeneratorClass2 Gen;

// Puts every global above (not Gen) back to the value it holds when the program loads, so that
// one process can launch the game more than once from the same start.
void ResetGlobalsToLoadValues();

// Makes the globals above visible in the script driver's dump.
void RegisterGlobalsForDump();
