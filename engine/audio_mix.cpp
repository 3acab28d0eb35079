/*
 * Keeps one process-wide set of ducking rules and works out from it how loud a sound is while a
 * voice speaks. A file name gives a role, the age of a voice gives a depth from 0 to 1, and the
 * two together give an amplitude factor. Loading only returns a rule set; it takes effect once
 * passed to setDuckingRules, and until then the defaults keep the factor at 1.
 */
#include "engine/audio_mix.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {

namespace {
DuckingRules& rules() {
  static auto* r = new DuckingRules();
  return *r;
}
}  // namespace

// The first match wins, so a file listed both as voice and as music counts as a voice.
DuckingRules::Role DuckingRules::role(const std::string& file) const {
  if (voices.count(file)) return Role::Voice;
  if (music.count(file)) return Role::Music;
  if (under.count(file)) return Role::Under;
  return Role::None;
}

float DuckingRules::gain(Role r, double d) const {
  float full = r == Role::Music ? musicGain : r == Role::Under ? underGain : 1.0f;
  d = std::clamp(d, 0.0, 1.0);
  // Blends from 1 down to the full factor: a musicGain of 0.25 at depth 0.5 gives 1 - 0.5 * 0.75 =
  // 0.625.
  return float(1.0 - d * (1.0 - double(full)));
}

double DuckingRules::depth(double t, double length) const {
  if (t < 0) return 0;
  if (t < length) return attack > 0 ? std::min(1.0, t / attack) : 1.0;
  return release > 0 ? std::max(0.0, 1.0 - (t - length) / release) : 0.0;
}

void setDuckingRules(DuckingRules r) {
  rules() = std::move(r);
}

const DuckingRules& duckingRules() {
  return rules();
}

DuckingRules loadDuckingRules(const std::string& assetName) {
  DuckingRules r;
  auto data = readAsset(assetName);
  if (!data) return r;
  try {
    auto j = nlohmann::json::parse(data->begin(), data->end());
    // Amplitude decibels: 0 gives 1 and -20 gives 0.1.
    auto dbToGain = [](double db) { return float(std::pow(10.0, db / 20.0)); };
    r.musicGain = dbToGain(j.at("music_gain_db").get<double>());
    r.underGain = dbToGain(j.at("under_gain_db").get<double>());
    r.attack = j.at("attack").get<double>();
    r.release = j.at("release").get<double>();
    for (auto& [file, v] : j.at("voices").items()) r.voices[file] = v.at("length").get<double>();
    for (auto& f : j.at("music")) r.music.insert(f.get<std::string>());
    for (auto& f : j.at("under")) r.under.insert(f.get<std::string>());
  } catch (const nlohmann::json::exception& e) {
    logLine(assetName + ": not understood, no ducking (" + e.what() + ")");
    // Returns fresh defaults, since r may be half filled when a later key is absent.
    return {};
  }
  return r;
}

}  // namespace eng
