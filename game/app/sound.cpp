#include "game/app/sound.h"

#include "engine/audio.h"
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
  ++requests;
  if (MUSIC == 1) MuteSnd2 = eng::audio().play(file, false, 1.0f);
}
