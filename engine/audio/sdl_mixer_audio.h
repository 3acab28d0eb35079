// Sound through SDL_mixer: every sound, the looping background track included, is a decoded
// chunk on a mixer channel. Ids are never reused; a channel is only touched through the id that
// started the sound on it, so stopping a finished sound cannot stop whatever took its channel.
// When every channel is busy the mixer gets more. A machine without a sound device runs on
// SDL's dummy driver: nothing is heard, ids and the playing model behave the same.
//
// Ducking (engine/audio_mix.h): while a voice's channel plays, every music and under channel
// runs through a gain effect that ramps down and back up sample by sample, on top of the
// channel's own volume, which stays what the game set. A sound "X.mp3" with a "X.wav" beside it
// in the asset folder is loaded from the WAV (playedAsset, engine/audio.h): sample-exact loops.
//
// Decoded sounds are kept while they are in use: a sound played neither in the running scene
// nor in the one before it is let go at a scene change, unless a channel is still playing it
// (the looping music always is); it is decoded again if it is played again.
//
// prepare(files) decodes ahead, on a thread of its own, the sounds the coming scene may play,
// one at a time in the order given. The game sees nothing of it: play() of a sound that thread
// is decoding waits for that one sound, and one still queued is taken off the queue and decoded
// by play() itself, as before; ids are given by play() as always. What the thread decoded is
// taken over by the main thread the next time it looks, and then kept as if it had been played
// at the prepare: it goes with the rule above, or earlier when a new list leaves it out and it
// was not played meanwhile. A missing or damaged file in a list is logged once, as by play().
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_mix.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace eng {

class SdlMixerAudio : public AudioBackend {
 public:
  struct Options {
    bool mute = false;  // sounds play at volume 0 (ids and timing as usual)
    // Share of the asked volume that looping sounds get: the background music is the only sound
    // that loops, so this is the music volume a parent sets.
    float loopVolume = 1.0f;
    int channels = 16;  // to start with; more are added when all are busy
    // Opens the device on a thread of its own, so that a window's first frame does not wait
    // for the sound server. Sounds played meanwhile are decoded and started by that thread
    // once the device is open (their ids are given at once); any other call waits for it.
    bool openInBackground = false;
  };
  SdlMixerAudio();
  explicit SdlMixerAudio(const Options& o);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  int play(const std::string& file, bool loop, float volume) override;
  void setVolume(int id, float volume) override;
  void stop(int id) override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  std::vector<int> playingIds() const override;
  bool isPaused(int id) const override;
  void sceneChanged() override;
  size_t decodedBytes() const override { return chunkBytes(); }
  void prepare(const std::vector<std::string>& files) override;
  // Waits until the preparing thread has decoded everything queued, and takes it over (tests).
  void finishPreparing();

  // Stops every sound and closes the device on a thread of its own, so that the rest of a
  // shut-down (the window, the GL context) does not wait for the sound thread to end; the
  // destructor waits for it. A device still opening is closed once it is open. Whatever is
  // called afterwards returns at once and plays nothing (open() and the like say nothing
  // reliable any more).
  void beginClose();
  bool closing() const { return closed_; }
  // Decoded sounds held now, and the bytes of their samples (for tests and --stats).
  int chunksHeld() const { return int(chunks_.size()); }
  static size_t chunkBytes();

  // False when even the dummy driver could not be opened; every play then yields a fresh id
  // and nothing else.
  bool open() const {
    ready();
    return open_;
  }
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const {
    ready();
    return driver_;
  }
  int channelCount() const {
    ready();
    return int(owner_.size());
  }
  // How far the music and under channels are turned down now, 0 to 1 (read from the mixer's
  // thread; for tests).
  float duckDepth() const { return depthShown_.load(); }
  // Voices whose channels are playing (paused ones included).
  int voicesPlaying() const { return voicesPlaying_.load(); }

  // The state the mixer thread reads for one channel.
  struct ChannelMix {
    std::atomic<int> role{0};        // DuckingRules::Role of what plays on it
    float fullGain = 1;              // its factor when fully ducked
    float downStep = 1, upStep = 1;  // depth change per sample frame
    float depth = 0;                 // where its ramp is now (mixer thread only)
  };
  static constexpr int kMixedChannels = 256;  // channels past these are not ducked

 private:
  static void channelDone(int channel);
  static void duckEffect(int channel, void* stream, int len, void* udata);
  // The channel the sound `id` still holds, or -1 when it finished or was stopped.
  int channelOf(int id) const;
  Mix_Chunk* chunk(const std::string& file);
  // play() once the device is open: `id` was given out already.
  void start(int id, const std::string& file, bool loop, float volume);
  void freeChunks();
  // Moves what the preparing thread decoded into chunks_ (main thread), or frees it when the
  // list it was decoded for is gone.
  void adoptPrepared();
  // Ends the preparing thread and frees what it decoded that nobody took over.
  void stopPreparing();
  static int prepareLoop(void* self);
  // Stops everything and closes the device (on whichever thread shuts it down).
  void close();
  // Gives channel `ch` the ducking role of `file` before it plays: a voice is counted, a music
  // or under sound gets the gain effect.
  DuckingRules::Role prepareChannel(int ch, const std::string& file);
  bool openDevice();
  void setUp();
  void setUpChannels();
  // Waits for a device being opened in the background (and logs what it had to say).
  void ready() const;

  Options options_;
  bool open_ = false;
  std::string driver_;
  int nextId_ = 1;
  std::vector<int> owner_;  // id per channel, 0 for none
  std::set<int> pausedByPauseAll_;
  std::set<int> looping_;  // ids started with loop, whose volume is scaled by loopVolume
  struct Held {
    Mix_Chunk* chunk = nullptr;  // null: the file is missing or does not decode
    uint64_t lastScene = 0;      // sceneChanges_ when it was last played
    bool ahead = false;          // decoded by prepare and not played since
  };
  std::unordered_map<std::string, Held> chunks_;
  uint64_t sceneChanges_ = 0;
  int rate_ = 44100, channelsOut_ = 2;
  bool floatSamples_ = false, duckable_ = false;  // a sample format the duck effect can scale
  std::unique_ptr<std::array<ChannelMix, kMixedChannels>> mix_;
  std::atomic<int> voicesPlaying_{0};
  std::atomic<float> depthShown_{0};
  mutable SDL_Thread* opening_ = nullptr;
  std::vector<std::string> openLog_;  // lines the opening thread leaves for the main one
  // Sounds the opening thread could not find or decode, for the main thread to log.
  std::vector<std::pair<std::string, std::string>> openMissing_;
  // Plays asked for while the device opens; the opening thread starts them and sets `opened_`.
  struct Pending {
    int id;
    std::string file;
    bool loop;
    float volume;
  };
  std::mutex pendingMutex_;
  bool opened_ = false;
  std::vector<Pending> pending_;
  // Decoding ahead. The main thread queues (prepQueue_), the preparing thread decodes the
  // queue's front (prepCurrent_) and leaves the result in prepDone_, all under prepMutex_.
  struct PrepJob {
    std::string file;
    std::string path;  // resolved on the main thread
  };
  struct PrepDone {
    std::string file;
    Mix_Chunk* chunk = nullptr;
    std::string why;  // when chunk is null
  };
  std::mutex prepMutex_;
  std::condition_variable prepCv_;
  std::deque<PrepJob> prepQueue_;
  std::string prepCurrent_;
  std::vector<PrepDone> prepDone_;
  bool prepStop_ = false;
  SDL_Thread* preparing_ = nullptr;
  std::set<std::string> prepList_;  // the last list (main thread only)
  uint64_t prepScene_ = 0;          // sceneChanges_ at the last prepare
  bool closed_ = false;             // beginClose was called (main thread only)
  SDL_Thread* closing_ = nullptr;
};

}  // namespace eng
