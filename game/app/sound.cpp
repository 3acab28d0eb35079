#include "game/app/sound.h"

#include "engine/audio.h"
#include "game/app/globals.h"

int PlayAtMusicVolume(const std::string& file, bool loop) {
  return eng::audio().play(file, loop, static_cast<float>(MUSIC));
}

void PlaySwitchGated(const std::string& file) {
  if (MUSIC == 1) MuteSnd2 = eng::audio().play(file, false, 1.0f);
}
