/*
 * Holds the one installed sound backend and implements the recording one, which makes no sound.
 * Its playback operations change a list of modelled voices and append a call to a log, both
 * stamped with the director's time. The ducking gain is worked out from those voices when asked
 * for, so nothing has to be ticked.
 */
#include "engine/audio.h"

#include <algorithm>
#include <string_view>

#include "engine/audio_mix.h"
#include "engine/director.h"
#include "engine/files.h"

namespace eng {

namespace {
std::unique_ptr<AudioBackend>& slot() {
  // The holder is never deleted, so audio() still works while other statics are destroyed at exit.
  static auto* b = new std::unique_ptr<AudioBackend>(std::make_unique<RecordingAudio>());
  return *b;
}
}  // namespace

std::string playedAsset(const std::string& file) {
  constexpr std::string_view kMp3 = ".mp3";
  // The strict comparison leaves a bare ".mp3" alone; "a.mp3" becomes "a.wav" if that asset
  // resolves.
  if (file.size() > kMp3.size() && file.ends_with(kMp3)) {
    std::string wav = file.substr(0, file.size() - kMp3.size()) + ".wav";
    if (!assetPath(wav).empty()) return wav;
  }
  return file;
}

void setAudioBackend(std::unique_ptr<AudioBackend> b) {
  // Null installs a fresh recorder, so audio() always has an object; references to the previous
  // backend dangle afterwards.
  slot() = b ? std::move(b) : std::make_unique<RecordingAudio>();
}
AudioBackend& audio() {
  return *slot();
}
RecordingAudio* recordingAudio() {
  return dynamic_cast<RecordingAudio*>(slot().get());
}

void RecordingAudio::log(Call c) {
  // Replaces the placeholder 0 that callers pass as time.
  c.time = director().time();
  calls_.push_back(std::move(c));
}

int RecordingAudio::play(const std::string& file, bool loop, float volume) {
  int id = nextId_++;
  voices_.push_back({id, file, loop, volume, false, director().time()});
  log({0, "play", file, id, loop, volume});
  return id;
}

void RecordingAudio::setVolume(int id, float volume) {
  for (auto& v : voices_)
    if (v.id == id) v.volume = volume;
  log({0, "volume", "", id, false, volume});
}

void RecordingAudio::stop(int id) {
  // An unknown id removes nothing, yet the call is still logged.
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
  log({0, "stop", "", id, false, 0});
}

void RecordingAudio::pauseAll() {
  // Only what is playing now is marked, so resumeAll brings back exactly these.
  for (auto& v : voices_) v.paused = true;
  log({0, "pauseAll", "", 0, false, 0});
}

void RecordingAudio::resumeAll() {
  for (auto& v : voices_) v.paused = false;
  log({0, "resumeAll", "", 0, false, 0});
}

void RecordingAudio::stopAll() {
  voices_.clear();
  log({0, "stopAll", "", 0, false, 0});
}

std::vector<int> RecordingAudio::playingIds() const {
  std::vector<int> ids;
  for (auto& v : voices_)
    if (!v.paused) ids.push_back(v.id);
  return ids;
}

bool RecordingAudio::isPaused(int id) const {
  const Voice* v = voice(id);
  return v && v->paused;
}

const RecordingAudio::Voice* RecordingAudio::voice(int id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

float RecordingAudio::mixGain(int id) const {
  const DuckingRules& rules = duckingRules();
  const Voice* v = voice(id);
  if (!v) return 1.0f;
  auto role = rules.role(v->file);
  if (role != DuckingRules::Role::Music && role != DuckingRules::Role::Under) return 1.0f;
  double now = director().time(), depth = 0;
  for (auto& other : voices_) {
    auto it = rules.voices.find(other.file);
    if (it == rules.voices.end() || other.paused) continue;
    // The deepest duck wins: voices at depths 0.4 and 1 give 1, not 1.4.
    depth = std::max(depth, rules.depth(now - other.start, it->second));
  }
  return rules.gain(role, depth);
}

std::vector<RecordingAudio::Call> RecordingAudio::takeCalls() {
  // Empties the log only; voices and the id counter carry on.
  return std::exchange(calls_, {});
}

}  // namespace eng
