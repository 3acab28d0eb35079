// The set-up a recording was made with, kept in its header comments so that a replay starts
// from the same state: seed, frame size, jump, host answers and the stored settings.
//
//   # recorded-with: --seed 123 --size 600x800 --jump View1 2
//   # settings: {"FirstTimeRateUs":true}
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "desktop/options.h"

namespace desk {

struct RecordedSetup {
  std::vector<std::string> flags;
  std::optional<std::string> settings;  // the settings file's JSON at launch
};

// Header text (without the "# " prefixes) for a recording of a session started with `o`,
// seeded with `seed`, with the game seeing a frame of `width` x `height` pixels.
std::string recordingHeader(const Options& o, uint32_t seed, int width, int height);
// The settings file's JSON as the game sees it now ("{}" when missing or unreadable).
std::string currentSettingsJson();

RecordedSetup readRecordedSetup(std::istream& in);
// Fills what the command line left open (seed, size, jump, demo, host answers) from the
// recording. False (with why in `error`) when the recorded flags do not parse.
bool applyRecordedFlags(const RecordedSetup& setup, Options& o, std::string& error);

}  // namespace desk
