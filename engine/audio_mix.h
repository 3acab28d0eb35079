// Ducking: while a voice plays, the mixer turns the music and the jingles down with a gain of
// its own, on top of the volume the game gave each sound. The game never sees it: what it plays,
// when, and at which volume stay as they are, and so does the audio log of a dump. The baker
// writes the rules into the asset folder (audio_mix.json): which files are voices (with their
// lengths), which are music and which play under a voice, and the gains.
#pragma once

#include <map>
#include <set>
#include <string>

namespace eng {

struct DuckingRules {
  enum class Role { None, Voice, Music, Under };

  std::map<std::string, double> voices;  // file -> length in seconds
  std::set<std::string> music, under;
  float musicGain = 1;    // amplitude factor of a music sound while a voice plays
  float underGain = 1;    // the same for an under sound (a jingle)
  double attack = 0.06;   // seconds to turn down once a voice starts
  double release = 0.35;  // seconds to come back once it ends

  Role role(const std::string& file) const;
  bool empty() const { return voices.empty(); }
  // The amplitude factor of a sound with this role when the others are ducked `depth` of the
  // way (0 not at all, 1 fully).
  float gain(Role r, double depth) const;
  // How far a voice of `length` seconds that started `t` seconds ago ducks the others: up over
  // the attack, held while it speaks, down over the release.
  double depth(double t, double length) const;
};

void setDuckingRules(DuckingRules r);
const DuckingRules& duckingRules();

// Reads the rules from an asset (silently none when the file is not there, as in test asset
// folders; a file that does not parse logs one line and gives none).
DuckingRules loadDuckingRules(const std::string& assetName);

}  // namespace eng
