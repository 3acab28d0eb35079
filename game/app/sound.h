// The two ways a sound honours the sound switch MUSIC.
#pragma once

#include <string>

// Starts the sound at volume MUSIC (1.0 or 0.0), so with sound off it still starts, silently.
// Returns the audio id.
int PlayAtMusicVolume(const std::string& file, bool loop = false);

// Clicks, pick-ups, entry and exit sounds: only when MUSIC is 1, at volume 1.0, keeping the id in
// MuteSnd2. With sound off nothing starts and MuteSnd2 keeps its value.
void PlaySwitchGated(const std::string& file);

// How many sounds the game has asked for through the two forms above, whether or not MUSIC let
// them play: a touch handler that asked for none did nothing a child could hear.
unsigned long long SoundRequests();
