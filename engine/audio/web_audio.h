// Sound through the browser's Web Audio (the browser build). Each file is decoded once by the
// browser's own decoder (MP3 included) into a buffer; each sound plays that buffer through a
// gain node of its own, so volume, stop and pause touch only the sound whose id they name.
// Ids are never reused and count up, as in every backend.
//
// Browsers keep sound off until the page is touched: the audio context starts suspended and is
// resumed by the first touch, click or key. A looping sound asked for before then (the
// background track) starts with that touch; a one-shot effect asked for before then is dropped
// (its id is already finished), since a burst of stale effects on the first touch would only
// startle. Decoding is asynchronous: a sound counts as playing from the call on, and starts as
// soon as its buffer is ready unless it was stopped or paused meanwhile.
//
// The page mixes as the desktop does, by the same rules: a sound "X.mp3" with "X.wav" beside it
// plays the WAV (playedAsset, engine/audio.h: sample-exact loops), and while a voice sounds the
// music and under sounds go through a second gain node that ramps down and back up
// (engine/audio_mix.h), on top of the volume the game set, which stays as it was.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace eng {

class WebAudio : public AudioBackend {
 public:
  struct Options {
    bool mute = false;  // sounds play at volume 0 (ids and timing as usual)
  };
  WebAudio();
  explicit WebAudio(const Options& o);
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  int play(const std::string& file, bool loop, float volume) override;
  void setVolume(int id, float volume) override;
  void stop(int id) override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  std::vector<int> playingIds() const override;
  bool isPaused(int id) const override;

 private:
  // Forgets sounds the page reports as over (a one-shot effect that ended).
  void prune() const;
  float level(float volume) const;

  Options options_;
  int nextId_ = 1;
  // Sounds started and not yet known to be over: id -> paused.
  mutable std::map<int, bool> voices_;
  std::set<int> pausedByPauseAll_;
};

}  // namespace eng
