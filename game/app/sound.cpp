/*
 * Starts sounds under the MUSIC switch and works out which files a scene may play, so that
 * flow::Go can have them loaded before it creates the scene. Both play functions add to one shared
 * counter.
 */
#include "game/app/sound.h"

#include "engine/audio.h"
#include "engine/particles/particle_system.h"
#include "game/app/globals.h"

namespace {
unsigned long long requests = 0;
}  // namespace

unsigned long long SoundRequests() {
  return requests;
}

int PlayAtMusicVolume(const std::string& file, bool loop) {
  ++requests;
  return eng::audio().play(file, loop, static_cast<float>(MUSIC));
}

void PlaySwitchGated(const std::string& file) {
  // Counted before the switch is tested, so a request made with sound off still counts.
  ++requests;
  if (MUSIC == 1) MuteSnd2 = eng::audio().play(file, false, 1.0f);
}

std::string CheerSound(int j) {
  return "EventCompleteSFX" + std::to_string(j) + ".mp3";
}

std::string PatientLine(int n) {
  return "PX_080520_Lvl_LvlBtn" + std::to_string(n) + "SFX.mp3";
}

std::string RewardBurst(int i) {
  return "EventParticle" + std::to_string(i) + ".plist";
}

ScenePlays PlaysOf(flow::Screen s) {
  ScenePlays plays;
  if (s == flow::Screen::LevelScreen) {
    // About 1.7 MB of decoded sound; the patient tap lets go of all but its own line.
    for (int j = 1; j <= kCheers; ++j) plays.sounds.push_back(CheerSound(j));
    for (int n = 1; n <= 5; ++n) plays.sounds.push_back(PatientLine(n));
    for (int i = 1; i <= kPatientBursts; ++i) plays.bursts.push_back(RewardBurst(i));
  }
  return plays;
}

void PrepareFor(flow::Screen s) {
  ScenePlays plays = PlaysOf(s);
  // Runs even with an empty list, so moving on to a screen other than the level select still
  // replaces the sounds prepared before.
  eng::audio().prepare(plays.sounds);
  eng::ParticleSystem::prepareFiles(plays.bursts);
}
