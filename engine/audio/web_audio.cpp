#include "engine/audio/web_audio.h"

#include <algorithm>

#include "engine/audio_mix.h"
#include "engine/files.h"
#include "engine/log.h"

// The page side, in web_audio.js.
extern "C" {
void tc_audio_init();
void tc_audio_close();
int tc_audio_play(int id, const char* path, int loop, float volume, int voice, float ducked,
                  float attack, float release);
void tc_audio_volume(int id, float volume);
void tc_audio_stop(int id);
void tc_audio_pause(int id);
void tc_audio_resume(int id);
int tc_audio_active(int id);
}

namespace eng {

WebAudio::WebAudio() : WebAudio(Options{}) {}

WebAudio::WebAudio(const Options& o) : options_(o) {
  tc_audio_init();
}

WebAudio::~WebAudio() {
  stopAll();
  tc_audio_close();
}

float WebAudio::level(float volume) const {
  if (options_.mute || !(volume > 0)) return 0;
  return std::min(volume, 1.0f);
}

void WebAudio::prune() const {
  for (auto it = voices_.begin(); it != voices_.end();)
    it = tc_audio_active(it->first) ? std::next(it) : voices_.erase(it);
}

int WebAudio::play(const std::string& file, bool loop, float volume) {
  int id = nextId_++;
  std::string path = assetPath(playedAsset(file));
  if (path.empty()) {
    logMissingAsset(file, "no such file");
    return id;
  }
  // The page mixes by the same rules as the desktop: whether this sound is a voice, and how far
  // it is turned down while one speaks (1: not at all), by the name the game gave it.
  const DuckingRules& rules = duckingRules();
  auto role = rules.role(file);
  if (tc_audio_play(id, path.c_str(), loop ? 1 : 0, level(volume),
                    role == DuckingRules::Role::Voice ? 1 : 0, rules.gain(role, 1.0),
                    float(rules.attack), float(rules.release)))
    voices_[id] = false;
  return id;
}

void WebAudio::setVolume(int id, float volume) {
  if (voices_.count(id)) tc_audio_volume(id, level(volume));
}

void WebAudio::stop(int id) {
  if (voices_.erase(id)) tc_audio_stop(id);
  pausedByPauseAll_.erase(id);
}

void WebAudio::pauseAll() {
  // Only what is audible now is marked, so resumeAll brings back exactly these.
  prune();
  for (auto& [id, paused] : voices_) {
    if (paused) continue;
    tc_audio_pause(id);
    paused = true;
    pausedByPauseAll_.insert(id);
  }
}

void WebAudio::resumeAll() {
  for (int id : pausedByPauseAll_) {
    auto it = voices_.find(id);
    if (it == voices_.end()) continue;
    tc_audio_resume(id);
    it->second = false;
  }
  pausedByPauseAll_.clear();
}

void WebAudio::stopAll() {
  for (auto& [id, paused] : voices_) tc_audio_stop(id);
  voices_.clear();
  pausedByPauseAll_.clear();
}

std::vector<int> WebAudio::playingIds() const {
  prune();
  std::vector<int> ids;
  for (auto& [id, paused] : voices_)
    if (!paused) ids.push_back(id);
  return ids;  // the map keeps them in order
}

bool WebAudio::isPaused(int id) const {
  prune();
  auto it = voices_.find(id);
  return it != voices_.end() && it->second;
}

}  // namespace eng
