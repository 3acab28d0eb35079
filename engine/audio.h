// Sound playback: play(file, loop, volume) -> id, per-id volume, stop, pause all / resume all
// (resumes only what pauseAll paused) and stop all. Ids are unique and increasing. Backends:
// SDL_mixer on the desktop, a recording backend for tests and headless runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int play(const std::string& file, bool loop, float volume) = 0;
  virtual void setVolume(int id, float volume) = 0;
  virtual void stop(int id) = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual void stopAll() = 0;
  // Ids of sounds that are playing and not paused (a finished effect is gone).
  virtual std::vector<int> playingIds() const = 0;
  virtual bool isPaused(int id) const = 0;
  // The director's word that one scene replaced another: a backend that keeps decoded sounds
  // may let go of those nobody played lately.
  virtual void sceneChanged() {}
  // Bytes of decoded sound it holds (for --stats).
  virtual size_t decodedBytes() const { return 0; }
  // The sounds the coming (or running) scene may play: a backend that decodes may do so now,
  // off the calling thread, so that their first play() does not decode on the drawing thread.
  // What the game sees is the same either way: play() of a sound still being decoded waits for
  // it, ids and the playing state do not change. A later list replaces this one: a sound
  // prepared and not played since may be let go when it is not in the new list.
  virtual void prepare(const std::vector<std::string>& files) { (void)files; }
};

// Keeps every call with the game time it was made at, and a model of what is playing (a sound
// counts as playing until it is stopped; the log, not the model, is what tests read). The model
// also ducks as the real mixer does (engine/audio_mix.h): mixGain tells how far the mixer has
// turned a sound down at the present game time, from the voices' start times and lengths.
class RecordingAudio : public AudioBackend {
 public:
  struct Call {
    double time = 0;
    std::string op;  // play, volume, stop, pauseAll, resumeAll, stopAll
    std::string file;
    int id = 0;
    bool loop = false;
    float volume = 0;
  };
  struct Voice {
    int id = 0;
    std::string file;
    bool loop = false;
    float volume = 0;
    bool paused = false;
    double start = 0;  // game time it was started at
  };

  int play(const std::string& file, bool loop, float volume) override;
  void setVolume(int id, float volume) override;
  void stop(int id) override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  std::vector<int> playingIds() const override;
  bool isPaused(int id) const override;

  // Remembers the list (tests read it); plays nothing.
  void prepare(const std::vector<std::string>& files) override { prepared_ = files; }
  const std::vector<std::string>& prepared() const { return prepared_; }

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> takeCalls();
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* voice(int id) const;
  // The mixer's own factor on sound `id` now (1 when it is not ducked or not known); what is
  // heard is its volume times this.
  float mixGain(int id) const;

 private:
  void log(Call c);
  std::vector<Call> calls_;
  std::vector<Voice> voices_;
  std::vector<std::string> prepared_;
  int nextId_ = 1;
};

// The asset a backend decodes for the sound the game names "X.mp3": "X.wav" when one lies beside
// it, else the name itself. Looping sounds are baked so, because the MP3 encoder pads the end with
// silence that would be heard as a gap every time round; the game keeps naming the MP3.
std::string playedAsset(const std::string& file);

void setAudioBackend(std::unique_ptr<AudioBackend> b);
AudioBackend& audio();
// The recording backend when it is the installed one, else null.
RecordingAudio* recordingAudio();

}  // namespace eng
