// The two ways a sound honours the sound switch MUSIC, and the sounds a scene is known to play.
#pragma once

#include <string>
#include <vector>

#include "game/app/scene_flow.h"

// Starts the sound at volume MUSIC (1.0 or 0.0), so with sound off it still starts, silently.
// Returns the audio id.
int PlayAtMusicVolume(const std::string& file, bool loop = false);

// Clicks, pick-ups, entry and exit sounds: only when MUSIC is 1, at volume 1.0, keeping the id in
// MuteSnd2. With sound off nothing starts and MuteSnd2 keeps its value.
void PlaySwitchGated(const std::string& file);

// How many sounds the game has asked for through the two forms above, whether or not MUSIC let
// them play: a touch handler that asked for none did nothing a child could hear.
unsigned long long SoundRequests();

// The level select's reward: a tapped patient gets one of the cheers, drawn at random, and one of
// the first reward bursts; half a second later the patient says its own line.
inline constexpr int kCheers = 12;
inline constexpr int kPatientBursts = 5;
std::string CheerSound(int j);   // 1..kCheers
std::string PatientLine(int n);  // 1..5
std::string RewardBurst(int i);  // 1..kPatientBursts

// What a scene's handlers can play: sounds and particle files, made from the names above so the
// table and the scene cannot drift apart. Empty for a scene with no table.
struct ScenePlays {
  std::vector<std::string> sounds;
  std::vector<std::string> bursts;
};
ScenePlays PlaysOf(flow::Screen s);

// Has the sound backend decode, and the particle cache parse, what `s` plays, on their own
// threads while the scene before it still runs and fades, so that the first play or burst of
// each does not decode or parse it on the drawing thread. The sounds replace those prepared for
// the scene before (kept only if played).
void PrepareFor(flow::Screen s);
